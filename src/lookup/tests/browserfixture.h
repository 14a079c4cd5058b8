#pragma once

#include "fakewindow.h"

#include <lookup/browser.h>
#include <dictionary/collation.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <stdexcept>

namespace lumarko {

// The two dictionary files in a temporary folder and a browser over them,
// ordered by German collation so results do not depend on the machine's locale.
class BrowserFixture
{
public:
    BrowserFixture() : browser(window, Collation::forLocale("de_DE")) {}

    // A missing list (nullopt) leaves its file absent; loading it then fails.
    void load(const std::optional<QStringList> &esperanto,
              const std::optional<QStringList> &german)
    {
        if (esperanto)
            write(QStringLiteral("esperanto.txt"), *esperanto);
        if (german)
            write(QStringLiteral("deutsch.txt"), *german);
        loadOrIgnoreMissing(esperanto.has_value(), [&] { browser.loadEsperantoList(path("esperanto.txt")); });
        loadOrIgnoreMissing(german.has_value(), [&] { browser.loadGermanList(path("deutsch.txt")); });
        browser.showEntries();
        window.log.clear();
    }

    void search(const QString &text)
    {
        window.search = text;
        browser.search();
    }

    std::filesystem::path path(const char *name) const
    {
        return std::filesystem::path(folder.path().toStdString()) / name;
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
    FakeWindow window;
    Browser browser;

private:
    void write(const QString &name, const QStringList &lines) const
    {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the test dictionary");
        for (const QString &line : lines)
            file.write(line.toUtf8() + '\n');
    }

    template<typename Load>
    static void loadOrIgnoreMissing(bool exists, Load loadList)
    {
        if (exists) {
            loadList();
            return;
        }
        try {
            loadList();
        } catch (const std::exception &) {
            // Expected: the file is absent and the list stays empty.
        }
    }
};

} // namespace lumarko
