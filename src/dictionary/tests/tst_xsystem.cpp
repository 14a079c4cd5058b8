/*
 * Table-driven Qt Test check of lettersFromXSystem(): each row holds the typed bytes and the bytes
 * expected back, and the test slot runs once per row.
 */
#include <dictionary/xsystem.h>

#include <QTest>

using namespace lumarko;

class TestXSystem : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with the slot of the same name without _data and calls it first to fill
    // the table.
    void lettersFromXSystem_data();
    void lettersFromXSystem();
};

void TestXSystem::lettersFromXSystem_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("key");

    QTest::newRow("all six pairs") << QByteArray("cxgxhxjxsxux") << QByteArray("ĉĝĥĵŝŭ");
    QTest::newRow("capital first letter") << QByteArray("CxGxHxJxSxUx") << QByteArray("ĈĜĤĴŜŬ");
    QTest::newRow("both capital") << QByteArray("CXEVALO") << QByteArray("ĈEVALO");
    QTest::newRow("capital x only") << QByteArray("cXevalo") << QByteArray("ĉevalo");
    QTest::newRow("inside a word") << QByteArray("auxto") << QByteArray("aŭto");
    QTest::newRow("no pair") << QByteArray("hundo") << QByteArray("hundo");
    // The u at index 1 pairs with the x after it; the second u is followed by s and is copied.
    QTest::newRow("a German word turns Esperanto") << QByteArray("Luxus") << QByteArray("Lŭus");
    QTest::newRow("xx") << QByteArray("xx") << QByteArray("xx");
    QTest::newRow("trailing x") << QByteArray("x") << QByteArray("x");
    QTest::newRow("lone letter at the end") << QByteArray("ruc") << QByteArray("ruc");
    // The pair uses up the first x, so the second stands alone at the end and is copied.
    QTest::newRow("pair then x") << QByteArray("cxx") << QByteArray("ĉx");
    QTest::newRow("x before its letter") << QByteArray("xc") << QByteArray("xc");
    QTest::newRow("star kept") << QByteArray("*sxo") << QByteArray("*ŝo");
    QTest::newRow("multi-byte text untouched") << QByteArray("ĉu ĝi ŭ") << QByteArray("ĉu ĝi ŭ");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestXSystem::lettersFromXSystem()
{
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, key);
    // Qualified because the slot of the same name hides the free function here.
    const std::string result = lumarko::lettersFromXSystem(typed.toStdString());
    QCOMPARE(QByteArray::fromStdString(result), key);
}

QTEST_APPLESS_MAIN(TestXSystem)
#include "tst_xsystem.moc"
