#include "fakewindow.h"

#include <lookup/browser.h>
#include <dictionary/collation.h>
#include <dictionary/dictionaryerror.h>
#include <lookup/listloader.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lumarko;

// The lists a loader hands over behave exactly like lists the browser loads
// itself: ordered, counted, cursors at 0, and a failed file reported on its own.
class TestListLoader : public QObject
{
    Q_OBJECT

private slots:
    void handsOverOrderedLists_data();
    void handsOverOrderedLists();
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

QTEST_GUILESS_MAIN(TestListLoader)
#include "tst_listloader.moc"
