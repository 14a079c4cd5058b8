/*
 * Checks that typing an inflected or derived word puts the upper, Esperanto view and the lower,
 * German view on the base word's entry. In the table-driven tests a row's typed text goes through
 * the fixture's search, and the line the fake window then shows is compared with the expected one.
 * The word lists are part of the checks: many hold a near neighbour or a rival base word, so
 * adding or removing a line can let a row pass without the rule it exercises. Each run builds its
 * own fixture and loads both lists before it searches, so no state passes between rows.
 */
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
    void irregularGermanForms_data();
    void irregularGermanForms();
    void derivedEsperantoForms_data();
    void derivedEsperantoForms();
};

namespace {

// Without the base-form step, hundojn would land on hundorimeno and manĝis on manĝo, the next
// lines in order, so these two neighbours must stay.
const QStringList esperantoLines{"domo ;Haus", "hundo ;Hund", "hundorimeno ;Hundeleine",
                                 "manĝi ;essen", "manĝo ;Mahlzeit", "ŝipo ;Schiff"};
// Häuser sorts just before Häuserblock, so Haus appears only if the base form was really looked
// up.
const QStringList deutschLines{"essen ;manĝi", "Haus ;domo", "Häuserblock ;domobloko",
                               "Hund ;hundo", "Hundeleine ;hundorimeno", "Schiff ;ŝipo"};

} // namespace

void TestInflectedSearch::bothViews_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");

    // Nothing in the Esperanto list matches Häuser, so that view shows the first entry ordered
    // after it.
    QTest::newRow("German form, Esperanto nearest") << "Häuser" << "hundo = Hund" << "Haus = domo";
    QTest::newRow("Esperanto form, German nearest") << "hundojn" << "hundo = Hund" << "Schiff = ŝipo";
    // Hunde sorts just before hundo, so the upper view would show the same line as a mere nearest
    // entry; the lower view is the stricter half of this row.
    QTest::newRow("a form in each list") << "Hunde" << "hundo = Hund" << "Hund = hundo";
    QTest::newRow("x-system, then the ending") << "mangxis" << "manĝi = essen" << "Schiff = ŝipo";
    // In the German list sxipoj sorts behind Schiff, the last line, and a text past the end shows
    // that last line.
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
    // Esperanto comes first, German second; both are string lists, so swapped arguments would
    // still compile.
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
    // Positions count from zero: manĝi is the fourth line. Had the cursor stayed on manĝo, where
    // manĝis sorts, Page Down would show ŝipo instead.
    QCOMPARE(fixture.state.esperanto().position(), 3);
    QVERIFY(fixture.state.handleKey(Qt::Key_PageDown, {}));
    QCOMPARE(fixture.window.upper(), QStringLiteral("manĝo = Mahlzeit"));
    QVERIFY(fixture.state.handleKey(Qt::Key_F1, {}));
    QCOMPARE(fixture.window.clipboard, QStringLiteral("manĝo = Mahlzeit"));
}

namespace {

// Each list holds the neighbours that the plain search lands on (Ginkgo for
// ging, Angel for angekommen, domeno for domego) and the words that a rule
// tried in the wrong order reaches (Stand for standen, Muse for Museen,
// bonulo for malbonulo, rapida for malrapide).
const QStringList irregularGermanLines{
    "Angel ;fiŝhoko", "ankommen ;alveni", "Aufstand ;ribelo", "aufstehen ;ekstari", "Band ;volumo",
    "Begonie ;begonio", "beginnen ;komenci", "Bekannte ;konato", "bekennen ;konfesi", "binden ;ligi",
    "gegen ;kontraŭ", "gehen ;iri", "geschlossen ;fermita", "Ginkgo ;ginko", "gut ;bona", "hoch ;alta",
    "Hochzeit ;geedziĝo", "Höhe ;alteco", "Muse ;muzo", "Museum ;muzeo", "nehmen ;preni", "Nil ;Nilo",
    "schließen ;fermi", "sein ;esti", "Seite ;paĝo", "Stand ;stato", "stehen ;stari", "Verstand ;intelekto",
    "verstehen ;kompreni", "Wärme ;varmo"};

const QStringList derivedEsperantoLines{
    "bela ;schön", "belega ;wunderschön", "bonulo ;guter Mensch", "domeno ;Domino", "domo ;Haus",
    "eklezio ;Kirche", "hundimposto ;Hundesteuer", "hundo ;Hund", "lernejo ;Schule", "lerni ;lernen",
    "malbona ;schlecht", "malbrila ;matt", "malrapida ;langsam", "manĝi ;essen", "manĝo ;Mahlzeit",
    "planto ;Pflanze", "pli ;mehr", "rapida ;schnell", "skribi ;schreiben", "skribmaŝino ;Schreibmaschine",
    "urbestro ;Bürgermeister", "urbo ;Stadt", "vi ;du", "viando ;Fleisch"};

} // namespace

void TestInflectedSearch::irregularGermanForms_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("past") << "ging" << "gehen = iri";
    QTest::newRow("past plural, not the noun") << "standen" << "stehen = stari";
    QTest::newRow("past at the start of a sentence") << "Ging" << "gehen = iri";
    QTest::newRow("subjunctive of the past") << "wäre" << "sein = esti";
    QTest::newRow("present that changes its vowel") << "nimmt" << "nehmen = preni";
    QTest::newRow("irregular present") << "ist" << "sein = esti";
    QTest::newRow("participle") << "gegangen" << "gehen = iri";
    // Dropping the -e already gives a headword, so the search must stop there and not go on to
    // schließen, which is in the list too.
    QTest::newRow("participle as an adjective: its own entry first") << "geschlossene" << "geschlossen = fermita";
    QTest::newRow("inseparable prefix, not the noun") << "verstanden" << "verstehen = kompreni";
    QTest::newRow("verb with a prefix of its own") << "begonnen" << "beginnen = komenci";
    // The list has no kommen, so the prefix must be kept: an + kam leads to ankommen.
    QTest::newRow("separable prefix on a past") << "ankam" << "ankommen = alveni";
    QTest::newRow("separable prefix, participle of a strong verb") << "aufgestanden" << "aufstehen = ekstari";
    QTest::newRow("comparative") << "besser" << "gut = bona";
    QTest::newRow("superlative") << "besten" << "gut = bona";
    // Höhe is in the list as a trap: merely dropping the -r would end there.
    QTest::newRow("comparative that changes its stem") << "höher" << "hoch = alta";
    QTest::newRow("foreign plural, not the shorter noun") << "Museen" << "Museum = muzeo";
    // Bände is also a form of binden, which the list holds; the capital decides for the noun.
    QTest::newRow("capital: the noun's plural before a verb form") << "Bände" << "Band = volumo";
    // Dropping the -n gives Bekannte, found although typed in lower case, before bekennen, whose
    // past is also bekannten.
    QTest::newRow("a prefixed form that looks like an adjective's: the ending first")
        << "bekannten" << "Bekannte = konato";
    QTest::newRow("a form that is a headword stays") << "Stand" << "Stand = stato";
    QTest::newRow("a prefixed form that is a headword stays") << "Verstand" << "Verstand = intelekto";
}

void TestInflectedSearch::irregularGermanForms()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    BrowseStateFixture fixture;
    fixture.load(QStringList{"domo ;Haus"}, irregularGermanLines);
    fixture.search(typed);
    QCOMPARE(fixture.window.lower(), shown);
}

void TestInflectedSearch::derivedEsperantoForms_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("adverb") << "bele" << "bela = schön";
    QTest::newRow("adverb of a word with an affix: the adverb first") << "malrapide" << "malrapida = langsam";
    QTest::newRow("adverb of direction") << "urben" << "urbo = Stadt";
    QTest::newRow("participle with endings") << "skribitajn" << "skribi = schreiben";
    QTest::newRow("adverbial participle") << "manĝinte" << "manĝi = essen";
    // The steps are viajn, via, vi; via has no entry, and viando is the neighbour a plain search
    // would hit.
    QTest::newRow("possessive without an entry: its pronoun") << "viajn" << "vi = du";
    QTest::newRow("suffix") << "hundido" << "hundo = Hund";
    QTest::newRow("suffix keeping the ending") << "domego" << "domo = Haus";
    QTest::newRow("prefix") << "eklerni" << "lerni = lernen";
    // Endings go first, then one suffix at a time: hundidetojn, hundideto, hundido, hundo.
    QTest::newRow("two suffixes and endings") << "hundidetojn" << "hundo = Hund";
    QTest::newRow("suffix before prefix") << "malbonulo" << "malbona = schlecht";
    QTest::newRow("x-system, ending and prefix") << "ekmangxis" << "manĝi = essen";
    QTest::newRow("derived headword before its base") << "belegan" << "belega = wunderschön";
    QTest::newRow("headword with an affix stays") << "lernejo" << "lernejo = Schule";
    // Read as a participle, pl-ant-o would lead to pli, which is listed so that a wrong order
    // shows.
    QTest::newRow("headword that looks like a participle stays") << "planto" << "planto = Pflanze";
}

void TestInflectedSearch::derivedEsperantoForms()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    BrowseStateFixture fixture;
    fixture.load(derivedEsperantoLines, QStringList{"Haus ;domo"});
    fixture.search(typed);
    QCOMPARE(fixture.window.upper(), shown);
}

// Runs the tests without creating an application object, so nothing they use may depend on one.
QTEST_APPLESS_MAIN(TestInflectedSearch)
#include "tst_inflectedsearch.moc"
