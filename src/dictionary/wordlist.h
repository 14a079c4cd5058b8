#pragma once

#include <dictionary/dictionaryfile.h>
#include <dictionary/ordering/lineheads.h>
#include <dictionary/searchablelist.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace lumarko {

class Collation;

// The lines of one dictionary file, ordered by the locale's collation with
// case ignored (equal lines in their order in the file, so that the order is
// the same on every machine) and searched by bisection. Lines are UTF-8 as
// read (invalid bytes kept); duplicates and empty lines stay.
//
// A list is made ordered and never changes after: copies share the lines. The
// collation it compares with is its own and not safe to share between
// threads, so a list is read on one thread at a time.
class WordList : public SearchableList
{
public:
    // An empty list.
    WordList();

    // Reads, decodes and orders a dictionary file. Throws DictionaryError.
    static WordList fromFile(const std::filesystem::path &path, std::shared_ptr<const Collation> collation);
    // Orders the lines of a text already in UTF-8.
    static WordList fromText(std::string_view text, std::shared_ptr<const Collation> collation);

    std::int32_t count() const override;
    std::string_view lineAt(std::int32_t index) const override;
    bool find(std::string_view key, std::int32_t &index) const override;
    const Collation &collation() const override;
    void forEachLine(const std::function<void(std::string_view line)> &visit) const override;

    // -1, 0 or 1 by the list's collation.
    int compare(std::string_view a, std::string_view b) const;

private:
    struct Lines;
    WordList(std::shared_ptr<const Collation> collation, TextBuffer text);

    std::shared_ptr<const Lines> m_lines;
};

} // namespace lumarko
