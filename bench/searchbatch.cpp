// What the search shows for each word on standard input, one line each, for
// the scripts that run a word list through the search (bench/esperanto-words.sh,
// bench/german-compounds.sh):
//   WORD<TAB>HOW<TAB>VIEW
// HOW is headword, baseform, parts or nearest (how the text was found), VIEW
// the view's lines joined by " | " as `lumarko --print` writes them. The list
// is read and ordered once, as the window does, and searched in the user's
// locale; German base forms also come from the system's Hunspell dictionary.
//
// Usage: lumarko-searchbatch de|eo DICTIONARY_FILE <words
#include <dictionary/collation.h>
#include <dictionary/wordbuilding/headwordindex.h>
#include <dictionary/wordlist.h>
#include <lookup/entrysearch.h>

#include <QString>

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

const char *matchName(lumarko::EntrySearch::Match match)
{
    using Match = lumarko::EntrySearch::Match;
    switch (match) {
    case Match::Empty:
        return "empty";
    case Match::Headword:
        return "headword";
    case Match::BaseForm:
        return "baseform";
    case Match::Parts:
        return "parts";
    case Match::Nearest:
        break;
    }
    return "nearest";
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string_view language = argc == 3 ? argv[1] : "";
    if (language != "de" && language != "eo") {
        std::cerr << "usage: " << argv[0] << " de|eo DICTIONARY_FILE <words\n";
        return 2;
    }
    try {
        const lumarko::WordList list = lumarko::WordList::fromFile(argv[2], lumarko::Collation::forUserLocale());
        std::optional<lumarko::HeadwordIndex> headwords;
        const auto index = [&]() -> const lumarko::HeadwordIndex & {
            if (!headwords)
                headwords.emplace(list);
            return *headwords;
        };
        lumarko::EntrySearch search(lumarko::EntrySearch::Stems::SystemDictionaries);
        const auto searched = language == "de" ? lumarko::Language::German : lumarko::Language::Esperanto;
        std::string word;
        while (std::getline(std::cin, word)) {
            const lumarko::EntrySearch::Result found
                    = search.search(searched, list, QString::fromStdString(word), index);
            std::cout << word << '\t' << matchName(found.match) << '\t' << found.shown.line().toStdString()
                      << '\n';
        }
    } catch (const std::exception &error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return std::cout.flush() ? 0 : 1;
}
