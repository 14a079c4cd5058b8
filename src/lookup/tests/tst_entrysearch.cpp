#include "browsestatefixture.h"

#include <QTest>

using namespace lumarko;

// What a view shows for a text the lists hold: a headword typed as it stands
// shows its own entry even where a word with other accents orders before it
// by its translation, the spelling typed comes first on a line of two, and a
// headword that reads better as a form in the case typed shows that word too.
class TestEntrySearch : public QObject
{
    Q_OBJECT

private slots:
    void headwordTypedAsItStands_data();
    void headwordTypedAsItStands();
    void spellingTypedComesFirst_data();
    void spellingTypedComesFirst();
    void twoReadings_data();
    void twoReadings();
    void nearestIsMarked_data();
    void nearestIsMarked();
};

namespace {

// Lines whose headwords differ in accents alone; the collation weighs every
// letter of the line before any accent, so «zählen ;nombri» orders before
// «zahlen ;pagi» (n before p), and the bisection alone lands on it.
const QStringList accentGermanLines{"drücken ;premi", "drucken ;presi", "schön ;bela", "schon ;jam",
                                    "schwul ;geja", "schwül ;sufoka", "zählen ;nombri", "zahlen ;pagi",
                                    "Zahlung ;pago"};
const QStringList accentEsperantoLines{"aceto ;Essig", "aĉeto ;Kauf", "aĝi ;alt sein", "agi ;handeln",
                                       "altigi ;erhöhen", "altiĝi ;sich erhöhen", "amasigi ;anhäufen",
                                       "amasiĝi ;sich anhäufen", "ŝipo ;Schiff", "sipo ;x"};

} // namespace

void TestEntrySearch::headwordTypedAsItStands_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("esperanto");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("next");

    QTest::newRow("a without umlaut, after ä") << "zahlen" << false << "zahlen = pagi" << "Zahlung = pago";
    QTest::newRow("ä before a") << "zählen" << false << "zählen = nombri" << "zahlen = pagi";
    QTest::newRow("u without umlaut, after ü") << "drucken" << false << "drucken = presi" << "schön = bela";
    QTest::newRow("o without umlaut") << "schon" << false << "schon = jam" << "schwul = geja";
    QTest::newRow("ü ordered after u") << "schwül" << false << "schwül = sufoka" << "zählen = nombri";
    QTest::newRow("letter case ignored") << "ZAHLEN" << false << "zahlen = pagi" << "Zahlung = pago";
    QTest::newRow("g without circumflex") << "agi" << true << "agi = handeln" << "altigi = erhöhen";
    QTest::newRow("ĉ after c") << "aĉeto" << true << "aĉeto = Kauf" << "aĝi = alt sein";
    QTest::newRow("-iĝi after -igi") << "altiĝi" << true << "altiĝi = sich erhöhen" << "amasigi = anhäufen";
    QTest::newRow("-iĝi in the x-system") << "amasigxi" << true << "amasiĝi = sich anhäufen" << "ŝipo = Schiff";
    QTest::newRow("ŝ in the x-system") << "sxipo" << true << "ŝipo = Schiff" << "sipo = x";
}

// The cursor really is on the entry: Page Down shows the line after it.
void TestEntrySearch::headwordTypedAsItStands()
{
    QFETCH(QString, typed);
    QFETCH(bool, esperanto);
    QFETCH(QString, shown);
    QFETCH(QString, next);
    BrowseStateFixture fixture;
    fixture.load(accentEsperantoLines, accentGermanLines);
    fixture.search(typed);
    const auto view = [&] { return esperanto ? fixture.window.upper() : fixture.window.lower(); };
    QCOMPARE(view(), shown);
    QVERIFY(fixture.state.handleKey(Qt::Key_PageDown, {}));
    QCOMPARE(view(), next);
}

void TestEntrySearch::spellingTypedComesFirst_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("the headword's spelling") << "weg" << "weg = foren, for; Weg: vojo";
    QTest::newRow("the other spelling") << "Weg" << "Weg = vojo; weg: foren, for";
    QTest::newRow("neither: as stored") << "WEG" << "weg = foren, for; Weg: vojo";
    QTest::newRow("a form of the other spelling") << "Wege" << "Weg = vojo; weg: foren, for";
}

void TestEntrySearch::spellingTypedComesFirst()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    BrowseStateFixture fixture;
    fixture.load(QStringList{"vojo ;Weg"}, QStringList{"Wagen ;veturilo", "weg ;foren, for; Weg: vojo", "Wegweiser ;vojmontrilo"});
    fixture.search(typed);
    QCOMPARE(fixture.window.lower(), shown);
    // Browsing on shows the lines as stored.
    QVERIFY(fixture.state.handleKey(Qt::Key_PageUp, {}));
    QVERIFY(fixture.state.handleKey(Qt::Key_PageDown, {}));
    QCOMPARE(fixture.window.lower(), QStringLiteral("weg = foren, for; Weg: vojo"));
}

void TestEntrySearch::twoReadings_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("cursorLine");

    QTest::newRow("a form in the case typed before a headword in another")
        << "Tagen" << "Tag = tago\ntagen = kunsidi" << "Tag = tago";
    QTest::newRow("the headword in the case typed alone") << "tagen" << "tagen = kunsidi" << "tagen = kunsidi";
    QTest::newRow("one case: the closed-class reading first") << "einen" << "ein = unu\neinen = unuigi" << "ein = unu";
    QTest::newRow("the closed-class reading in the case typed") << "habe" << "haben = havi\nHabe = havo" << "haben = havi";
    QTest::newRow("the headword in the case typed") << "Habe" << "Habe = havo\nhaben = havi" << "Habe = havo";
    QTest::newRow("no headword: a noun's form after a verb's, in the case typed")
        << "Waren" << "sein = esti\nWare = varo" << "sein = esti";
    QTest::newRow("no headword: the closed-class reading alone") << "waren" << "sein = esti" << "sein = esti";
}

// The cursor is on the first entry shown; the view's text copies both.
void TestEntrySearch::twoReadings()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, cursorLine);
    BrowseStateFixture fixture;
    fixture.load(QStringList{"tago ;Tag"},
                 QStringList{"ein ;unu", "einen ;unuigi", "Habe ;havo", "haben ;havi", "sein ;esti", "Tag ;tago",
                             "Tagebuch ;taglibro", "tagen ;kunsidi", "Tagung ;kunsido", "Ware ;varo", "Wasser ;akvo"});
    fixture.search(typed);
    QCOMPARE(fixture.window.lower(), shown);
    QVERIFY(fixture.state.handleKey(Qt::Key_F2, {}));
    QCOMPARE(fixture.window.clipboard, shown);
    QVERIFY(fixture.state.handleKey(Qt::Key_PageDown, {}));
    QVERIFY(fixture.state.handleKey(Qt::Key_PageUp, {}));
    QCOMPARE(fixture.window.lower(), cursorLine);
}

void TestEntrySearch::nearestIsMarked_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("marked");

    QTest::newRow("a headword of one list") << "Hund" << false;
    QTest::newRow("a form in one list only") << "hundojn" << false;
    QTest::newRow("a form of the other list's") << "Hunde" << false;
    QTest::newRow("neither list") << "Hun" << true;
    QTest::newRow("nothing typed") << "" << false;
}

// The mark follows each search, and Escape, which empties the box, drops it.
void TestEntrySearch::nearestIsMarked()
{
    QFETCH(QString, typed);
    QFETCH(bool, marked);
    BrowseStateFixture fixture;
    fixture.load(QStringList{"domo ;Haus", "hundo ;Hund"}, QStringList{"Haus ;domo", "Hund ;hundo"});
    fixture.search(QStringLiteral("zzz"));
    QVERIFY(fixture.window.nearestMarked);
    fixture.search(typed);
    QCOMPARE(fixture.window.nearestMarked, marked);
    fixture.search(QStringLiteral("zzz"));
    QVERIFY(fixture.state.handleKey(Qt::Key_Escape, {}));
    QVERIFY(!fixture.window.nearestMarked);
}

QTEST_APPLESS_MAIN(TestEntrySearch)
#include "tst_entrysearch.moc"
