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
    QTest::addColumn<bool>("withDeutsch");
    QTest::addColumn<bool>("withEsperanto");

    QTest::newRow("both files") << true << true;
    QTest::newRow("deutsch.txt missing") << false << true;
    QTest::newRow("esperanto.txt missing") << true << false;
}

void TestListLoader::handsOverOrderedLists()
{
    QFETCH(bool, withDeutsch);
    QFETCH(bool, withEsperanto);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto write = [&](const char *name, const QByteArray &text) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    if (withDeutsch)
        write("deutsch.txt", "Zug ;trajno\nApfel ;pomo\nHaus ;domo\n");
    if (withEsperanto)
        write("esperanto.txt", "trajno ;Zug\ndomo ;Haus\n");

    const auto collation = Collation::forLocale("de_DE");
    ListLoader loader(folder.path().toStdString(), collation);
    FakeWindow window;
    Browser browser(window, collation);

    QString deutschError;
    try {
        browser.SetDeutschWords(loader.takeDeutschWords());
    } catch (const DictionaryError &error) {
        deutschError = QString::fromUtf8(error.what());
    }
    QString esperantoError;
    try {
        browser.SetEsperantoWords(loader.takeEsperantoWords());
    } catch (const DictionaryError &error) {
        esperantoError = QString::fromUtf8(error.what());
    }
    QCOMPARE(deutschError.startsWith("Unable to open file"), !withDeutsch);
    QCOMPARE(esperantoError.startsWith("Unable to open file"), !withEsperanto);
    QCOMPARE(browser.DeutschCount(), withDeutsch ? 3 : 0);
    QCOMPARE(browser.EsperantoCount(), withEsperanto ? 2 : 0);

    browser.ShowWords();
    QCOMPARE(window.viewText(View::MemoEspa), withDeutsch ? QString("Apfel = pomo") : QString());
    QCOMPARE(window.viewText(View::MemoDeut), withEsperanto ? QString("domo = Haus") : QString());
    window.search = "z";
    browser.Search();
    QCOMPARE(window.viewText(View::MemoEspa), withDeutsch ? QString("Zug = trajno") : QString());
}

QTEST_GUILESS_MAIN(TestListLoader)
#include "tst_listloader.moc"
