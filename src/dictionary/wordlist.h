#pragma once

#include <dictionary/dictionaryfile.h>
#include <dictionary/ordering/lineheads.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace lumarko {

class Collation;

// The lines of one dictionary file, ordered by the locale's collation with case
// ignored, and searched by bisection. Lines are UTF-8 as read (invalid bytes
// kept); duplicates and empty lines stay.
class WordList
{
public:
    // Orders by the user's locale.
    WordList();
    explicit WordList(std::shared_ptr<const Collation> collation);
    ~WordList();

    WordList(WordList &&) noexcept;
    WordList &operator=(WordList &&) noexcept;
    WordList(const WordList &) = delete;
    WordList &operator=(const WordList &) = delete;

    // Replaces the lines by those of the file; on failure the list is unchanged.
    void load(const std::filesystem::path &path);
    // Replaces the lines by those of an already decoded UTF-8 text.
    void loadText(std::string_view text);

    // Puts the lines in collation order, equal lines in their order in the
    // file, so that the order is the same on every machine and thread count;
    // find() works from then on. Loading undoes it.
    void sort();
    bool isSorted() const { return m_sorted; }

    std::int32_t count() const;
    // Throws DictionaryError "List index (%d) out of bounds".
    std::string_view lineAt(std::int32_t index) const;

    // Bisection for key. index is the position of an equal line where the
    // bisection meets one, else the number of lines ordered before key. Only
    // on a sorted list: anything else is a programming error and aborts.
    bool find(std::string_view key, std::int32_t &index) const;

    // -1, 0 or 1 by the list's collation.
    int compare(std::string_view a, std::string_view b) const;
    const Collation &collation() const { return *m_collation; }

private:
    void replaceText(TextBuffer text);

    std::shared_ptr<const Collation> m_collation;
    TextBuffer m_text;
    LineSpans m_lines;
    LineHeads m_heads;           // filled by sort()
    bool m_headsAreCodes = false; // primary-code chunks, else sort-key heads
    bool m_sorted = false;
};

} // namespace lumarko
