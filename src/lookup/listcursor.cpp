#include <lookup/listcursor.h>

#include <dictionary/entrytext.h>

#include <utility>

namespace lumarko {

void ListCursor::setList(WordList list)
{
    m_list = std::move(list);
    m_position = 0;
}

QString ListCursor::shownEntry() const
{
    // An empty list has no line to show; its view stays empty rather than
    // failing on every refresh.
    if (count() <= 0)
        return QString();
    return QString::fromStdString(formatEntry(m_list.lineAt(m_position)));
}

void ListCursor::move(Rule rule)
{
    if (count() > 0)
        m_position = rule(m_position, count());
}

} // namespace lumarko
