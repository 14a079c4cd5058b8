#pragma once

#include <dictionary/dictionaryfile.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

class Collation;
class PrimaryCoder;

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

    void sort();
    // Sorts if needed and allows find().
    void markSorted();
    bool isSorted() const { return sorted_; }

    std::int32_t count() const;
    // Throws DictionaryError "List index (%d) out of bounds".
    std::string_view lineAt(std::int32_t index) const;

    // Bisection for key. index is the position of an equal line where the
    // bisection meets one, else the number of lines ordered before key.
    // Throws DictionaryError "Cannot use find on unsorted list".
    bool find(std::string_view key, std::int32_t &index) const;

    // -1, 0 or 1 by the list's collation.
    int compare(std::string_view a, std::string_view b) const;

private:
    // One line while ordering by primary codes: its first chunk, the chunk
    // being compared now and where its code goes on.
    struct CodedRow
    {
        std::uint64_t head;
        std::uint64_t chunk;
        std::uint32_t line;
        std::uint32_t resume;
    };

    std::string_view lineText(std::size_t i) const;
    void replaceText(TextBuffer text);
    using CodedRows = std::vector<CodedRow, BigBufferAllocator<CodedRow>>;
    using Heads = std::vector<std::uint64_t, BigBufferAllocator<std::uint64_t>>;

    bool sortByPrimaryCodes(const PrimaryCoder &coder);
    static void sortByHeadAndChunk(CodedRows &rows);
    void refineRuns(const PrimaryCoder &coder, CodedRows &rows, std::size_t begin,
                    std::size_t end) const;
    void sortBySortKeys();
    std::vector<std::uint32_t> orderBySortKeys(std::vector<std::uint32_t> lines, Heads &heads) const;
    void applyOrder(const std::vector<std::uint32_t> &order);

    std::shared_ptr<const Collation> collation_;
    TextBuffer text_;
    LineSpans lines_;
    // Once sorted, one integer per line in line order that orders as the line
    // does (the first primary-code chunk, or the first eight sort-key bytes):
    // find() decides most steps on them and calls the collator only on a tie.
    Heads keyHeads_;
    bool headsAreCodes_ = false;
    bool ordered_ = false; // lines_ are in order since the last change
    bool sorted_ = false;  // the flag markSorted() sets
};

} // namespace lumarko
