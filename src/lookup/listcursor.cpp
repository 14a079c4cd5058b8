#include <lookup/listcursor.h>

#include <dictionary/entrytext.h>

#include <utility>

namespace lumarko {

void ListCursor::setList(WordList list)
{
    m_list = std::move(list);
    m_position = 0;
    m_found.reset();
    m_headwords.reset();
}

const HeadwordIndex &ListCursor::headwords() const
{
    if (!m_headwords)
        m_headwords = std::make_unique<HeadwordIndex>(m_list);
    return *m_headwords;
}

ViewEntries ListCursor::shownEntries() const
{
    if (m_found)
        return *m_found;
    // An empty list has no line to show; its view stays empty rather than
    // failing on every refresh.
    if (count() <= 0)
        return {};
    return {{}, {QString::fromStdString(formatEntry(m_list.lineAt(m_position)))}};
}

void ListCursor::showFound(std::int32_t line, ViewEntries shown)
{
    m_position = line;
    m_found = std::move(shown);
}

void ListCursor::move(Rule rule)
{
    m_found.reset();
    if (count() > 0)
        m_position = rule(m_position, count());
}

} // namespace lumarko
