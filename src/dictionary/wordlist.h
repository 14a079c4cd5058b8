#pragma once

#include "dictionaryfile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    void Load(const std::filesystem::path &path);
    // Replaces the lines by those of an already decoded UTF-8 text.
    void LoadText(std::string text);

    void Sort();
    // Sorts if needed and allows Find.
    void MarkSorted();
    bool IsSorted() const { return sorted_; }

    std::int32_t Count() const;
    // Throws DictionaryError "List index (%d) out of bounds".
    std::string_view LineAt(std::int32_t index) const;

    // Bisection for key. index is the position of an equal line where the
    // bisection meets one, else the number of lines ordered before key.
    // Throws DictionaryError "Cannot use find on unsorted list".
    bool Find(std::string_view key, std::int32_t &index) const;

    // -1, 0 or 1 by the list's collation.
    int Compare(std::string_view a, std::string_view b) const;

private:
    std::string_view lineText(std::size_t i) const;
    void replaceLines(std::string text, std::vector<LineSpan> lines);

    std::shared_ptr<const Collation> collation_;
    std::string text_;
    std::vector<LineSpan> lines_;
    // The first eight bytes of each line's sort key, in line order once sorted:
    // Find decides most steps on them and calls Compare only on a tie.
    std::vector<std::uint64_t> keyHeads_;
    bool ordered_ = false; // lines_ are in order since the last change
    bool sorted_ = false;  // the flag MarkSorted sets
};

} // namespace lumarko
