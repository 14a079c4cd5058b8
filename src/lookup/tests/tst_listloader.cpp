#include <lookup/dictionaryfolder.h>
#include <lookup/listloader.h>

#include <dictionary/collation.h>

#include <missingfile.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>
#include <map>
#include <optional>

using namespace lumarko;

// The one loading rule (DictionaryFolder) and the background loader that runs
// it early: German first, then Esperanto, each list ordered, each failure
// reported on its own while the other list still loads; the loader hands over
// exactly what the folder would have.
class TestListLoader : public QObject
{
    Q_OBJECT

private slots:
    void loadsInOrderEachFailureOnItsOwn_data();
    void loadsInOrderEachFailureOnItsOwn();
    void nextFileOpenedOnlyAfterTheListBefore();
    void listsOrderedAfterTheHandOver_data();
    void listsOrderedAfterTheHandOver();
    void systemTextInTheUsersLanguage();
};

namespace {

void writeFile(const QTemporaryDir &folder, const char *name, const QByteArray &text)
{
    QFile file(folder.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", name);
}

// What a load handed over, in order: "German: <first line> (<count>)" for a
// list, "German failed: <message>" for an error.
struct Received
{
    QStringList events;

    DictionaryFolder::ListLoaded loaded()
    {
        return [this](Language language, WordList list) {
            QVERIFY(list.isSorted());
            events << QStringLiteral("%1: %2 (%3)")
                          .arg(name(language), QString::fromUtf8(list.lineAt(0).data(), qsizetype(list.lineAt(0).size())))
                          .arg(list.count());
        };
    }
    DictionaryFolder::ListFailed failed()
    {
        return [this](Language language, const std::exception &error) {
            events << QStringLiteral("%1 failed: %2").arg(name(language), QString::fromUtf8(error.what()));
        };
    }
    static QString name(Language language)
    {
        return language == Language::German ? QStringLiteral("German") : QStringLiteral("Esperanto");
    }
};

} // namespace

void TestListLoader::loadsInOrderEachFailureOnItsOwn_data()
{
    QTest::addColumn<bool>("inBackground");
    QTest::addColumn<bool>("withGerman");
    QTest::addColumn<bool>("withEsperanto");

    for (const bool inBackground : {false, true}) {
        const char *how = inBackground ? "background loader" : "folder";
        QTest::addRow("%s, both files", how) << inBackground << true << true;
        QTest::addRow("%s, deutsch.txt missing", how) << inBackground << false << true;
        QTest::addRow("%s, esperanto.txt missing", how) << inBackground << true << false;
        QTest::addRow("%s, both missing", how) << inBackground << false << false;
    }
}

void TestListLoader::loadsInOrderEachFailureOnItsOwn()
{
    QFETCH(bool, inBackground);
    QFETCH(bool, withGerman);
    QFETCH(bool, withEsperanto);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (withGerman)
        writeFile(folder, "deutsch.txt", "Zug ;trajno\nApfel ;pomo\nHaus ;domo\n");
    if (withEsperanto)
        writeFile(folder, "esperanto.txt", "trajno ;Zug\ndomo ;Haus\n");

    const auto collation = Collation::forLocale("de_DE");
    Received received;
    if (inBackground)
        ListLoader(folder.path().toStdString(), collation).handOver(received.loaded(), received.failed());
    else
        DictionaryFolder(folder.path().toStdString(), collation).load(received.loaded(), received.failed());

    const auto missing = [&](const char *name) {
        return QStringLiteral("Unable to open file \"%1\": %2")
            .arg(QDir::toNativeSeparators(folder.filePath(QString::fromLatin1(name))), missingFileReason());
    };
    const QStringList expected{
        withGerman ? QStringLiteral("German: Apfel ;pomo (3)") : "German failed: " + missing("deutsch.txt"),
        withEsperanto ? QStringLiteral("Esperanto: domo ;Haus (2)")
                      : "Esperanto failed: " + missing("esperanto.txt")};
    QCOMPARE(received.events, expected);
}

// Each list is complete before the next file is opened: what the Esperanto
// file holds once the German list has arrived is what the Esperanto list gets.
void TestListLoader::nextFileOpenedOnlyAfterTheListBefore()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFile(folder, "deutsch.txt", "Haus ;domo\n");
    writeFile(folder, "esperanto.txt", "malnova ;alt\n");

    Received received;
    DictionaryFolder(folder.path().toStdString(), Collation::forLocale("de_DE"))
        .load(
            [&](Language language, WordList list) {
                if (language == Language::German)
                    writeFile(folder, "esperanto.txt", "nova ;neu\nalia ;andere\n");
                received.loaded()(language, std::move(list));
            },
            received.failed());
    QCOMPARE(received.events, QStringList({"German: Haus ;domo (1)", "Esperanto: alia ;andere (2)"}));
}

void TestListLoader::listsOrderedAfterTheHandOver_data()
{
    QTest::addColumn<bool>("loaderKept");
    QTest::newRow("the loader orders them") << true;
    // Gone at once, as when the window closes while the lists are ordered:
    // what it had not ordered yet is ordered where it is needed.
    QTest::newRow("the loader gone") << false;
}

// The loader hands each list over before it is ordered; searches and every
// line must still be what the ordered list gives, whenever they come.
void TestListLoader::listsOrderedAfterTheHandOver()
{
    QFETCH(bool, loaderKept);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Enough lines that the ordering works on all cores, in no order, with
    // runs of lines equal but for their case.
    QByteArray german;
    QByteArray esperanto;
    for (int i = 0; i < 30000; ++i) {
        const QByteArray number = QByteArray::number((i * 7919) % 30011);
        german += (i % 3 == 0 ? "Wort" : i % 3 == 1 ? "wort" : "WORT") + number.right(2) + " ;vorto\n";
        esperanto += "vorto" + number + " ;Wort\n";
    }
    writeFile(folder, "deutsch.txt", german);
    writeFile(folder, "esperanto.txt", esperanto);
    const auto collation = Collation::forLocale("de_DE");

    std::map<Language, WordList> ordered;
    DictionaryFolder(folder.path().toStdString(), collation)
        .load([&](Language language, WordList list) { ordered.emplace(language, std::move(list)); },
              [](Language, const std::exception &error) { QFAIL(error.what()); });

    std::map<Language, WordList> handedOver;
    {
        std::optional<ListLoader> loader(std::in_place, folder.path().toStdString(), collation);
        loader->handOver([&](Language language, WordList list) { handedOver.emplace(language, std::move(list)); },
                         [](Language, const std::exception &error) { QFAIL(error.what()); });
        if (!loaderKept)
            loader.reset();
        for (const char *key : {"wort17", "Wort17 ;vorto", "vorto12345", "", "zz"}) {
            for (const Language language : {Language::German, Language::Esperanto}) {
                std::int32_t expected = -1;
                std::int32_t index = -1;
                QCOMPARE(handedOver.at(language).find(key, index), ordered.at(language).find(key, expected));
                QCOMPARE(index, expected);
            }
        }
    }
    for (const Language language : {Language::German, Language::Esperanto}) {
        const WordList &list = handedOver.at(language);
        QCOMPARE(list.count(), 30000);
        for (std::int32_t i = 0; i < list.count(); ++i) {
            if (list.lineAt(i) != ordered.at(language).lineAt(i))
                QFAIL(qPrintable(QStringLiteral("line %1 differs").arg(i)));
        }
    }
}

void TestListLoader::systemTextInTheUsersLanguage()
{
#ifndef __GLIBC__
    QSKIP("the system's error texts are translated per call only by glibc");
#else
    const locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", locale_t{});
    if (german == locale_t{})
        QSKIP("no German locale: generate de_DE.UTF-8 (locale-gen) to run this test");
    const QString germanText = QString::fromUtf8(strerror_l(ENOENT, german));
    freelocale(german);
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    const QString cText = QString::fromUtf8(strerror_l(ENOENT, c));
    freelocale(c);
    if (germanText == cText)
        QSKIP("the C library's German messages are not installed (libc-l10n)");

    // The loader starts before the toolkit sets the process locale: the user's
    // environment asks for German while the process still runs in C.
    const QByteArray savedLcAll = qgetenv("LC_ALL");
    const QByteArray savedLanguage = qgetenv("LANGUAGE");
    const std::string savedLocale = std::setlocale(LC_ALL, nullptr);
    qputenv("LC_ALL", "de_DE.UTF-8");
    qunsetenv("LANGUAGE");
    std::setlocale(LC_ALL, "C");
    const auto restore = qScopeGuard([&] {
        std::setlocale(LC_ALL, savedLocale.c_str());
        qputenv("LC_ALL", savedLcAll);
        if (!savedLanguage.isNull())
            qputenv("LANGUAGE", savedLanguage);
    });

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Received received;
    ListLoader(folder.path().toStdString(), Collation::forLocale("de_DE"))
        .handOver(received.loaded(), received.failed());
    const QString expected = ": " + germanText;
    QCOMPARE(received.events.size(), 2);
    for (const QString &event : received.events)
        QVERIFY2(event.endsWith(expected), qPrintable(event));
#endif
}

QTEST_GUILESS_MAIN(TestListLoader)
#include "tst_listloader.moc"
