#pragma once

#include "fakewindow.h"

#include <lookup/browsestate.h>
#include <lookup/dictionaryfolder.h>

#include <dictionary/collation.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <stdexcept>

namespace lumarko {

// The two dictionary files in a temporary folder and the browse state over them,
// ordered by German collation so results do not depend on the machine's locale.
class BrowseStateFixture
{
public:
    BrowseStateFixture() : collation(Collation::forLocale("de_DE")), state(window) {}

    // A missing list (nullopt) leaves its file absent: loading it fails and
    // the list stays empty. Loaded as the program loads them.
    void load(const std::optional<QStringList> &esperanto,
              const std::optional<QStringList> &german)
    {
        if (esperanto)
            write(QStringLiteral("esperanto.txt"), *esperanto);
        if (german)
            write(QStringLiteral("deutsch.txt"), *german);
        DictionaryFolder(folder.path().toStdString())
            .load(collation, [this](Language language, WordList list) { state.setList(language, std::move(list)); },
                  [&](Language language, const std::exception &error) {
                      if ((language == Language::German ? german : esperanto).has_value())
                          throw std::runtime_error(error.what());
                  });
        state.showEntries();
        window.log.clear();
    }

    void search(const QString &text)
    {
        window.search = text;
        state.search(text);
    }

    // "w00 ;e00", "w01 ;e01", ...: the same headwords in both lists, so one key
    // places both cursors, and different translations to tell the views apart.
    static QStringList numbered(int count, char language)
    {
        QStringList lines;
        for (int i = 0; i < count; ++i)
            lines << QStringLiteral("w%1 ;%2%1").arg(i, 2, 10, QLatin1Char('0')).arg(QLatin1Char(language));
        return lines;
    }

    static QString numberedShown(int line, char language)
    {
        return QStringLiteral("w%1 = %2%1").arg(line, 2, 10, QLatin1Char('0')).arg(QLatin1Char(language));
    }

    static QString numberedKey(int line)
    {
        return QStringLiteral("w%1").arg(line, 2, 10, QLatin1Char('0'));
    }

    QTemporaryDir folder;
    std::shared_ptr<const Collation> collation;
    FakeWindow window;
    BrowseState state;

private:
    void write(const QString &name, const QStringList &lines) const
    {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the test dictionary");
        for (const QString &line : lines)
            file.write(line.toUtf8() + '\n');
    }
};

} // namespace lumarko
