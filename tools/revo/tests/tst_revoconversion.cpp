// The converter on small articles in ReVo's format: one row per rule of the
// entries it writes.
#include <revoconverter.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace lumarko::revo;

namespace {

// A few of ReVo's entities, declared as its DTD files do it.
const char *const declarations = R"dtd(
<!ENTITY ccirc "&#x0109;">
<!ENTITY ubreve "&#x016d;">
<!ENTITY scirc "&#x015d;">
<!ENTITY leftquot "&#x201e;">
<!ENTITY rightquot "&#x201c;">
<!ENTITY nbsp "&#x00a0;">
<!ENTITY % signoj SYSTEM "../dtd/vokosgn.dtd">
)dtd";

// An article as ReVo stores it, with the root in its head.
QByteArray article(const char *root, const char *body)
{
    return QByteArrayLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE vortaro SYSTEM \"../dtd/vokoxml.dtd\">\n"
                             "<vortaro>\n<art mrk=\"$Id: x.xml,v 1.1 $\">\n<kap><rad>")
           + root + "</rad>/o</kap>\n" + body + "\n</art>\n</vortaro>\n";
}

using Articles = QList<QByteArray>;
using Lines = QStringList;

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run runConverter(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(LUMARKO_REVO), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QStringList skippedLines(const SkipTally &tally)
{
    QStringList lines;
    for (const auto &[reason, count] : tally.counts())
        lines.append(QStringLiteral("%1: %2").arg(reason).arg(count));
    return lines;
}

} // namespace

class TestRevoConversion : public QObject
{
    Q_OBJECT

private slots:
    void conversion_data();
    void conversion();
    void entityDeclarations_data();
    void entityDeclarations();
    void badEntityDeclarations_data();
    void badEntityDeclarations();
    void commandLine();
    void commandLineErrors_data();
    void commandLineErrors();

private:
    // A checkout as ReVo lays it out: revo/*.xml beside dtd/*.dtd.
    void makeCheckout(const QTemporaryDir &folder);
};

void TestRevoConversion::conversion_data()
{
    QTest::addColumn<Articles>("articles");
    QTest::addColumn<Lines>("esperanto");
    QTest::addColumn<Lines>("german");
    QTest::addColumn<QStringList>("skipped");

    QTest::newRow("headwords written out from the root")
        << Articles{article("hund", R"(
<drv mrk="hund.0o"><kap><ofc>*</ofc><tld/>o <fnt><bib>PV</bib></fnt></kap>
  <snc><dif>Besto.</dif></snc><trd lng="de">Hund</trd></drv>
<drv mrk="hund.0ido"><kap><tld/>ido</kap><trd lng="de">Welpe</trd></drv>
<drv mrk="hund.dom0o"><kap>dom<tld/>o</kap><trd lng="de">Haushund</trd></drv>)")}
        << Lines{"domhundo ;Haushund", "hundido ;Welpe", "hundo ;Hund"}
        << Lines{"Haushund ;domhundo", "Hund ;hundo", "Welpe ;hundido"} << QStringList{};

    QTest::newRow("another first letter for the root, as in names")
        << Articles{article("hund", R"(
<drv mrk="hund.GrandaH0o"><kap>Granda <tld lit="H"/>o</kap><trd lng="de">Großer Hund</trd></drv>)")}
        << Lines{"Granda Hundo ;Großer Hund"} << Lines{"Großer Hund ;Granda Hundo"} << QStringList{};

    QTest::newRow("variants are headwords of their own")
        << Articles{article("abrikot", R"(
<drv mrk="abrikot.0ujo"><kap><tld/>ujo, <var><kap><tld/>arbo</kap></var></kap>
  <trd lng="de">Aprikosenbaum</trd></drv>)")}
        << Lines{"abrikotarbo ;Aprikosenbaum", "abrikotujo ;Aprikosenbaum"}
        << Lines{"Aprikosenbaum ;abrikotujo, abrikotarbo"} << QStringList{};

    QTest::newRow("several headwords of the root in one head")
        << Articles{article("ekster", R"(
<drv mrk="ekster.0o"><kap><tld/>o, <tld/>aĵo</kap><trd lng="de">Äußeres</trd></drv>
<drv mrk="ekster.0e"><kap>sen<tld/>e, ĉu</kap><trd lng="de">egal ob</trd></drv>)")}
        << Lines{"eksteraĵo ;Äußeres", "ekstero ;Äußeres", "senekstere, ĉu ;egal ob"}
        << Lines{"egal ob ;senekstere, ĉu", "Äußeres ;ekstero, eksteraĵo"} << QStringList{};

    QTest::newRow("translations in the article's order, each once")
        << Articles{article("hund", R"(
<drv mrk="hund.0o"><kap><tld/>o</kap>
  <snc><trd lng="de">Hund</trd></snc>
  <trdgrp lng="de"><trd>Hund</trd>, <trd>Köter</trd>; <trd>Hund</trd></trdgrp></drv>)")}
        << Lines{"hundo ;Hund, Köter"} << Lines{"Hund ;hundo", "Köter ;hundo"} << QStringList{};

    QTest::newRow("senses numbered, subsenses lettered, general translations first")
        << Articles{article("dom", R"(
<drv mrk="dom.0o"><kap><tld/>o</kap>
  <snc><dif>Konstruaĵo</dif><trdgrp lng="de"><trd>Haus</trd>, <trd>Gebäude</trd></trdgrp></snc>
  <snc><dif>Familio</dif>
    <subsnc><trd lng="de">Dynastie</trd></subsnc>
    <subsnc><trd lng="de">Sippe</trd></subsnc></snc>
  <snc><dif>Sen germana traduko</dif></snc>
  <trd lng="de">Heim</trd></drv>)")}
        << Lines{"domo ;Heim; 1. Haus, Gebäude 2. a) Dynastie b) Sippe"}
        << Lines{"Dynastie ;domo", "Gebäude ;domo", "Haus ;domo", "Heim ;domo", "Sippe ;domo"} << QStringList{};

    QTest::newRow("a sense alone with German takes no number")
        << Articles{article("abism", R"(
<drv mrk="abism.0o"><kap><tld/>o</kap>
  <snc><trd lng="de">Tiefe</trd></snc><snc><trd lng="en">chasm</trd></snc>
  <trd lng="de">Abgrund</trd></drv>)")}
        << Lines{"abismo ;Abgrund, Tiefe"} << Lines{"Abgrund ;abismo", "Tiefe ;abismo"} << QStringList{};

    QTest::newRow("register marks as German labels")
        << Articles{article("abdik", R"(
<drv mrk="abdik.0i"><kap><tld/>i</kap>
  <snc><trd lng="de">abdanken</trd></snc>
  <snc><uzo tip="stl">ARK</uzo><uzo tip="fak">POL</uzo><uzo tip="klr">(iu)</uzo>
    <trdgrp lng="de"><trd>zurücktreten</trd>, <trd>abdanken</trd></trdgrp></snc></drv>
<drv mrk="abdik.0o"><kap><tld/>o</kap><uzo tip="stl">RAR</uzo><uzo tip="stl">FIG</uzo>
  <trd lng="de">Abdankung</trd></drv>)")}
        << Lines{"abdiki ;1. abdanken 2. (veraltet) zurücktreten", "abdiko ;(selten, übertragen) Abdankung"}
        << Lines{"abdanken ;abdiki", "Abdankung ;(selten, übertragen) abdiko", "zurücktreten ;(veraltet) abdiki"}
        << QStringList{};

    QTest::newRow("clarifications on the translation side only")
        << Articles{article("gent", R"(
<drv mrk="gent.0o"><kap><tld/>o</kap>
  <trdgrp lng="de"><trd>Sippe<klr> [ark]</klr></trd>, <trd><klr>(großes) </klr><ind>Geschlecht</ind></trd>,
    <trd>Familie <klr>(Biologie)</klr></trd></trdgrp></drv>
<drv mrk="gent.0i"><kap><tld/>i</kap><trd lng="de"><klr>sich </klr>vererben</trd></drv>)")}
        << Lines{"genti ;sich vererben", "gento ;Sippe [ark], (großes) Geschlecht, Familie (Biologie)"}
        << Lines{"Familie ;(Biologie) gento", "Geschlecht ;(großes) gento", "Sippe ;[ark] gento",
                 "vererben ;(sich) genti"}
        << QStringList{};

    QTest::newRow("brackets without <klr> kept off the headword")
        << Articles{article("hist", R"(
<drv mrk="hist.0o"><kap><tld/>o</kap>
  <trdgrp lng="de"><trd>(organisches) Gewebe</trd>, <trd>Humerus [anatomio]</trd>, <trd>Niet(e)</trd>,
    <trd>Quecksilber(II)-chlorid</trd>, <trd>(n,p)-Matrix</trd></trdgrp></drv>)")}
        << Lines{"histo ;(organisches) Gewebe, Humerus [anatomio], Niet(e), Quecksilber(II)-chlorid, (n,p)-Matrix"}
        << Lines{"(n,p)-Matrix ;histo", "Gewebe ;(organisches) histo", "Humerus ;[anatomio] histo", "Niet ;histo",
                 "Quecksilber(II)-chlorid ;histo"}
        << QStringList{};

    QTest::newRow("a German noun is listed without its article")
        << Articles{article("bel", R"(
<drv mrk="bel.0o"><kap><tld/>o</kap><trdgrp lng="de"><trd>das Schöne</trd>, <trd>die schöne Seite</trd></trdgrp></drv>
<drv mrk="bel.0ulo"><kap><tld/>ulo</kap><trd lng="de">der Schöne <klr>(Mann)</klr></trd></drv>)")}
        << Lines{"belo ;das Schöne, die schöne Seite", "belulo ;der Schöne (Mann)"}
        << Lines{"die schöne Seite ;belo", "Schöne ;(das) belo, (der) (Mann) belulo"} << QStringList{};

    QTest::newRow("phrases marked in examples are headwords")
        << Articles{article("hund", R"(
<drv mrk="hund.0o"><kap><tld/>o</kap>
  <snc><dif>Besto:
    <ekz><ind><tld/>aro</ind> <fnt><bib>X</bib></fnt><trd lng="de">Meute</trd></ekz>
    <ekz><uzo tip="stl">FIG</uzo><ind>vivi kiel <tld/>o</ind> <klr>(mizere)</klr>
      <trd lng="de">ein <ind>Hundeleben</ind> führen</trd></ekz>
    <ekz>bojas <tld/>o<trd lng="de">der Hund bellt</trd></ekz>
    <ekz><ind><tld/>ejo, <tld/>a domo</ind><trd lng="de">Hundehütte</trd></ekz>
    <ekz><ind>ne timu <tld/>on bojantan, timu <tld/>on silentan</ind>
      <trd lng="de">bellende Hunde beißen nicht</trd></ekz>
  </dif></snc></drv>)")}
        << Lines{"hunda domo ;Hundehütte", "hundaro ;Meute", "hundejo ;Hundehütte",
                 "ne timu hundon bojantan, timu hundon silentan ;bellende Hunde beißen nicht",
                 "vivi kiel hundo ;(übertragen) ein Hundeleben führen"}
        << Lines{"bellende Hunde beißen nicht ;ne timu hundon bojantan, timu hundon silentan",
                 "ein Hundeleben führen ;(übertragen) vivi kiel hundo", "Hundehütte ;hundejo, hunda domo",
                 "Meute ;hundaro"}
        << QStringList{"German translation of an example without a marked phrase: 1"};

    QTest::newRow("definitions, pictures, other languages left out")
        << Articles{article("ala&ubreve;d", R"(
<drv mrk="alaud.0edoj"><kap><tld/>edoj</kap>
  <snc><dif>Familio (<trd lng="de">Alaudidae</trd>)</dif>
    <bld lok="x.jpg">Alaŭdo<trd lng="de">Lerche im Flug</trd></bld>
    <trd lng="en">larks</trd><trdgrp lng="fr"><trd>alouettes</trd></trdgrp></snc>
  <trd lng="de">Lerchen</trd></drv>)")}
        << Lines{"alaŭdedoj ;Lerchen"} << Lines{"Lerchen ;alaŭdedoj"}
        << QStringList{"German translation in a definition: 1", "German translation of a picture: 1"};

    QTest::newRow("entities of the DTD resolved")
        << Articles{article("hund", R"(
<drv mrk="hund.cxas0o"><kap>&ccirc;as<tld/>o</kap>
  <trd lng="de">&leftquot;Jagd&rightquot;hund</trd></drv>)")}
        << Lines{"ĉashundo ;„Jagd“hund"} << Lines{"„Jagd“hund ;ĉashundo"} << QStringList{};

    QTest::newRow("an unknown entity drops what holds it")
        << Articles{article("hund", R"(
<drv mrk="hund.0o"><kap><tld/>o</kap>
  <trdgrp lng="de"><trd>Hund</trd>, <trd>K&nenio;ter</trd></trdgrp></drv>
<drv mrk="hund.0ino"><kap><tld/>&nenio;ino</kap><trd lng="de">Hündin</trd></drv>)")}
        << Lines{"hundo ;Hund"} << Lines{"Hund ;hundo"}
        << QStringList{"unknown entity &nenio; in a German translation: 1",
                       "unknown entity &nenio; in an Esperanto headword: 1"};

    QTest::newRow("an article that is not well-formed is left out whole")
        << Articles{article("kat", R"(
<drv mrk="kat.0o"><kap><tld/>o</kap><trd lng="de">Katze</trd></drv>
<drv mrk="kat.0ido"><kap><tld/>ido</kap><trd lng="de">Kätzchen</trd>)"),
                    article("hund", R"(
<drv mrk="hund.0o"><kap><tld/>o</kap><trd lng="de">Hund</trd></drv>)")}
        << Lines{"hundo ;Hund"} << Lines{"Hund ;hundo"}
        << QStringList{"article that is not well-formed XML: 1"};

    QTest::newRow("a semicolon never follows a space")
        << Articles{article("li", R"(
<drv mrk="li.0"><kap><tld/></kap>
  <trdgrp lng="de"><trd>er <klr>[vira persono ; virgenra objekto]</klr></trd>,
    <trd>jener ;</trd></trdgrp></drv>)")}
        << Lines{"li ;er [vira persono; virgenra objekto], jener"}
        << Lines{"er ;[vira persono; virgenra objekto] li", "jener ;li"} << QStringList{};

    QTest::newRow("white space tidied, text in NFC")
        << Articles{article("varm", "<drv mrk=\"varm.0a\"><kap>\n  <tld/>a\n</kap>\n"
                                    "<trdgrp lng=\"de\"><trd>\twarm\n</trd>, <trd>erwa\xcc\x88rmt"
                                    "&nbsp;( sehr )</trd></trdgrp></drv>")}
        << Lines{"varma ;warm, erwärmt (sehr)"} << Lines{"erwärmt ;(sehr) varma", "warm ;varma"} << QStringList{};

    QTest::newRow("affixes keep their hyphens, endings do not get one")
        << Articles{article("ej", R"(<drv mrk="ej.0"><kap>-<tld/></kap><trd lng="de">-ei</trd></drv>)"),
                    article("mal", R"(<drv mrk="mal.0"><kap><tld/>-</kap><trd lng="de">un-</trd></drv>)"),
                    article("o", R"(<drv mrk="o.0"><kap>-<tld/></kap><trd lng="de">Substantivendung</trd></drv>)")}
        << Lines{"-ej- ;-ei", "-o ;Substantivendung", "mal- ;un-"}
        << Lines{"-ei ;-ej-", "Substantivendung ;-o", "un- ;mal-"} << QStringList{};

    QTest::newRow("one headword of several articles on one line")
        << Articles{article("bank", R"(<drv mrk="bank.0o"><kap><tld/>o</kap><trd lng="de">Bank</trd></drv>)"),
                    article("bank", R"(
<drv mrk="bank.0o"><kap><tld/>o</kap><snc><trd lng="de">Sandbank</trd></snc>
  <snc><trd lng="de">Bank</trd></snc></drv>)"),
                    article("benk", R"(<drv mrk="benk.0o"><kap><tld/>o</kap><trd lng="de">Bank</trd></drv>)")}
        << Lines{"banko ;1. Bank 2. Sandbank", "benko ;Bank"} << Lines{"Bank ;banko, benko", "Sandbank ;banko"}
        << QStringList{};

    QTest::newRow("spellings the program finds alike share a line")
        << Articles{article("temp", R"(
<drv mrk="temp.0o"><kap><tld/>o</kap><trd lng="de">Zeit</trd></drv>
<drv mrk="temp.T0o"><kap><tld lit="T"/>o</kap><trd lng="de">Chronos</trd></drv>)"),
                    article("manĝ", R"(
<drv mrk="mangx.0i"><kap><tld/>i</kap><trd lng="de">essen</trd></drv>
<drv mrk="mangx.0o"><kap><tld/>o</kap><trd lng="de">Essen</trd></drv>)"),
                    article("river", R"(
<drv mrk="river.0o"><kap><tld/>o</kap><trdgrp lng="de"><trd>Fluss</trd>, <trd>Fluß</trd></trdgrp></drv>)"),
                    article("ferm", R"(
<drv mrk="ferm.0o"><kap><tld/>o</kap><trd lng="de">Schluß</trd></drv>
<drv mrk="ferm.fin0o"><kap>fin<tld/>o</kap><trd lng="de">Schluss</trd></drv>)")}
        << Lines{"fermo ;Schluß", "finfermo ;Schluss", "manĝi ;essen", "manĝo ;Essen", "rivero ;Fluss, Fluß",
                 "tempo ;Zeit; Tempo: Chronos"}
        << Lines{"Chronos ;Tempo", "essen ;manĝi; Essen: manĝo", "Fluss ;rivero", "Schluss ;finfermo; Schluß: fermo",
                 "Zeit ;tempo"}
        << QStringList{};

    QTest::newRow("German list: plain, first and official words first")
        << Articles{article("epok", R"(
<drv mrk="epok.0o"><kap><ofc>*</ofc><tld/>o</kap><trdgrp lng="de"><trd>Epoche</trd>, <trd>Zeit</trd></trdgrp></drv>)"),
                    article("sezon", R"(
<drv mrk="sezon.0o"><kap><tld/>o</kap><trd lng="de">Zeit <klr>(des Jahres)</klr></trd></drv>)"),
                    article("period", R"(
<drv mrk="period.0o"><kap><tld/>o</kap><uzo tip="stl">RAR</uzo><trd lng="de">Zeit</trd></drv>)"),
                    article("daŭr", R"(
<drv mrk="dauxr.0o"><kap><tld/>o</kap><trd lng="de">Zeit</trd></drv>)"),
                    article("temp", R"(
<drv mrk="temp.0o"><kap><ofc>*</ofc><tld/>o</kap><trd lng="de">Zeit</trd></drv>)")}
        << Lines{"daŭro ;Zeit", "epoko ;Epoche, Zeit", "periodo ;(selten) Zeit", "sezono ;Zeit (des Jahres)",
                 "tempo ;Zeit"}
        << Lines{"Epoche ;epoko", "Zeit ;tempo, daŭro, epoko, (des Jahres) sezono, (selten) periodo"}
        << QStringList{};
}

void TestRevoConversion::conversion()
{
    QFETCH(Articles, articles);
    QFETCH(Lines, esperanto);
    QFETCH(Lines, german);
    QFETCH(QStringList, skipped);

    RevoConverter converter(DtdEntities::fromDeclarations(QString::fromUtf8(declarations)));
    for (qsizetype i = 0; i < articles.size(); ++i)
        converter.addArticle(QStringLiteral("article%1.xml").arg(i), articles.at(i));
    QCOMPARE(converter.esperantoLines(), esperanto);
    QCOMPARE(converter.germanLines(), german);
    QCOMPARE(skippedLines(converter.skipped()), skipped);
}

void TestRevoConversion::entityDeclarations_data()
{
    QTest::addColumn<QString>("declarations");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    QTest::newRow("character references") << "<!ENTITY a \"&#x0108;&#265;\">" << "a" << "Ĉĉ";
    QTest::newRow("an entity declared later") << "<!ENTITY a \"x&b;\">\n<!ENTITY b 'y&#x0177;'>" << "a" << "xyŷ";
    QTest::newRow("the first declaration counts") << "<!ENTITY a \"eins\"><!ENTITY a \"zwei\">" << "a" << "eins";
    QTest::newRow("commented out") << "<!--\n<!ENTITY a \"1\">\n-->" << "a" << QString();
    QTest::newRow("parameter entities are not text") << "<!ENTITY % a \"1\">" << "a" << QString();
    QTest::newRow("predefined entities") << "<!ENTITY a \"a&lt;b&amp;c&gt;\">" << "a" << "a<b&c>";
}

void TestRevoConversion::entityDeclarations()
{
    QFETCH(QString, declarations);
    QFETCH(QString, name);
    QFETCH(QString, value);
    DtdEntities entities = DtdEntities::fromDeclarations(declarations);
    QCOMPARE(entities.value(name), value);
    // Markup in a value reaches the reader as text, never as markup.
    if (!value.isNull()) {
        RevoConverter converter(DtdEntities::fromDeclarations(declarations));
        converter.addArticle(QStringLiteral("x.xml"), article("x", QStringLiteral(
            "<drv mrk=\"x.0o\"><kap><tld/>o</kap><trd lng=\"de\">&%1;</trd></drv>").arg(name).toUtf8()));
        QCOMPARE(converter.esperantoLines(), QStringList{QStringLiteral("xo ;") + value});
    }
}

void TestRevoConversion::badEntityDeclarations_data()
{
    QTest::addColumn<QString>("declarations");
    QTest::addColumn<QString>("message");

    QTest::newRow("undeclared reference") << "<!ENTITY a \"&b;\">" << "entity &a; refers to the undeclared &b;";
    QTest::newRow("reference to itself") << "<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">" << "refers to itself";
}

void TestRevoConversion::badEntityDeclarations()
{
    QFETCH(QString, declarations);
    QFETCH(QString, message);
    try {
        DtdEntities::fromDeclarations(declarations);
        QFAIL("no error");
    } catch (const std::runtime_error &error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(message), error.what());
    }
}

void TestRevoConversion::makeCheckout(const QTemporaryDir &folder)
{
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("checkout/revo")));
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("checkout/dtd")));
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("output")));
    const QString checkout = folder.filePath(QStringLiteral("checkout"));
    QVERIFY(writeFile(checkout + QStringLiteral("/dtd/vokosgn.dtd"), declarations));
    QVERIFY(writeFile(checkout + QStringLiteral("/dtd/vokomll.dtd"), "<!ENTITY Z \"Zamenhof\">"));
    QVERIFY(writeFile(checkout + QStringLiteral("/dtd/vokourl.dtd"), "<!ENTITY Viki \"https://eo.wikipedia.org/wiki\">"));
    // Named so that the file system's order is not the order of the names.
    QVERIFY(writeFile(checkout + QStringLiteral("/revo/zzz.xml"), article("hund", R"(
<drv mrk="hund.0o"><kap><tld/>o</kap><trd lng="de">Köter</trd></drv>)")));
    QVERIFY(writeFile(checkout + QStringLiteral("/revo/hund.xml"), article("hund", R"(
<drv mrk="hund.0o"><kap><tld/>o <fnt><aut>&Z;</aut></fnt></kap><trd lng="de">Hund</trd></drv>
<drv mrk="hund.&ccirc;as0o"><kap>&ccirc;as<tld/>o</kap><trd lng="de">Jagdhund</trd></drv>)")));
    QVERIFY(writeFile(checkout + QStringLiteral("/revo/kat.xml"), article("kat", R"(
<drv mrk="kat.0o"><kap><tld/>o</kap><trd lng="de">Katze</trd>)")));
    QVERIFY(writeFile(checkout + QStringLiteral("/revo/dom.xml"), article("dom", R"(
<drv mrk="dom.0o"><kap><tld/>o</kap><trd lng="en">house</trd></drv>)")));
    QVERIFY(writeFile(checkout + QStringLiteral("/revo/notes.txt"), "not an article"));
}

void TestRevoConversion::commandLine()
{
    QTemporaryDir folder;
    makeCheckout(folder);
    const QString output = folder.filePath(QStringLiteral("output"));
    const Run first = runConverter({folder.filePath(QStringLiteral("checkout")), output});
    QCOMPARE(first.err, QString());
    QCOMPARE(first.exitCode, 0);
    // UTF-8 without a mark, LF after every line; the articles merged in the
    // order of their names.
    const QByteArray esperanto = readFile(output + QStringLiteral("/esperanto.txt"));
    const QByteArray german = readFile(output + QStringLiteral("/deutsch.txt"));
    QCOMPARE(esperanto, QByteArray("hundo ;1. Hund 2. Köter\nĉashundo ;Jagdhund\n"));
    QCOMPARE(german, QByteArray("Hund ;hundo\nJagdhund ;ĉashundo\nKöter ;hundo\n"));
    for (const char *report : {"articles: 4 read, 3 with German, 1 not well-formed",
                               "not well-formed: kat.xml: line ", "deutsch.txt: 3 entries, 3 translations",
                               "esperanto.txt: 2 entries, 3 translations", "left out: 1",
                               "1  article that is not well-formed XML"})
        QVERIFY2(first.out.contains(QString::fromUtf8(report)), qPrintable(first.out));

    // The same input gives the same bytes.
    const Run second = runConverter({folder.filePath(QStringLiteral("checkout/revo")), output,
                                     QStringLiteral("--dtd"), folder.filePath(QStringLiteral("checkout/dtd"))});
    QCOMPARE(second.exitCode, 0);
    QCOMPARE(readFile(output + QStringLiteral("/esperanto.txt")), esperanto);
    QCOMPARE(readFile(output + QStringLiteral("/deutsch.txt")), german);
}

void TestRevoConversion::commandLineErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("no DTD files") << QStringList{"checkout/revo", "output", "--dtd", "checkout"} << 1
                                  << "lumarko-revo: cannot read";
    QTest::newRow("no articles") << QStringList{"nothing", "output", "--dtd", "checkout/dtd"} << 1
                                 << "lumarko-revo: no folder";
    QTest::newRow("no output folder") << QStringList{"checkout", "nothing"} << 1 << "lumarko-revo: no folder";
    QTest::newRow("output folder missing") << QStringList{"checkout"} << 2 << "give the folder of the articles";
}

void TestRevoConversion::commandLineErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir folder;
    makeCheckout(folder);
    for (QString &argument : arguments) {
        if (!argument.startsWith(u'-'))
            argument = folder.filePath(argument);
    }
    const Run run = runConverter(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // Nothing is written when the conversion fails.
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("output/deutsch.txt"))));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("output/esperanto.txt"))));
}

QTEST_GUILESS_MAIN(TestRevoConversion)
#include "tst_revoconversion.moc"
