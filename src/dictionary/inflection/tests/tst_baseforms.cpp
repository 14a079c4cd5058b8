/*
 * Data-driven QTest cases for the closed-class lookup, the choice of a Hunspell dictionary and the
 * refusal of malformed tables. A test function runs once for every row that its _data slot adds
 * and fetches the row's columns by name. The dictionary rows build two temporary folders from a
 * fixture on disk and judge the choice only by the stems that come back. The malformed tables are
 * given inline to the constructors, and the whole error message is compared.
 */
#include <dictionary/inflection/germanbaseforms.h>
#include <dictionary/inflection/germanclosedclassforms.h>
#include <dictionary/inflection/germanirregularforms.h>
#include <dictionary/inflection/hunspellstemmer.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>

using namespace lumarko;

namespace fs = std::filesystem;

namespace {

// The build defines the macro; the folder must hold de_DE.aff and de_DE.dic, the two names that
// dictionaryChoice() asks for.
fs::path fixtureFolder()
{
    return fs::path(LUMARKO_HUNSPELL_FIXTURE);
}

// QVERIFY returns from this helper alone: a file that cannot be opened marks the running row
// failed, yet the caller goes on.
void writeFile(const QDir &folder, const QString &name, const QByteArray &content)
{
    QFile file(folder.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// An unreadable fixture gives empty content rather than an error; it shows up in the rows that
// expect gehen and then get no stem.
QByteArray fixtureFile(const char *name)
{
    QFile file(QString::fromStdString((fixtureFolder() / name).string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QTest pairs a test slot with the one of the same name plus _data, so the two must be renamed
// together.
class TestBaseForms : public QObject
{
    Q_OBJECT

private slots:
    void closedClassBaseForms_data();
    void closedClassBaseForms();
    void dictionaryChoice_data();
    void dictionaryChoice();
    void malformedTable_data();
    void malformedTable();
};

// The closed-class table is read with letter case ignored, and a form of
// more than one word gives them all, in the table's order.
void TestBaseForms::closedClassBaseForms_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QStringList>("bases");
    QTest::newRow("auxiliary") << QByteArray("habe") << QStringList{"haben"};
    QTest::newRow("the same with a capital, as at the start of a sentence") << QByteArray("Habe") << QStringList{"haben"};
    // Folding ASCII letters alone would leave the Ä as it is and miss hätte.
    QTest::newRow("all capitals with an umlaut") << QByteArray("HÄTTE") << QStringList{"haben"};
    QTest::newRow("possessive that is also a headword") << QByteArray("Seine") << QStringList{"sein"};
    QTest::newRow("possessive before the pronoun") << QByteArray("meiner") << QStringList{"mein", "ich"};
    QTest::newRow("pronoun of two genders") << QByteArray("ihm") << QStringList{"er", "es"};
    QTest::newRow("contraction with a capital umlaut") << QByteArray("Übers") << QStringList{"über"};
    QTest::newRow("no closed-class word") << QByteArray("Haus") << QStringList{};
}

void TestBaseForms::closedClassBaseForms()
{
    QFETCH(QByteArray, typed);
    QFETCH(QStringList, bases);
    QStringList found;
    for (const std::string &base : germanClosedClassBaseForms(typed.toStdString()))
        found << QString::fromStdString(base);
    // Comparing whole lists checks the order too: for meiner, ich before mein would fail.
    QCOMPARE(found, bases);
}

// Folders are searched in their order, each for every name in its order; a
// dictionary counts only with both its files and in UTF-8. The stems say
// which dictionary was taken: the fixture's give "gehen" for "ging".
void TestBaseForms::dictionaryChoice_data()
{
    QTest::addColumn<QStringList>("firstFolder");
    QTest::addColumn<QStringList>("secondFolder");
    QTest::addColumn<QStringList>("stemsOfGing");

    const QStringList fixture{"de_DE.aff", "de_DE.dic"};
    QTest::newRow("no dictionary") << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("affix file without words") << QStringList{"de_DE.aff"} << QStringList{} << QStringList{};
    QTest::newRow("not in UTF-8") << QStringList{"latin1:de_DE.aff", "de_DE.dic"} << QStringList{} << QStringList{};
    // With Hunspell, the empty de_CH dictionary loads but knows no words, so no stems come back
    // although the second folder could give gehen: an earlier folder wins even with the last name
    // in the list.
    QTest::newRow("the first folder's first") << QStringList{"de_CH.aff", "empty:de_CH.dic"} << fixture << QStringList{};
    // Without Hunspell there are no stems at all, which the rows above expect in either build but
    // those below do not.
    if (!HunspellStemmer::isBuiltIn())
        return;
    QTest::newRow("in the first folder") << fixture << QStringList{} << QStringList{"gehen"};
    QTest::newRow("in the second folder") << QStringList{} << fixture << QStringList{"gehen"};
    QTest::newRow("another country's name") << QStringList{"de_AT.aff", "de_AT.dic"} << QStringList{} << QStringList{"gehen"};
}

void TestBaseForms::dictionaryChoice()
{
    QFETCH(QStringList, firstFolder);
    QFETCH(QStringList, secondFolder);
    QFETCH(QStringList, stemsOfGing);

    QTemporaryDir first;
    QTemporaryDir second;
    const auto fill = [](const QTemporaryDir &folder, const QStringList &files) {
        for (const QString &entry : files) {
            // "latin1:de_DE.aff" splits into the kind latin1 and the name de_DE.aff; without a
            // colon the kind is empty and the content stays unchanged.
            const QString kind = entry.section(u':', 0, -2);
            const QString name = entry.section(u':', -1);
            // The content depends on the ending alone, so de_AT.aff is the de_DE fixture under
            // another name.
            QByteArray content = fixtureFile(name.endsWith(u".aff") ? "de_DE.aff" : "de_DE.dic");
            if (kind == u"latin1")
                content.replace("SET UTF-8", "SET ISO8859-1");
            else if (kind == u"empty")
                content = "0\n";
            writeFile(QDir(folder.path()), name, content);
        }
    };
    fill(first, firstFolder);
    fill(second, secondFolder);

    // startLoading() is not called, so stems() reads the dictionary on this thread.
    HunspellStemmer stemmer({first.path().toStdString(), second.path().toStdString()}, {"de_DE", "de_AT", "de_CH"});
    QStringList stems;
    for (const std::string &stem : stemmer.stems("ging"))
        stems << QString::fromStdString(stem);
    QCOMPARE(stems, stemsOfGing);
}

// A table with a line out of its format is refused, naming the line, rather
// than read into wrong forms.
void TestBaseForms::malformedTable_data()
{
    QTest::addColumn<bool>("closedClass");
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("message");
    // Skipped comment lines still count: after "# verbs" the gehen line is number 2.
    QTest::newRow("a line before the first section")
        << false << QByteArray("# verbs\ngehen - ging gegangen\n")
        << "Line 2 of the German forms table: a line before the first section: gehen - ging gegangen";
    QTest::newRow("no such section")
        << false << QByteArray("[verbs]\n[nouns]\n") << "Line 2 of the German forms table: no such section: [nouns]";
    // The sehen line has four fields and is accepted, so the error falls on "gehen - ging", which
    // has three.
    QTest::newRow("a verb without its participle")
        << false << QByteArray("[verbs]\nsehen sieh- sah gesehen\ngehen - ging\n")
        << "Line 3 of the German forms table: wrong number of fields: gehen - ging";
    QTest::newRow("a comparison with a field too many")
        << false << QByteArray("[comparisons]\ngut besser best bestens\n")
        << "Line 2 of the German forms table: wrong number of fields: gut besser best bestens";
    QTest::newRow("closed class: forms apart by spaces")
        << true << QByteArray("# articles\nein eine einen\n")
        << "Line 2 of the German closed-class table: wrong number of fields: ein eine einen";
    QTest::newRow("closed class: a form with a capital, which no lookup would find")
        << true << QByteArray("sie ihnen\nSie Ihnen\n")
        << "Line 2 of the German closed-class table: a form not in small letters: Sie Ihnen";
}

void TestBaseForms::malformedTable()
{
    QFETCH(bool, closedClass);
    QFETCH(QByteArray, table);
    QFETCH(QString, message);
    try {
        if (closedClass)
            GermanClosedClassForms forms(table.toStdString());
        else
            GermanIrregularForms forms(table.toStdString());
        // Reached only when the constructor throws nothing.
        QFAIL("the table was read");
    } catch (const std::invalid_argument &error) {
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

QTEST_APPLESS_MAIN(TestBaseForms)
#include "tst_baseforms.moc"
