#include <lookup/consolelookup.h>

#include <dictionary/inflection/hunspellstemmer.h>

#include <QByteArray>

#include <exception>
#include <ostream>
#include <utility>

namespace lumarko {

namespace {

std::size_t indexOf(View view)
{
    return view == View::Esperanto ? 0 : 1;
}

void printLine(std::ostream &out, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    out.write(utf8.constData(), utf8.size());
    out << '\n';
}

} // namespace

ConsoleLookup::ConsoleLookup(std::filesystem::path dataFolder,
                             std::shared_ptr<const Collation> collation)
    : m_dictionaries(std::move(dataFolder), collation), m_browseState(*this, collation)
{
    // Not read ahead: a printed lookup needs it only for a word that is no headword.
    m_browseState.setBaseFormSearch(std::make_unique<BaseFormSearch>(hunspellFolders()));
}

int ConsoleLookup::print(const QString &text, std::ostream &out, std::ostream &err)
{
    int exitCode = 0;
    // One search per list: a pass over its lines answers it for a fraction of
    // what ordering them costs, and answers as the ordered list would.
    m_dictionaries.load(
        [this](Language language, WordList list) {
            list.searchWithoutSorting();
            m_browseState.setList(language, std::move(list));
        },
        [&](Language, const std::exception &error) {
            err << error.what() << '\n';
            exitCode = 1;
        },
        DictionaryFolder::Order::ByReceiver);

    m_searchText = text;
    m_browseState.search();
    printLine(out, m_viewTexts[indexOf(View::Esperanto)]);
    printLine(out, m_viewTexts[indexOf(View::German)]);
    out.flush();
    return exitCode;
}

QString ConsoleLookup::searchText() const
{
    return m_searchText;
}

void ConsoleLookup::setSearchText(const QString &text)
{
    m_searchText = text;
}

QString ConsoleLookup::viewText(View view) const
{
    return m_viewTexts[indexOf(view)];
}

void ConsoleLookup::setViewText(View view, const QString &text)
{
    m_viewTexts[indexOf(view)] = text;
}

} // namespace lumarko
