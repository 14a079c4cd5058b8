/*
 * Checks how esperantoWordParts splits words, against a small list whose headwords also allow
 * wrong splits. initTestCase builds the list and its index once, and parts() runs for each row of
 * parts_data() on that same index. A row gives the parts as shown and, position by position, the
 * headword whose entry each part opens. Rows with two empty lists stand for words that must not be
 * split at all.
 */
#include <dictionary/collation.h>
#include <dictionary/wordbuilding/esperantoword.h>
#include <dictionary/wordbuilding/headwordindex.h>
#include <dictionary/wordlist.h>

#include <QStringList>
#include <QTest>

#include <optional>

using namespace lumarko;

namespace {

// Roots, affixes and traps: ganto and inta are headwords that the letters of
// -ig-, -ant- and -int- also spell; weekendo is a headword with a letter that
// Esperanto has not; no ado or -ad- gives -ad- an entry; relo and -eg- spell
// relegada as well as re- and legi do.
constexpr std::string_view fixture = "-an- ;-aner\n"
                                     "-ej- ;-ei\n"
                                     "Berlino ;Berlin\n"
                                     "akvo ;Wasser\n"
                                     "al ;zu\n"
                                     "angulo ;Winkel\n"
                                     "botelo ;Flasche\n"
                                     "danci ;tanzen\n"
                                     "estro ;Leiter\n"
                                     "ganto ;Handschuh\n"
                                     "igi ;veranlassen\n"
                                     "inta ;vergangen\n"
                                     "iri ;gehen\n"
                                     "legi ;lesen\n"
                                     "lerni ;lernen\n"
                                     "lernejo ;Schule\n"
                                     "monto ;Berg\n"
                                     "pinto ;Spitze\n"
                                     "-eg- ;Groß-\n"
                                     "re- ;wieder-\n"
                                     "relo ;Schiene\n"
                                     "vulgara ;vulgär\n"
                                     "weekendo ;Wochenende\n";

} // namespace

class TestEsperantoWord : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first row. The list has to be in place before the index,
    // which keeps views of its lines.
    void initTestCase()
    {
        m_list.emplace(WordList::fromText(fixture, Collation::forLocale("de_DE")));
        m_headwords.emplace(*m_list);
    }

    void parts_data()
    {
        QTest::addColumn<QString>("word");
        // How the heading writes each part, and the headword whose entry it shows.
        QTest::addColumn<QStringList>("shown");
        // Must be as long as "shown": a part without an entry holds an empty string, not a gap.
        QTest::addColumn<QStringList>("headwords");

        // The root mont- is shown as its headword monto, and the ending that replaced -o as a part
        // of its own, without an entry.
        QTest::newRow("ending swapped") << "monta" << QStringList{"monto", "-a"} << QStringList{"monto", ""};
        QTest::newRow("ending swapped, plural accusative")
            << "montajn" << QStringList{"monto", "-ajn"} << QStringList{"monto", ""};
        QTest::newRow("prefix and suffix") << "relegada" << QStringList{"re-", "legi", "-ad-", "-a"}
                                           << QStringList{"re-", "legi", "", ""};
        // The list has no "-ig-", so that part opens igi, the suffix used as a word. For -ad-
        // there is neither, so its headword stays empty.
        QTest::newRow("two suffixes, one shown by its word")
            << "vulgarigado" << QStringList{"vulgara", "-ig-", "-ad-", "-o"}
            << QStringList{"vulgara", "igi", "", ""};
        // The last part is botelo with its own -o, so only -j is left over. In montajn the vowel
        // differs from the headword's, and the whole -ajn is split off.
        QTest::newRow("compound, linking vowel")
            << "akvoboteloj" << QStringList{"akvo", "botelo", "-j"} << QStringList{"akvo", "botelo", ""};
        QTest::newRow("compound, no linking vowel")
            << "montpinto" << QStringList{"monto", "pinto"} << QStringList{"monto", "pinto"};
        // lerni + -ej- would cover the same letters as lernejo; the longer headword has to win.
        QTest::newRow("longest parts") << "lernejestro" << QStringList{"lernejo", "-estr-", "-o"}
                                       << QStringList{"lernejo", "estro", ""};
        // danc + ig + ant + e and danci + gant + e spell the same word. The row asks for the
        // affixes, not for ganto.
        QTest::newRow("affixes before another root") << "dancigante" << QStringList{"danci", "-ig-", "-ant-", "-e"}
                                                     << QStringList{"danci", "igi", "", ""};
        QTest::newRow("name from a name") << "Berlinano" << QStringList{"Berlino", "-an-", "-o"}
                                          << QStringList{"Berlino", "-an-", ""};
        QTest::newRow("foreign word of headwords")
            << "weekendano" << QStringList{"weekendo", "-an-", "-o"} << QStringList{"weekendo", "-an-", ""};

        // Nothing rather than a wrong analysis.
        QTest::newRow("name from no name") << "Montano" << QStringList{} << QStringList{};
        // Berlino goes with the suffix -an- in the row for Berlinano, but not with a second root.
        QTest::newRow("name and another root") << "Berlinpinto" << QStringList{} << QStringList{};
        // Differs from weekendano in the suffix alone: -an- has an entry in the list and -ad- has
        // none.
        QTest::newRow("foreign word, affix without entry") << "weekendado" << QStringList{} << QStringList{};
        // al + iro would fit the letters and both words are in the list, but the roots have two
        // letters each.
        QTest::newRow("two-letter root") << "aliro" << QStringList{} << QStringList{};
        // -int- belongs to verbs, and angulo is a noun. The headword inta must not let the split
        // in by another way.
        QTest::newRow("participle of no verb") << "angulinto" << QStringList{} << QStringList{};
        // This is lernejestro without its -o, so the missing ending alone makes the difference.
        QTest::newRow("no ending") << "lernejestr" << QStringList{} << QStringList{};
        QTest::newRow("headword") << "lernejo" << QStringList{} << QStringList{};
        // 909 times 11 letters make 9,999. The repeated word has a split of its own, yet the long
        // one must give nothing.
        QTest::newRow("10,000 letters") << QString("lernejestro").repeated(909) << QStringList{} << QStringList{};
    }

    void parts()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, headwords);
        // The word is passed as a view of these bytes, so they need a name that lives through the
        // loop.
        const QByteArray utf8 = word.toUtf8();
        QStringList actualShown;
        QStringList actualHeadwords;
        for (const WordPart &part : esperantoWordParts(std::string_view(utf8.constData(), std::size_t(utf8.size())),
                                                       *m_headwords)) {
            actualShown << QString::fromStdString(part.shown);
            actualHeadwords << QString::fromStdString(part.headword);
        }
        QCOMPARE(actualShown, shown);
        QCOMPARE(actualHeadwords, headwords);
    }

private:
    // Declared before the index, so that it is destroyed after it: the index refers to the list's
    // lines.
    std::optional<WordList> m_list;
    std::optional<HeadwordIndex> m_headwords;
};

// Runs the tests without a GUI application. The .moc include below is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestEsperantoWord)
#include "tst_esperantoword.moc"
