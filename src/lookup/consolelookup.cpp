#include <lookup/consolelookup.h>

#include <QByteArray>

#include <exception>
#include <ostream>
#include <utility>

namespace lumarko {

namespace {

std::size_t indexOf(View view)
{
    return view == View::MemoDeut ? 0 : 1;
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
    : dataFolder_(std::move(dataFolder)), browser_(*this, std::move(collation))
{}

int ConsoleLookup::print(const QString &text, std::ostream &out, std::ostream &err)
{
    int exitCode = 0;
    // The window's order: German first, each list on its own.
    const auto load = [&](auto loadList) {
        try {
            loadList();
        } catch (const std::exception &error) {
            err << error.what() << '\n';
            exitCode = 1;
        }
    };
    load([this] { browser_.LoadDeutschWords(dataFolder_ / "deutsch.txt"); });
    load([this] { browser_.LoadEsperantoWords(dataFolder_ / "esperanto.txt"); });

    searchText_ = text;
    browser_.Search();
    printLine(out, viewTexts_[indexOf(View::MemoDeut)]);
    printLine(out, viewTexts_[indexOf(View::MemoEspa)]);
    out.flush();
    return exitCode;
}

QString ConsoleLookup::searchText() const
{
    return searchText_;
}

void ConsoleLookup::setSearchText(const QString &text)
{
    searchText_ = text;
}

QString ConsoleLookup::viewText(View view) const
{
    return viewTexts_[indexOf(view)];
}

void ConsoleLookup::setViewText(View view, const QString &text)
{
    viewTexts_[indexOf(view)] = text;
}

} // namespace lumarko
