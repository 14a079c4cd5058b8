#include "browsestatefixture.h"

#include <QTest>

using namespace lumarko;

// The x-system applies to the Esperanto list only: German is searched as typed.
// How the pairs become letters (case, x without a pair) is tst_xsystem's part.
class TestXSystemSearch : public QObject
{
    Q_OBJECT

private slots:
    void esperantoKeys_data();
    void esperantoKeys();
    void germanSearchedAsTyped_data();
    void germanSearchedAsTyped();
};

namespace {

// Without the x-system, "cxevalo", "sxipo" and "auxto" sort after the entry
// they mean and would land on the line after it.
const QStringList esperantoLines{
    "aŭto ;Auto", "ceremonio ;Zeremonie", "ĉevalo ;Pferd", "hundo ;Hund",
    "sino ;Schoß", "ŝipo ;Schiff", "taksio ;Taxi", "xxx ;drei x"};

// "Luŭus" would sort before "Luv", "Luxus" after it; "ŝipo" before "Sport",
// "sxipo" after it.
const QStringList deutschLines{"Lupe ;lupeo", "Luv ;lofo", "Luxus ;lukso", "Schiff ;ŝipo", "Sport ;sporto", "Zug ;trajno"};

} // namespace

void TestXSystemSearch::esperantoKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("upper");

    QTest::newRow("pair at the start") << "cxevalo" << "ĉevalo = Pferd";
    QTest::newRow("pair inside") << "auxto" << "aŭto = Auto";
    QTest::newRow("the letter itself") << "ĉevalo" << "ĉevalo = Pferd";
    QTest::newRow("no pair") << "hundo" << "hundo = Hund";
    QTest::newRow("c without x") << "ce" << "ceremonio = Zeremonie";
    QTest::newRow("x without a pair") << "hundox" << "sino = Schoß";
    QTest::newRow("star still tilde") << "*" << "aŭto = Auto";
}

void TestXSystemSearch::esperantoKeys()
{
    QFETCH(QString, typed);
    QFETCH(QString, upper);
    BrowseStateFixture fixture;
    fixture.load(esperantoLines, deutschLines);
    fixture.search(typed);
    QCOMPARE(fixture.window.upper(), upper);
    // The search box keeps what was typed.
    QCOMPARE(fixture.window.search, typed);
}

void TestXSystemSearch::germanSearchedAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("lower");

    QTest::newRow("ux in a German word") << "Luxus" << "Luxus = lukso";
    QTest::newRow("lower case") << "luxus" << "Luxus = lukso";
    QTest::newRow("sx") << "sxipo" << "Zug = trajno";
}

void TestXSystemSearch::germanSearchedAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, lower);
    BrowseStateFixture fixture;
    fixture.load(esperantoLines, deutschLines);
    fixture.search(typed);
    QCOMPARE(fixture.window.lower(), lower);
}

QTEST_APPLESS_MAIN(TestXSystemSearch)
#include "tst_xsystemsearch.moc"
