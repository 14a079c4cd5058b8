#include <lookup/listcursor.h>

#include <dictionary/entrytext.h>

#include <utility>

namespace lumarko {

ListCursor::ListCursor(std::shared_ptr<const Collation> collation)
    : m_list(std::move(collation))
{}

void ListCursor::setList(WordList list)
{
    if (!list.isSorted())
        list.sort();
    m_list = std::move(list);
    m_count = m_list.count();
    m_position = 0;
}

QString ListCursor::shownEntry() const
{
    // An empty list has no line to show; its view stays empty rather than
    // failing on every refresh.
    if (m_count <= 0)
        return QString();
    return QString::fromStdString(formatEntry(m_list.lineAt(m_position)));
}

void ListCursor::place(std::string_view key)
{
    if (m_count <= 0)
        return;
    std::int32_t index = 0;
    m_list.find(key, index);
    m_position = index >= m_count ? m_count - 1 : index;
}

void ListCursor::move(Rule rule)
{
    if (m_count > 0)
        m_position = rule(m_position, m_count);
}

} // namespace lumarko
