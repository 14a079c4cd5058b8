#include <ui/searchbox.h>

#include <QStyle>

#include <algorithm>

namespace lumarko {

QSize SearchBox::sizeHint() const
{
    // QLineEdit counts at least 14 px, or a small icon, for the line of text.
    QSize hint = QLineEdit::sizeHint();
    const int textHeight = fontMetrics().height();
    const int iconHeight = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) - 2;
    hint.rheight() -= std::max({textHeight, 14, iconHeight}) - textHeight;
    return hint;
}

} // namespace lumarko
