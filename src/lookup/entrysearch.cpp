#include <lookup/entrysearch.h>

#include <lookup/firstline.h>

#include <dictionary/entrytext.h>
#include <dictionary/inflection/hunspellstemmer.h>
#include <dictionary/searchablelist.h>
#include <dictionary/xsystem.h>

#include <QByteArray>
#include <QCoreApplication>

#include <string>
#include <string_view>
#include <utility>

namespace lumarko {

EntrySearch::EntrySearch(std::vector<std::filesystem::path> hunspellFolders)
    : m_baseForms(std::move(hunspellFolders))
{}

// The program's folder as the application object has it: the console and the
// window both make one before they search.
EntrySearch::EntrySearch(Stems stems)
    : EntrySearch(stems == Stems::SystemDictionaries
                          ? hunspellFolders(QCoreApplication::applicationDirPath().toStdU16String())
                          : std::vector<std::filesystem::path>{})
{}

std::int32_t EntrySearch::lineFor(Language language, const SearchableList &list, const QString &text)
{
    const QByteArray typed = firstLine(text).toUtf8();
    const std::string key = starToTilde(std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())));
    if (language == Language::German)
        return m_baseForms.germanLine(list, key);
    return m_baseForms.esperantoLine(list, lettersFromXSystem(key));
}

} // namespace lumarko
