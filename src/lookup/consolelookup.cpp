#include <lookup/consolelookup.h>

#include <dictionary/unorderedsearch.h>
#include <dictionary/wordbuilding/headwordindex.h>

#include <QByteArray>

#include <exception>
#include <map>
#include <optional>
#include <ostream>
#include <utility>

namespace lumarko {

ConsoleLookup::ConsoleLookup(std::filesystem::path dataFolder, std::shared_ptr<const Collation> collation)
    : m_dictionaries(std::move(dataFolder))
    , m_collation(std::move(collation))
    // Not read ahead: a printed lookup needs it only for a word that is no headword.
    , m_search(EntrySearch::Stems::SystemDictionaries)
{}

int ConsoleLookup::print(const QString &text, std::ostream &out, std::ostream &err)
{
    int exitCode = 0;
    std::map<Language, UnorderedSearch> lists;
    m_dictionaries.forEachList(
            [&](Language language, const std::filesystem::path &file) {
                lists.emplace(language, UnorderedSearch::fromFile(file, m_collation));
            },
            [&](Language, const std::exception &error) {
                err << error.what() << '\n';
                exitCode = 1;
            });
    for (const Language language : {Language::Esperanto, Language::German}) {
        QString shown;
        if (const auto list = lists.find(language); list != lists.end()) {
            std::optional<HeadwordIndex> headwords;
            const EntrySearch::Result found
                    = m_search.search(language, list->second, text, [&]() -> const HeadwordIndex & {
                          if (!headwords)
                              headwords.emplace(list->second);
                          return *headwords;
                      });
            // A view's lines on one line, so that a script reads the upper
            // view on line 1 and the lower on line 2 whatever they hold.
            shown = found.shown.line();
        }
        // As the view shows it: bytes that are no UTF-8 print as U+FFFD.
        const QByteArray utf8 = shown.toUtf8();
        out.write(utf8.constData(), utf8.size());
        out << '\n';
    }
    out.flush();
    return exitCode;
}

} // namespace lumarko
