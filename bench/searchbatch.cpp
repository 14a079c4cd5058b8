// What the German view shows for each word on standard input, one line each:
//   word <TAB> how it was found <TAB> the view's lines joined by " | "
// as `lumarko --print` would show it, with the system's Hunspell dictionary,
// but for a whole word list in one process (bench/german-compounds.sh).
//
// Usage: lumarko-searchbatch DICTIONARY_FOLDER < words
#include <dictionary/collation.h>
#include <dictionary/wordbuilding/headwordindex.h>
#include <dictionary/wordlist.h>
#include <lookup/entrysearch.h>

#include <QString>

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

const char *matchName(lumarko::EntrySearch::Match match)
{
    using Match = lumarko::EntrySearch::Match;
    switch (match) {
    case Match::Empty: return "empty";
    case Match::Headword: return "headword";
    case Match::BaseForm: return "baseform";
    case Match::Parts: return "parts";
    case Match::Nearest: return "nearest";
    }
    return "";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " DICTIONARY_FOLDER < words\n";
        return 2;
    }
    try {
        const lumarko::WordList list = lumarko::WordList::fromFile(std::filesystem::path(argv[1]) / "deutsch.txt",
                                                                   lumarko::Collation::forUserLocale());
        const lumarko::HeadwordIndex headwords(list);
        lumarko::EntrySearch search(lumarko::EntrySearch::Stems::SystemDictionaries);
        std::string word;
        while (std::getline(std::cin, word)) {
            const lumarko::EntrySearch::Result found
                    = search.search(lumarko::Language::German, list, QString::fromStdString(word),
                                    [&headwords]() -> const lumarko::HeadwordIndex & { return headwords; });
            std::cout << word << '\t' << matchName(found.match) << '\t' << found.shown.line().toStdString()
                      << '\n';
        }
    } catch (const std::exception &error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
