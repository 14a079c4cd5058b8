/*
 * Cuts a text at its first line break, scanning it by UTF-16 code unit.
 */
#include <lookup/firstline.h>

#include <algorithm>

namespace lumarko {

QString firstLine(const QString &text)
{
    const auto lineBreak = std::find_if(text.cbegin(), text.cend(), [](QChar c) {
        switch (c.unicode()) {
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\r':
        case 0x0085:
        case 0x2028:
        case 0x2029:
            return true;
        default:
            return false;
        }
    });
    // Without a break the distance is the full length and the whole text returns; "ab\r\ncd" gives
    // "ab".
    return text.first(lineBreak - text.cbegin());
}

} // namespace lumarko
