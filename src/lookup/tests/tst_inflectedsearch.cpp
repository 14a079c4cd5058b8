#include "browsestatefixture.h"

#include <QTest>

using namespace lumarko;

// The search with the base-form step: each list on its own, the
// Esperanto one after the x-system, the cursors really on the base entries.
class TestInflectedSearch : public QObject
{
    Q_OBJECT

private slots:
    void bothViews_data();
    void bothViews();
    void commandsStartFromTheBaseEntry();
};

namespace {

const QStringList esperantoLines{"domo ;Haus", "hundo ;Hund", "hundorimeno ;Hundeleine",
                                 "manĝi ;essen", "manĝo ;Mahlzeit", "ŝipo ;Schiff"};
const QStringList deutschLines{"essen ;manĝi", "Haus ;domo", "Häuserblock ;domobloko",
                               "Hund ;hundo", "Hundeleine ;hundorimeno", "Schiff ;ŝipo"};

} // namespace

void TestInflectedSearch::bothViews_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");

    QTest::newRow("German form, Esperanto nearest") << "Häuser" << "hundo = Hund" << "Haus = domo";
    QTest::newRow("Esperanto form, German nearest") << "hundojn" << "hundo = Hund" << "Schiff = ŝipo";
    QTest::newRow("a form in each list") << "Hunde" << "hundo = Hund" << "Hund = hundo";
    QTest::newRow("x-system, then the ending") << "mangxis" << "manĝi = essen" << "Schiff = ŝipo";
    QTest::newRow("x-system plural") << "SXIPOJ" << "ŝipo = Schiff" << "Schiff = ŝipo";
    QTest::newRow("German is not read in the x-system") << "Schiffe" << "ŝipo = Schiff" << "Schiff = ŝipo";
    QTest::newRow("headwords as before") << "Hund" << "hundo = Hund" << "Hund = hundo";
}

void TestInflectedSearch::bothViews()
{
    QFETCH(QString, typed);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    BrowseStateFixture fixture;
    fixture.load(esperantoLines, deutschLines);
    fixture.search(typed);
    QCOMPARE(fixture.window.upper(), upper);
    QCOMPARE(fixture.window.lower(), lower);
    // The search box keeps what was typed.
    QCOMPARE(fixture.window.search, typed);
}

void TestInflectedSearch::commandsStartFromTheBaseEntry()
{
    BrowseStateFixture fixture;
    fixture.load(esperantoLines, deutschLines);
    fixture.search(QStringLiteral("manĝis"));
    QCOMPARE(fixture.state.esperanto().position(), 3);
    QVERIFY(fixture.state.handleKey(Key::PageDown, {}));
    QCOMPARE(fixture.window.upper(), QStringLiteral("manĝo = Mahlzeit"));
    QVERIFY(fixture.state.handleKey(Key::F1, {}));
    QCOMPARE(fixture.window.clipboard, QStringLiteral("manĝo = Mahlzeit"));
}

QTEST_APPLESS_MAIN(TestInflectedSearch)
#include "tst_inflectedsearch.moc"
