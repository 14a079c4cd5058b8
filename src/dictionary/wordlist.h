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

    // The rest of an ordering that sortLater() left to its caller.
    class Sorting
    {
    public:
        Sorting(Sorting &&) noexcept;
        Sorting &operator=(Sorting &&) noexcept;
        ~Sorting();
        // Orders the list, on whichever thread calls it, unless something that
        // needed the order has done so already. A failure is the list's: the
        // call that needs the order next orders again and throws.
        void run() noexcept;

    private:
        friend class WordList;
        struct Deferred;
        explicit Sorting(std::shared_ptr<Deferred> deferred);
        std::shared_ptr<Deferred> m_deferred;
    };

    // As sort(), except that only the first line in order is found now, in
    // one pass over the lines: lineAt(0) answers at once. The rest of the
    // ordering is done by the returned Sorting's run(), on any thread, or by
    // the first call that needs it (find(), lineAt() of any other line),
    // which otherwise waits for run() to finish. The answers are sort()'s.
    [[nodiscard]] Sorting sortLater();

    // find() and lineAt() answer as after sort(), without ordering the lines:
    // each search passes once over the lines (see UnorderedSearch), which for
    // a list searched once or twice costs a fraction of ordering it. A line
    // that no search has passed near orders the list then. A list already
    // ordered, or left to order later, stays as it is.
    void searchWithoutSorting();

    // True after sort(), sortLater() or searchWithoutSorting(): find() works
    // and lineAt() counts in collation order.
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
    std::shared_ptr<Sorting::Deferred> defer();

    std::shared_ptr<const Collation> m_collation;
    TextBuffer m_text;
    LineSpans m_lines;
    LineHeads m_heads;           // filled by sort()
    bool m_headsAreCodes = false; // primary-code chunks, else sort-key heads
    bool m_sorted = false;
    // After sortLater() or searchWithoutSorting(): the text, the lines and
    // their order to come, shared with the Sorting.
    std::shared_ptr<Sorting::Deferred> m_deferred;
};

} // namespace lumarko
