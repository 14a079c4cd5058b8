/*
 * Checks which lines HeadwordIndex returns for a word, and in what order. Each row is looked up in
 * two indexes made from one text, one over a sorted WordList and one over an UnorderedSearch. Both
 * must give the same lines, so the order cannot depend on the order in which the list hands them
 * out.
 */
#include <dictionary/collation.h>
#include <dictionary/unorderedsearch.h>
#include <dictionary/wordbuilding/headwordindex.h>
#include <dictionary/wordlist.h>

#include <QStringList>
#include <QTest>

#include <string>

using namespace lumarko;

namespace {

// Out of order on purpose, with two lines of one headword in either case.
constexpr std::string_view fixture = "zählen ;nombri\n"
                                     "Zahl ;nombro\n"
                                     "zahlen ;pagi\n"
                                     "Weg ;vojo\n"
                                     "weg ;for\n"
                                     "ein Blitz aus heiterem Himmel ;tondro\n"
                                     "ĉapelo ;Hut\n";

// Copies the lines into strings, so the result stays valid after the index is gone.
QStringList found(const HeadwordIndex &index, const QString &word)
{
    QStringList lines;
    const QByteArray utf8 = word.toUtf8();
    for (const std::string_view line : index.linesOf(std::string_view(utf8.constData(), std::size_t(utf8.size()))))
        lines << QString::fromUtf8(line.data(), qsizetype(line.size()));
    return lines;
}

} // namespace

class TestHeadwordIndex : public QObject
{
    Q_OBJECT

private slots:
    void linesOf_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("lines");
        // Must find neither zählen, which differs by the umlaut, nor Zahl, which is shorter.
        QTest::newRow("accents count") << "zahlen" << QStringList{"zahlen ;pagi"};
        QTest::newRow("umlaut") << "Zählen" << QStringList{"zählen ;nombri"};
        // The text has Weg before weg, while the collation puts weg first. The index over the
        // unordered list therefore has to sort the two lines itself.
        QTest::newRow("case ignored, list order") << "WEG" << QStringList{"weg ;for", "Weg ;vojo"};
        QTest::newRow("Esperanto capital") << "Ĉapelo" << QStringList{"ĉapelo ;Hut"};
        QTest::newRow("several words") << "ein Blitz aus heiterem Himmel"
                                       << QStringList{"ein Blitz aus heiterem Himmel ;tondro"};
        // The look-up is by the whole headword, so the beginning of Zahl finds nothing.
        QTest::newRow("prefix of a headword") << "Zah" << QStringList{};
        QTest::newRow("translation is no headword") << "pagi" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }

    // The ordered list and the one read in file order index alike.
    void linesOf()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, lines);
        const auto collation = Collation::forLocale("de_DE");
        // Both lists are named variables because the indexes below hold views of their lines; only
        // the indexes may be temporaries.
        const WordList ordered = WordList::fromText(fixture, collation);
        const UnorderedSearch unordered = UnorderedSearch::fromText(fixture, collation);
        QCOMPARE(found(HeadwordIndex(ordered), word), lines);
        QCOMPARE(found(HeadwordIndex(unordered), word), lines);
    }
};

QTEST_GUILESS_MAIN(TestHeadwordIndex)
#include "tst_headwordindex.moc"
