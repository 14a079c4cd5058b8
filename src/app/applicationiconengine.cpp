/*
 * Every request for the icon goes through sourceFor, which picks one of three icons: the start
 * sizes, one larger image, or the scalable picture. Each is built on first use and kept in its
 * optional. paint and pixmap then let the chosen icon draw, while availableSizes reports the start
 * sizes alone. Whichever call first reaches drawn() blocks until the future has its images.
 */
#include <app/applicationiconengine.h>

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace lumarko {

ApplicationIconEngine::ApplicationIconEngine(QFuture<std::vector<QImage>> startImages,
                                             std::function<QImage()> decodeLargeImage, QString scalableFile)
    : m_startImages(std::move(startImages))
    , m_decodeLargeImage(std::move(decodeLargeImage))
    , m_scalableFile(std::move(scalableFile))
{
}

const QIcon &ApplicationIconEngine::drawn()
{
    if (!m_drawn) {
        QIcon icon;
        // result() leaves the images in the future, so a clone made before this point can still
        // read them from its own copy; takeResult() would empty it for both.
        for (const QImage &image : m_startImages.result())
            icon.addPixmap(QPixmap::fromImage(image));
        m_drawn = std::move(icon);
    }
    return *m_drawn;
}

const QIcon &ApplicationIconEngine::large()
{
    if (!m_large) {
        QIcon icon;
        // A failed decode leaves an empty icon that is kept all the same: the decoder is not run
        // again, and sourceFor finds no size in it.
        if (const QImage image = m_decodeLargeImage(); !image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
        m_large = std::move(icon);
    }
    return *m_large;
}

const QIcon &ApplicationIconEngine::scalable()
{
    if (!m_scalable) {
        QIcon icon(m_scalableFile);
        // Without Qt's SVG module (an optional one: the Windows build has
        // none) the icon is there but draws nothing.
        if (icon.pixmap(QSize(16, 16)).isNull())
            icon = QIcon();
        m_scalable = std::move(icon);
    }
    return *m_scalable;
}

const QIcon &ApplicationIconEngine::sourceFor(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // With start sizes up to 128 and a large image of 256, a request for 48 ends here, 256 ends at
    // large(), and 100 goes on to the scalable picture.
    if (drawn().availableSizes(mode, state).contains(size))
        return drawn();
    if (large().availableSizes(mode, state).contains(size))
        return large();
    if (!scalable().isNull())
        return scalable();
    // Without a working SVG renderer a drawn size is scaled instead: the
    // largest for sizes beyond the others.
    const QList<QSize> sizes = drawn().availableSizes(mode, state);
    // With widths up to 128, a request for 100 stays with drawn(), while 200 finds nothing wide
    // enough and takes large() if that image was decoded.
    const bool beyondDrawn = std::none_of(sizes.begin(), sizes.end(), [&size](const QSize &drawnSize) {
        return drawnSize.width() >= size.width();
    });
    return beyondDrawn && !large().isNull() ? large() : drawn();
}

void ApplicationIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                                  QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // rect is in logical units: 24 by 24 at a ratio of 2 looks up the 48 by 48 image.
    const QSize pixels = (QSizeF(rect.size()) * ratio).toSize();
    sourceFor(pixels, mode, state).paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap ApplicationIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // The explicit 1.0 takes size as device pixels; without it QIcon would apply the application's
    // own ratio on top.
    return sourceFor(size, mode, state).pixmap(size, 1.0, mode, state);
}

QList<QSize> ApplicationIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return drawn().availableSizes(mode, state);
}

QIconEngine *ApplicationIconEngine::clone() const
{
    return new ApplicationIconEngine(*this);
}

QString ApplicationIconEngine::key() const
{
    return QStringLiteral("lumarko");
}

} // namespace lumarko
