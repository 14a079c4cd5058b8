#include <app/applicationiconengine.h>

#include <QPainter>

#include <utility>

namespace lumarko {

ApplicationIconEngine::ApplicationIconEngine(QIcon drawn, QIcon scalable)
    : m_drawn(std::move(drawn)), m_scalable(std::move(scalable))
{
}

const QIcon &ApplicationIconEngine::sourceFor(const QSize &size, QIcon::Mode mode,
                                              QIcon::State state) const
{
    // Without a working SVG renderer the drawn sizes are scaled instead.
    if (m_scalable.isNull() || m_drawn.availableSizes(mode, state).contains(size))
        return m_drawn;
    return m_scalable;
}

void ApplicationIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                                  QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (QSizeF(rect.size()) * ratio).toSize();
    sourceFor(pixels, mode, state).paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap ApplicationIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return sourceFor(size, mode, state).pixmap(size, 1.0, mode, state);
}

QList<QSize> ApplicationIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return m_drawn.availableSizes(mode, state);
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
