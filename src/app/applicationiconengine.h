#pragma once

#include <QIcon>
#include <QIconEngine>

namespace lumarko {

// An icon drawn by hand at some sizes and scalable to all others: the drawn
// pixmap where its size is asked for, the scalable picture rendered otherwise.
// (Qt's SVG engine keeps only one added pixmap per mode and state.)
class ApplicationIconEngine : public QIconEngine
{
public:
    ApplicationIconEngine(QIcon drawn, QIcon scalable);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;

private:
    const QIcon &sourceFor(const QSize &size, QIcon::Mode mode, QIcon::State state) const;

    QIcon m_drawn;
    QIcon m_scalable;
};

} // namespace lumarko
