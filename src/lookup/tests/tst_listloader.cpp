#include "fakewindow.h"

#include <lookup/browser.h>
#include <dictionary/collation.h>
#include <dictionary/dictionaryerror.h>
#include <lookup/listloader.h>

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

using namespace lumarko;

// The lists a loader hands over behave exactly like lists the browser loads
// itself: ordered, counted, cursors at 0, and a failed file reported on its own.
class TestListLoader : public QObject
{
    Q_OBJECT

private slots:
    void handsOverOrderedLists_data();
    void handsOverOrderedLists();
    void systemTextInTheUsersLanguage();
};

void TestListLoader::handsOverOrderedLists_data()
{
    QTest::addColumn<bool>("withGerman");
    QTest::addColumn<bool>("withEsperanto");

    QTest::newRow("both files") << true << true;
    QTest::newRow("deutsch.txt missing") << false << true;
    QTest::newRow("esperanto.txt missing") << true << false;
}

void TestListLoader::handsOverOrderedLists()
{
    QFETCH(bool, withGerman);
    QFETCH(bool, withEsperanto);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto write = [&](const char *name, const QByteArray &text) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    if (withGerman)
        write("deutsch.txt", "Zug ;trajno\nApfel ;pomo\nHaus ;domo\n");
    if (withEsperanto)
        write("esperanto.txt", "trajno ;Zug\ndomo ;Haus\n");

    const auto collation = Collation::forLocale("de_DE");
    ListLoader loader(folder.path().toStdString(), collation);
    FakeWindow window;
    Browser browser(window, collation);

    QString germanError;
    try {
        browser.setGermanList(loader.takeGermanList());
    } catch (const DictionaryError &error) {
        germanError = QString::fromUtf8(error.what());
    }
    QString esperantoError;
    try {
        browser.setEsperantoList(loader.takeEsperantoList());
    } catch (const DictionaryError &error) {
        esperantoError = QString::fromUtf8(error.what());
    }
    QCOMPARE(germanError.startsWith("Unable to open file"), !withGerman);
    QCOMPARE(esperantoError.startsWith("Unable to open file"), !withEsperanto);
    QCOMPARE(browser.german().count(), withGerman ? 3 : 0);
    QCOMPARE(browser.esperanto().count(), withEsperanto ? 2 : 0);

    browser.showEntries();
    QCOMPARE(window.viewText(View::German), withGerman ? QString("Apfel = pomo") : QString());
    QCOMPARE(window.viewText(View::Esperanto), withEsperanto ? QString("domo = Haus") : QString());
    window.search = "z";
    browser.search();
    QCOMPARE(window.viewText(View::German), withGerman ? QString("Zug = trajno") : QString());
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
    ListLoader loader(folder.path().toStdString(), Collation::forLocale("de_DE"));
    const auto errorOf = [](auto take) {
        try {
            take();
        } catch (const DictionaryError &error) {
            return QString::fromUtf8(error.what());
        }
        return QString();
    };
    const QString expected = ": " + germanText;
    QCOMPARE(errorOf([&] { loader.takeGermanList(); }).right(expected.size()), expected);
    QCOMPARE(errorOf([&] { loader.takeEsperantoList(); }).right(expected.size()), expected);
#endif
}

QTEST_GUILESS_MAIN(TestListLoader)
#include "tst_listloader.moc"
