#include <dictionary/collation.h>
#include <dictionary/inflection/germanbaseforms.h>
#include <dictionary/wordbuilding/germancompound.h>
#include <dictionary/wordbuilding/headwordindex.h>
#include <dictionary/wordlist.h>

#include <QStringList>
#include <QTest>

#include <string>

using namespace lumarko;

namespace {

// Several entries matter only through a neighbour: Ries competes with Riese, Wage with Wagen, Bahn
// and Hof with Bahnhof, schulen with Schule. Kinder and Hunde are plurals with lines of their own,
// and the bracket at the start of the translation of Hunde makes isQualified true. Removing one of
// a pair can leave its row passing without testing the choice.
constexpr std::string_view fixture = "Arzt ;kuracisto\n"
                                     "Bach ;rivereto\n"
                                     "Bahn ;fervojo\n"
                                     "Bahnhof ;stacidomo\n"
                                     "Dotter ;vitelo\n"
                                     "Ei ;ovo\n"
                                     "Frau ;virino\n"
                                     "Futter ;furaĝo\n"
                                     "Haus ;domo\n"
                                     "Haustür ;dompordo\n"
                                     "hoch ;alta\n"
                                     "Hof ;korto\n"
                                     "Hund ;hundo\n"
                                     "Hunde ;(Familie) hundedoj\n"
                                     "Hysterie ;histerio\n"
                                     "Kern ;kerno\n"
                                     "Kind ;infano\n"
                                     "Kinder ;naskitaro\n"
                                     "Rad ;rado\n"
                                     "Ries ;rismo\n"
                                     "Riese ;giganto\n"
                                     "Rom ;Romo\n"
                                     "Schlüssel ;ŝlosilo\n"
                                     "schreiben ;skribi\n"
                                     "Schule ;lernejo\n"
                                     "schulen ;trejni\n"
                                     "Tag ;tago\n"
                                     "Tisch ;tablo\n"
                                     "Tür ;pordo\n"
                                     "Uhr ;horloĝo\n"
                                     "Wage ;pesilo\n"
                                     "Wagen ;ĉaro\n"
                                     "Zeit ;tempo\n"
                                     "Zimmer ;ĉambro\n";

// "Bahnhof + s + Uhr"; a part that shows another headword's entry names it
// after it: "Häuser (Haus)".
QString described(const WordParts &parts)
{
    QStringList names;
    for (const WordPart &part : parts) {
        QString name = QString::fromStdString(part.shown);
        // A linking element has no headword and is written bare. So is a part that is its own
        // headword, which keeps the brackets for inflected parts.
        if (!part.headword.empty() && part.headword != part.shown)
            name += QStringLiteral(" (%1)").arg(QString::fromStdString(part.headword));
        names << name;
    }
    return names.join(QStringLiteral(" + "));
}

// A German dictionary's stems as Hunspell gives them: Kinder is also its own
// word, the first part of compounds, and Wagen a noun and a verb.
std::vector<std::string> dictionaryStems(std::string_view word)
{
    if (word == "Kinder")
        return {"Kind", "Kinder"};
    if (word == "Wagen")
        return {"Wagen", "wagen"};
    // Other words come back unchanged, so this function does not lead from Häuser to Haus or from
    // Schlüsseln to Schlüssel.
    return {std::string(word)};
}

} // namespace

class TestGermanCompound : public QObject
{
    Q_OBJECT

private slots:
    void parts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("parts");
        // Bahn and Hof are headwords too, but the longer Bahnhof has to be taken whole.
        QTest::newRow("-s-") << "Bahnhofsuhr" << "Bahnhof + s + Uhr";
        QTest::newRow("-es-") << "Tageszeit" << "Tag + es + Zeit";
        // Ries + en + Rad has the same letters. -n stands before -en in kLinks, and takesLink
        // allows it after the -e of Riese.
        QTest::newRow("-n-, after the noun in -e") << "Riesenrad" << "Riese + n + Rad";
        // takesLink refuses -n after Frau, which ends in neither -e, -el nor -er, so the link is
        // -en.
        QTest::newRow("-en-") << "Frauenarzt" << "Frau + en + Arzt";
        // Kinder is a headword, but its stems name Kind as well, so the part is read as the
        // plural. Kind may take -er, since its i needs no umlaut.
        QTest::newRow("-er-, not the headword that is a plural") << "Kinderzimmer" << "Kind + er + Zimmer";
        // Wage + n + Rad would fit as well. The stems of Wagen do not name Wage, so Wagen stays
        // whole.
        QTest::newRow("a headword that is no plural keeps its -n") << "Wagenrad" << "Wagen + Rad";
        QTest::newRow("a last part that is a plural") << "Hauskinder" << "Haus + Kinder (Kind)";
        QTest::newRow("-e-, not a headword of phrases") << "Hundefutter" << "Hund + e + Futter";
        QTest::newRow("verb stem") << "Schreibtisch" << "schreiben + Tisch";
        // Schul- could come from Schule or from schulen; the noun has to win here, while
        // Schreibtisch has only a verb to go back to.
        QTest::newRow("without its -e, not a verb's stem") << "Schulhof" << "Schule + Hof";
        QTest::newRow("inflected last part, the longest parts") << "Haustürschlüsseln"
                                                                << "Haustür + Schlüsseln (Schlüssel)";
        // Inside the word the part is written small. It is shown with the capital of Haus, its
        // headword.
        QTest::newRow("umlaut plural last") << "Hochhäuser" << "hoch + Häuser (Haus)";
        QTest::newRow("three parts") << "Kinderzimmertür" << "Kind + er + Zimmer + Tür";
        QTest::newRow("headword") << "Bahnhof" << "";
        QTest::newRow("inflected form") << "Häuser" << "";
        // Ei and Dotter are both headwords; the two letters of Ei are what rules the split out.
        QTest::newRow("two-letter part") << "Eidotter" << "";
        // Rom and Bach would cover the word, but the translation Romo has a capital, which makes
        // Rom a name for isName.
        QTest::newRow("name") << "Rombach" << "";
        // Hysterie without its -e and Kern would fit. The y makes looksForeign true, and such a
        // word may not lose its -e.
        QTest::newRow("foreign word") << "Hysterikern" << "";
        QTest::newRow("space") << "Bahnhof Uhr" << "";
        // Four letters 2,500 times make exactly 10,000. Haus is a headword, yet the result must be
        // empty.
        QTest::newRow("10,000 letters") << QStringLiteral("Haus").repeated(2500) << "";
    }

    void parts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, parts);
        // Built anew for each row. The list is declared before the index, which refers to its
        // lines, and so outlives it.
        const WordList list = WordList::fromText(fixture, Collation::forLocale("de_DE"));
        const HeadwordIndex headwords(list);
        const QByteArray utf8 = typed.toUtf8();
        const std::string_view word(utf8.constData(), std::size_t(utf8.size()));
        QCOMPARE(described(germanCompoundParts(word, headwords, germanBaseForms, dictionaryStems)), parts);
    }
};

QTEST_GUILESS_MAIN(TestGermanCompound)
#include "tst_germancompound.moc"
