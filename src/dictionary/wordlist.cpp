/*
 * Keeps a dictionary text as lines sorted by a collation, and finds a key among them by bisection.
 * The constructor does the costly work once: it splits the text, orders the lines and stores a
 * head for each line, which find() hands to the comparison along with the line. Heads come in two
 * kinds, and the search key has to be made for the same kind. The other methods only read the
 * finished content; a list made by default has none and counts 0 lines.
 */
#include <dictionary/wordlist.h>

#include <dictionary/collation.h>
#include <dictionary/dictionaryerror.h>
#include <dictionary/ordering/bisection.h>
#include <dictionary/ordering/primarycodeordering.h>
#include <dictionary/ordering/primarycoder.h>
#include <dictionary/ordering/searchkey.h>
#include <dictionary/ordering/sortkeyordering.h>

#include <string>
#include <utility>

namespace lumarko {

// lines and heads run in parallel: the head at an index belongs to the line at that index, so
// neither may be reordered alone. The lines are read together with text, which therefore has to
// stay with them.
struct WordList::Lines
{
    std::shared_ptr<const Collation> collation;
    TextBuffer text;
    LineSpans lines; // in collation order
    LineHeads heads;
    bool headsAreCodes = false; // primary-code chunks, else sort-key heads
};

WordList::WordList() = default;

WordList::WordList(std::shared_ptr<const Collation> collation, TextBuffer text)
{
    auto content = std::make_shared<Lines>();
    // The lines are split before text is moved away; after the move the parameter must not be
    // read.
    content->lines = splitLines(text);
    content->text = std::move(text);
    content->collation = std::move(collation);
    // Text the collation's primary coder covers is ordered by its codes, the
    // collator deciding only ties; the rest, and text too large, by sort keys.
    const PrimaryCoder *coder = content->collation->primaryCoder();
    // The null test comes first because a collation may have no primary coder. When
    // orderByPrimaryCodes returns false, the flag stays false and the sort keys below provide
    // order and heads.
    content->headsAreCodes = coder != nullptr
                             && orderByPrimaryCodes(*coder, *content->collation, content->text, content->lines,
                                                    content->heads);
    if (!content->headsAreCodes)
        orderBySortKeys(*content->collation, content->text, content->lines, content->heads);
    m_lines = std::move(content);
}

WordList WordList::fromFile(const std::filesystem::path &path, std::shared_ptr<const Collation> collation)
{
    return WordList(std::move(collation), decodeDictionaryText(readWholeFile(path)));
}

WordList WordList::fromText(std::string_view text, std::shared_ptr<const Collation> collation)
{
    return WordList(std::move(collation), TextBuffer(text));
}

std::int32_t WordList::count() const
{
    return m_lines ? static_cast<std::int32_t>(m_lines->lines.size()) : 0;
}

std::string_view WordList::lineAt(std::int32_t index) const
{
    // Also covers a list without content: its count is 0, so every index is refused before m_lines
    // is read.
    if (index < 0 || index >= count())
        throw DictionaryError("List index (" + std::to_string(index) + ") out of bounds");
    return lineText(m_lines->text, m_lines->lines[static_cast<std::size_t>(index)]);
}

bool WordList::find(std::string_view key, std::int32_t &index) const
{
    // An empty list leaves index at 0 and returns false, before content that may not exist is
    // touched.
    index = 0;
    if (count() == 0)
        return false;
    const Lines &content = *m_lines;
    // The coder is passed only if the heads are primary codes. A key made for the other kind would
    // be compared with heads it does not match, and the bisection would go astray.
    SearchKey searchKey(key, *content.collation, content.headsAreCodes ? content.collation->primaryCoder() : nullptr);
    bool found = false;
    index = bisect(
            count(),
            [&](std::int32_t i) {
                const auto line = static_cast<std::size_t>(i);
                return searchKey.compareWith(lineText(content.text, content.lines[line]), content.heads[line]);
            },
            found);
    return found;
}

// Needs a list with content, as m_lines is not tested here. HeadwordIndex asks for the count first
// and leaves early at 0.
const Collation &WordList::collation() const
{
    return *m_lines->collation;
}

// Visits the lines in collation order. The views refer to this list's text, so a visitor that
// keeps them, as HeadwordIndex does, depends on the list staying alive.
void WordList::forEachLine(const std::function<void(std::string_view line)> &visit) const
{
    if (!m_lines)
        return;
    for (const LineSpan line : m_lines->lines)
        visit(lineText(m_lines->text, line));
}

// Goes through collation() and so needs a list with content too.
int WordList::compare(std::string_view a, std::string_view b) const
{
    return collation().compareUtf8(a, b);
}

} // namespace lumarko
