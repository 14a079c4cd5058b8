#pragma once

#include <QFuture>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace lumarko {

// An icon drawn by hand at some sizes and scalable to all others: the drawn
// pixmap where its size is asked for, the scalable picture rendered otherwise.
// (Qt's SVG engine keeps only one added pixmap per mode and state.)
//
// Nothing is read before the icon is first used: the sizes the window manager
// gets (availableSizes) are decoded elsewhere (on a worker thread, see
// applicationIcon()) and waited for then; the largest drawn image and the
// scalable picture, with the toolkit's SVG support, are loaded only when a
// size that needs them is asked for.
class ApplicationIconEngine : public QIconEngine
{
public:
    ApplicationIconEngine(QFuture<std::vector<QImage>> startImages,
                          std::function<QImage()> decodeLargeImage, QString scalableFile);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;

private:
    const QIcon &drawn();
    const QIcon &large();
    const QIcon &scalable();
    const QIcon &sourceFor(const QSize &size, QIcon::Mode mode, QIcon::State state);

    QFuture<std::vector<QImage>> m_startImages;
    std::function<QImage()> m_decodeLargeImage;
    QString m_scalableFile;
    std::optional<QIcon> m_drawn;
    std::optional<QIcon> m_large;
    std::optional<QIcon> m_scalable;
};

} // namespace lumarko
