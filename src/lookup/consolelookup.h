#pragma once

#include <lookup/dictionaryfolder.h>
#include <lookup/entrysearch.h>

#include <QString>

#include <filesystem>
#include <iosfwd>
#include <memory>

namespace lumarko {

class Collation;

// The window's lookup without a window: both lists loaded by the window's
// rule, the same search, and the entries the two views would show printed one
// per line. A printed lookup searches each list once, so the lists are
// searched in file order (UnorderedSearch) instead of being ordered.
class ConsoleLookup
{
public:
    // dataFolder holds the dictionary files (see DictionaryFolder).
    ConsoleLookup(std::filesystem::path dataFolder, std::shared_ptr<const Collation> collation);

    // Prints the upper (Esperanto) and then the lower (German) view's entry
    // for text, each ending in a line break. A list that fails to load reports
    // its error on err and prints an empty line in its place. Returns the exit
    // code: 0, or 1 after an error.
    int print(const QString &text, std::ostream &out, std::ostream &err);

private:
    DictionaryFolder m_dictionaries;
    std::shared_ptr<const Collation> m_collation;
    EntrySearch m_search;
};

} // namespace lumarko
