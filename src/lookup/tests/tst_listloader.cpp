#include <lookup/dictionaryfolder.h>
#include <lookup/listloader.h>

#include <dictionary/collation.h>

#include <missingfile.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>
#include <optional>

using namespace lumarko;

// The one loading rule (DictionaryFolder) and the background loader that runs
// it early: German first, then Esperanto, each list ordered, each failure
// reported on its own while the other list still loads; the loader hands over
// exactly what the folder would have, on the taker's thread, and never holds
// up whoever lets it go.
class TestListLoader : public QObject
{
    Q_OBJECT

private slots:
    void loadsInOrderEachFailureOnItsOwn_data();
    void loadsInOrderEachFailureOnItsOwn();
    void nextFileOpenedOnlyAfterTheListBefore();
    void listsArriveOnTheTakersThread();
    void takerHearsThatItHasEveryList();
    void goesWithoutWaitingForItsThread();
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
            events << QStringLiteral("%1: %2 (%3)")
                          .arg(name(language), QString::fromUtf8(list.lineAt(0).data(), qsizetype(list.lineAt(0).size())))
                          .arg(list.count());
        };
    }
    void take(ListLoader &loader, ListLoader::Wait wait)
    {
        for (const LoadedList &outcome : loader.take(wait)) {
            if (!outcome.error) {
                loaded()(outcome.language, outcome.list);
                continue;
            }
            try {
                std::rethrow_exception(outcome.error);
            } catch (const std::exception &error) {
                failed()(outcome.language, error);
            }
        }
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
    if (inBackground) {
        ListLoader loader(folder.path().toStdString(), collation);
        received.take(loader, ListLoader::Wait::ForAll);
        QVERIFY(loader.allTaken());
    } else {
        DictionaryFolder(folder.path().toStdString()).load(collation, received.loaded(), received.failed());
    }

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
    DictionaryFolder(folder.path().toStdString())
        .load(
            Collation::forLocale("de_DE"),
            [&](Language language, WordList list) {
                if (language == Language::German)
                    writeFile(folder, "esperanto.txt", "nova ;neu\nalia ;andere\n");
                received.loaded()(language, std::move(list));
            },
            received.failed());
    QCOMPARE(received.events, QStringList({"German: Haus ;domo (1)", "Esperanto: alia ;andere (2)"}));
}

// The lists come through the signal, on the thread that made the loader, in
// loading order, and each only once.
void TestListLoader::listsArriveOnTheTakersThread()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    writeFile(folder, "deutsch.txt", "Zug ;trajno\nApfel ;pomo\n");
    writeFile(folder, "esperanto.txt", "trajno ;Zug\n");

    ListLoader loader(folder.path().toStdString(), Collation::forLocale("de_DE"));
    Received received;
    QThread *signalled = nullptr;
    connect(&loader, &ListLoader::listsReady, this, [&] {
        signalled = QThread::currentThread();
        received.take(loader, ListLoader::Wait::No);
    });
    QTRY_VERIFY(loader.allTaken());
    QCOMPARE(signalled, QThread::currentThread());
    QCOMPARE(received.events, QStringList({"German: Apfel ;pomo (2)", "Esperanto: trajno ;Zug (1)"}));
    QVERIFY(loader.take(ListLoader::Wait::ForAll).empty());
}

// The window takes the lists as the signal comes and shows the first entries
// once it has them all: the work may end only after the last list was taken,
// and the taker must hear of that end without asking again.
void TestListLoader::takerHearsThatItHasEveryList()
{
    QSemaphore mayEnd;
    ListLoader loader([&](QPromise<LoadedList> &promise) {
        promise.addResult(LoadedList{Language::German, WordList(), nullptr});
        promise.addResult(LoadedList{Language::Esperanto, WordList(), nullptr});
        mayEnd.acquire();
    });
    std::size_t taken = 0;
    bool everyListTaken = false;
    connect(&loader, &ListLoader::listsReady, this, [&] {
        taken += loader.take(ListLoader::Wait::No).size();
        everyListTaken = loader.allTaken();
    });
    QTRY_COMPARE(taken, std::size_t(2));
    QVERIFY(!everyListTaken);
    mayEnd.release();
    QTRY_VERIFY(everyListTaken);
}

// The window closes while a list is still being ordered: letting the loader
// go must not wait for that work, however long it takes.
void TestListLoader::goesWithoutWaitingForItsThread()
{
    QSemaphore mayFinish;
    QSemaphore finished;
    {
        ListLoader loader([&](QPromise<LoadedList> &promise) {
            promise.addResult(LoadedList{Language::German, WordList(), nullptr});
            mayFinish.acquire();
            promise.addResult(LoadedList{Language::Esperanto, WordList(), nullptr});
            finished.release();
        });
        QCOMPARE(loader.take(ListLoader::Wait::No).size() <= 1, true);
    }
    // Here only because the loader did not wait: the work is still held.
    QCOMPARE(finished.available(), 0);
    mayFinish.release();
    finished.acquire();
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
    ListLoader loader(folder.path().toStdString(), Collation::forLocale("de_DE"));
    received.take(loader, ListLoader::Wait::ForAll);
    const QString expected = ": " + germanText;
    QCOMPARE(received.events.size(), 2);
    for (const QString &event : received.events)
        QVERIFY2(event.endsWith(expected), qPrintable(event));
#endif
}

QTEST_GUILESS_MAIN(TestListLoader)
#include "tst_listloader.moc"
