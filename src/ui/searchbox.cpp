#include <ui/searchbox.h>

#include <QApplication>
#include <QStyle>

#include <algorithm>

namespace lumarko {

QSize SearchBox::sizeHint() const
{
    // QLineEdit counts at least 14 px, or a small icon, for the line of text.
    QSize hint = QLineEdit::sizeHint();
    const int textHeight = fontMetrics().height();
    const int iconHeight = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) - 2;
    // With 12 px text and a 16 px icon, max(12, 14, 14) - 12 takes off 2 px.
    hint.rheight() -= std::max({textHeight, 14, iconHeight}) - textHeight;
    return hint;
}

namespace {

// The base colour a fifth of the way to red: pale on a light theme and dark
// on a dark one, so that the theme's own text colour stays readable on it.
QColor warningTint(const QColor &base)
{
    const QColor warning(220, 40, 40);
    constexpr float share = 0.25f;
    return QColor::fromRgbF(base.redF() + (warning.redF() - base.redF()) * share,
                            base.greenF() + (warning.greenF() - base.greenF()) * share,
                            base.blueF() + (warning.blueF() - base.blueF()) * share);
}

} // namespace

void SearchBox::markNearest(bool nearest)
{
    if (nearest == m_nearest)
        return;
    m_nearest = nearest;
    applyTint();
    setAccessibleDescription(nearest ? QStringLiteral("Nicht gefunden: gezeigt werden die nächsten Einträge.")
                                     : QString());
}

void SearchBox::applyTint()
{
    m_tinting = true;
    // The tint follows the palette the box would have without it, which
    // changes with the theme.
    QPalette shown = parentWidget() != nullptr ? parentWidget()->palette() : QApplication::palette(this);
    if (m_nearest) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            shown.setColor(group, QPalette::Base, warningTint(shown.color(group, QPalette::Base)));
        setPalette(shown);
    } else {
        setPalette(QPalette());
    }
    m_tinting = false;
}

void SearchBox::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_nearest && !m_tinting)
        applyTint();
}

} // namespace lumarko
