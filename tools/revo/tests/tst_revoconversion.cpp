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

// An article as ReVo stores it, with the given head.
QByteArray articleWithHead(const QByteArray &head, const char *body)
{
    return QByteArrayLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE vortaro SYSTEM \"../dtd/vokoxml.dtd\">\n"
                             "<vortaro>\n<art mrk=\"$Id: x.xml,v 1.1 $\">\n<kap>")
           + head + "</kap>\n" + body + "\n</art>\n</vortaro>\n";
}

// A root of a variant in the head: one that tildes name by its var
// attribute, or a variant's own word (without a name) that no tilde names.
struct VariantRoot
{
    const char *root;
    const char *name = nullptr;
};

// An article with the root in its head, and the roots of its variants.
QByteArray article(const char *root, const char *body, const QList<VariantRoot> &variants = {})
{
    // Heads built here carry the ending /o after the root. Rows whose word must stand without an
    // ending, such as de or kvazaŭ, call articleWithHead() with a rad element of their own.
    QByteArray head = QByteArrayLiteral("<rad>") + root + "</rad>/o";
    for (const VariantRoot &variant : variants) {
        // A variant is written as a nested kap with its own rad, after a comma. {"acetilkolin",
        // "k"} adds a rad with var="k" around acetilkolin, followed by /o; without a name the var
        // attribute is missing.
        head += QByteArrayLiteral(", <var><kap><ofc>1</ofc> <rad")
                + (variant.name ? QByteArrayLiteral(" var=\"") + variant.name + '"' : QByteArray()) + '>'
                + variant.root + "</rad>/o</kap></var>";
    }
    return articleWithHead(head, body);
}

using Articles = QList<QByteArray>;
using Lines = QStringList;

// Result of one run of the command line program. A Run left at its defaults stands for a program
// that did not start, did not finish in time or crashed: -1 differs from the exit codes 0, 1 and 2
// that the tests expect, so such a run fails its comparison.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the converter as a separate process and waits for its end. LUMARKO_REVO has to be a string
// literal with the program's path, because QStringLiteral accepts nothing else.
Run runConverter(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(LUMARKO_REVO), arguments);
    // waitForFinished() comes first because exitStatus() tells something only about a process that
    // has ended. It returns false after 60 seconds and also when the program could not be started;
    // a crash is caught by the second condition.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    // The report is console text: CRLF line ends on Windows.
    const auto text = [](QByteArray bytes) { return QString::fromUtf8(bytes.replace("\r\n", "\n")); };
    // Both channels are read after the process has ended, so the texts are complete. They are kept
    // apart because commandLine() expects an empty error channel next to a full report.
    return {process.exitCode(), text(process.readAllStandardOutput()), text(process.readAllStandardError())};
}

// Creates the file or replaces its content, and returns false on a short write too. Without the
// Text flag the bytes go out as given, so LF stays LF on Windows and the line numbers in messages
// hold.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Returns a visible marker instead of an empty array on failure, so that a failed comparison tells
// a file that is missing from one that was written empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Turns the tally into one string per reason, in the order counts() yields them, for example
// "German translation in a definition: 1". As plain strings the expected reasons can stand in a
// data row, and a mismatch is printed readably.
QStringList skippedLines(const SkipTally &tally)
{
    QStringList lines;
    for (const auto &[reason, count] : tally.counts())
        lines.append(QStringLiteral("%1: %2").arg(reason).arg(count));
    return lines;
}

} // namespace

// Tests the conversion on two levels: the rows of conversion, supplement and the entity
// declarations call the classes directly, while the command line slots start the built program on
// a small checkout in a temporary folder. Qt Test runs a slot once per row of the slot with the
// same name and the suffix _data, so the two names must stay paired.
class TestRevoConversion : public QObject
{
    Q_OBJECT

private slots:
    void conversion_data();
    void conversion();
    void supplement_data();
    void supplement();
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

// Both expected lists must be in the converter's own order, since conversion() compares them
// element by element. In that order capitals and small letters count alike and accented letters
// come after the plain alphabet: freuen stands before Mehrheit, Äußeres after egal ob and ĝoji
// after plimulto. A line is the headword, a space, a semicolon and the translations.
void TestRevoConversion::conversion_data()
{
    QTest::addColumn<Articles>("articles");
    QTest::addColumn<Lines>("esperanto");
    QTest::addColumn<Lines>("german");
    // The whole tally is compared, so an empty list here asserts that nothing was left out, not
    // merely that the row does not care.
    QTest::addColumn<QStringList>("skipped");

    // The tilde stands for the root hund, so dom, tilde, o gives domhundo. The official mark and
    // the footnote inside the first kap must not reach the headword, and a definition without
    // German leaves no trace in the tally.
    QTest::newRow("headwords written out from the root")
        << Articles{article("hund", R"(
<drv mrk="hund.0o"><kap><ofc>*</ofc><tld/>o <fnt><bib>PV</bib></fnt></kap>
  <snc><dif>Besto.</dif></snc><trd lng="de">Hund</trd></drv>
<drv mrk="hund.0ido"><kap><tld/>ido</kap><trd lng="de">Welpe</trd></drv>
<drv mrk="hund.dom0o"><kap>dom<tld/>o</kap><trd lng="de">Haushund</trd></drv>)")}
        << Lines{"domhundo ;Haushund", "hundido ;Welpe", "hundo ;Hund"}
        << Lines{"Haushund ;domhundo", "Hund ;hundo", "Welpe ;hundido"} << QStringList{};

    // The lit attribute replaces the first letter of the root: with lit="H" hund becomes Hund, and
    // the head gives Granda Hundo.
    QTest::newRow("another first letter for the root, as in names")
        << Articles{article("hund", R"(
<drv mrk="hund.GrandaH0o"><kap>Granda <tld lit="H"/>o</kap><trd lng="de">Großer Hund</trd></drv>)")}
        << Lines{"Granda Hundo ;Großer Hund"} << Lines{"Großer Hund ;Granda Hundo"} << QStringList{};

    // One translation serves the headword and the variant nested in its head. The German line
    // keeps the order of the head, abrikotujo first, although the Esperanto list sorts abrikotarbo
    // before it.
    QTest::newRow("variants are headwords of their own")
        << Articles{article("abrikot", R"(
<drv mrk="abrikot.0ujo"><kap><tld/>ujo, <var><kap><tld/>arbo</kap></var></kap>
  <trd lng="de">Aprikosenbaum</trd></drv>)")}
        << Lines{"abrikotarbo ;Aprikosenbaum", "abrikotujo ;Aprikosenbaum"}
        << Lines{"Aprikosenbaum ;abrikotujo, abrikotarbo"} << QStringList{};

    // In the first article the plain tilde has to give ego, so the endings make egoo and egoismo;
    // taking the nameless variant egoism would give egoismismo. In the second, the tilde with
    // var="k" picks acetilkolin, while the plain one in the same head still gives acetilĥolin.
    QTest::newRow("a tilde names the head's root, never a variant's unless by name")
        << Articles{article("ego", R"(
<drv mrk="ego.0o"><kap><tld/>o</kap><trd lng="de">Ich</trd></drv>
<drv mrk="ego.0ismo"><kap><tld/>ismo</kap><trd lng="de">Egoismus</trd></drv>)",
                            {{"egoism"}, {"egoist"}}),
                    article("acetilĥolin", R"(
<drv mrk="acetilhxolin.0o"><kap><tld/>o, <var><kap><tld var="k"/>o</kap></var></kap>
  <trd lng="de">Acetylcholin</trd></drv>)",
                            {{"acetilkolin", "k"}})}
        << Lines{"acetilkolino ;Acetylcholin", "acetilĥolino ;Acetylcholin", "egoismo ;Egoismus", "egoo ;Ich"}
        << Lines{"Acetylcholin ;acetilĥolino, acetilkolino", "Egoismus ;egoismo", "Ich ;egoo"} << QStringList{};

    // The comma parts the first head into ekstero and eksteraĵo, which both hold the tilde. In the
    // second head ĉu holds none and stays inside the headword, comma included.
    QTest::newRow("several headwords of the root in one head")
        << Articles{article("ekster", R"(
<drv mrk="ekster.0o"><kap><tld/>o, <tld/>aĵo</kap><trd lng="de">Äußeres</trd></drv>
<drv mrk="ekster.0e"><kap>sen<tld/>e, ĉu</kap><trd lng="de">egal ob</trd></drv>)")}
        << Lines{"eksteraĵo ;Äußeres", "ekstero ;Äußeres", "senekstere, ĉu ;egal ob"}
        << Lines{"egal ob ;senekstere, ĉu", "Äußeres ;ekstero, eksteraĵo"} << QStringList{};

    // The source separates its translations by a comma and a semicolon, but within a sense the
    // output joins them by commas. The second Hund is dropped and the first keeps its place.
    QTest::newRow("translations in the article's order, each once in its sense")
        << Articles{article("hund", R"(
<drv mrk="hund.0o"><kap><tld/>o</kap>
  <trdgrp lng="de"><trd>Hund</trd>, <trd>Köter</trd>; <trd>Hund</trd></trdgrp></drv>)")}
        << Lines{"hundo ;Hund, Köter"} << Lines{"Hund ;hundo", "Köter ;hundo"} << QStringList{};

    // Heim stands last in the source but belongs to the whole word, so it comes first and is
    // closed by a semicolon before sense 1. The two subsenses become a) and b) under 2. The third
    // sense has no German and therefore gives no number and no entry in the tally.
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

    // In domo the second sense has only English, so the numbers run 1, 3, 4, and the lost first
    // subsense leaves b) and c). Haus is written once within sense 1 but again in 3 and 4. A lone
    // first sense loses its number (dometo), a lone second one keeps it (domego). In the German
    // list Haus has no label, because an unmarked sense has it too; Dynastie occurs only in the
    // marked sense and gets one.
    QTest::newRow("repeats across senses kept, numbers as the source's")
        << Articles{article("dom", R"(
<drv mrk="dom.0o"><kap><tld/>o</kap>
  <snc><trdgrp lng="de"><trd>Haus</trd>, <trd>Gebäude</trd>, <trd>Haus</trd></trdgrp></snc>
  <snc><trd lng="en">house</trd></snc>
  <snc><uzo tip="stl">ARK</uzo><trdgrp lng="de"><trd>Haus</trd>, <trd>Dynastie</trd></trdgrp></snc>
  <snc><subsnc><trd lng="en">kin</trd></subsnc>
    <subsnc><trd lng="de">Sippe</trd></subsnc><subsnc><trd lng="de">Haus</trd></subsnc></snc></drv>
<drv mrk="dom.0ego"><kap><tld/>ego</kap>
  <snc><trd lng="en">mansion</trd></snc><snc><trd lng="de">Villa</trd></snc>
  <trd lng="de">Palast</trd></drv>
<drv mrk="dom.0eto"><kap><tld/>eto</kap>
  <snc><trd lng="de">Häuschen</trd></snc><snc><trd lng="en">cottage</trd></snc></drv>)")}
        << Lines{"domego ;Palast; 2. Villa", "dometo ;Häuschen",
                 "domo ;1. Haus, Gebäude 3. (veraltet) Haus, Dynastie 4. b) Sippe c) Haus"}
        << Lines{"Dynastie ;(veraltet) domo", "Gebäude ;domo", "Haus ;domo", "Häuschen ;dometo", "Palast ;domego",
                 "Sippe ;domo", "Villa ;domego"}
        << QStringList{};

    // ARK, RAR and FIG turn into veraltet, selten and übertragen, while the subject mark POL and
    // the clarification (iu) leave nothing behind. A mark inside a sense labels that sense; the
    // two marks directly in the derivation label its translation and share one bracket. In the
    // German list abdanken stays unlabelled, since sense 1 gives it without a mark.
    QTest::newRow("register marks as German labels")
        << Articles{article("abdik", R"(
<drv mrk="abdik.0i"><kap><tld/>i</kap>
  <snc><trd lng="de">abdanken</trd></snc>
  <snc><uzo tip="stl">ARK</uzo><uzo tip="fak">POL</uzo><uzo tip="klr">(iu)</uzo>
    <trdgrp lng="de"><trd>zurücktreten</trd>, <trd>abdanken</trd></trdgrp></snc></drv>
<drv mrk="abdik.0o"><kap><tld/>o</kap><uzo tip="stl">RAR</uzo><uzo tip="stl">FIG</uzo>
  <trd lng="de">Abdankung</trd></drv>)")}
        << Lines{"abdiki ;1. abdanken 2. (veraltet) zurücktreten, abdanken", "abdiko ;(selten, übertragen) Abdankung"}
        << Lines{"abdanken ;abdiki", "Abdankung ;(selten, übertragen) abdiko", "zurücktreten ;(veraltet) abdiki"}
        << QStringList{};

    // The Esperanto line keeps a clarification where the source has it. The German line is filed
    // under the bare word and carries the clarification in front of the Esperanto word: square
    // brackets stay square, and the unbracketed sich gets round ones.
    QTest::newRow("clarifications on the translation side only")
        << Articles{article("gent", R"(
<drv mrk="gent.0o"><kap><tld/>o</kap>
  <trdgrp lng="de"><trd>Sippe<klr> [Soziologie]</klr></trd>, <trd><klr>(großes) </klr><ind>Geschlecht</ind></trd>,
    <trd>Familie <klr>(Biologie)</klr></trd></trdgrp></drv>
<drv mrk="gent.0i"><kap><tld/>i</kap><trd lng="de"><klr>sich </klr>vererben</trd></drv>)")}
        << Lines{"genti ;sich vererben", "gento ;Sippe [Soziologie], (großes) Geschlecht, Familie (Biologie)"}
        << Lines{"Familie ;(Biologie) gento", "Geschlecht ;(großes) gento", "Sippe ;[Soziologie] gento",
                 "vererben ;(sich) genti"}
        << QStringList{};

    // What counts is whether the bracket stands apart. After a space, as in (organisches) Gewebe,
    // it is treated like a clarification. Niet(e) is filed under Niet with the bracket gone. In
    // Quecksilber(II)-chlorid and (n,p)-Matrix it is part of the word and stays in the headword.
    QTest::newRow("brackets without <klr> kept off the headword")
        << Articles{article("hist", R"(
<drv mrk="hist.0o"><kap><tld/>o</kap>
  <trdgrp lng="de"><trd>(organisches) Gewebe</trd>, <trd>Humerus [Anatomie]</trd>, <trd>Niet(e)</trd>,
    <trd>Quecksilber(II)-chlorid</trd>, <trd>(n,p)-Matrix</trd></trdgrp></drv>)")}
        << Lines{"histo ;(organisches) Gewebe, Humerus [Anatomie], Niet(e), Quecksilber(II)-chlorid, (n,p)-Matrix"}
        << Lines{"(n,p)-Matrix ;histo", "Gewebe ;(organisches) histo", "Humerus ;[Anatomie] histo", "Niet ;histo",
                 "Quecksilber(II)-chlorid ;histo"}
        << QStringList{};

    // The marked word becomes the German headword and the rest goes into brackets: sich freuen
    // gives (sich). With words on both sides the whole phrase is shown, as in (die Mehrheit
    // verlieren). When only a part of a word is marked, two lines result: Theaterpause itself, and
    // Pause with its capital restored and the compound in brackets. In the examples the ind of the
    // Esperanto phrase makes the headword, the one inside trd the German filing.
    QTest::newRow("a translation filed under the word <ind> marks")
        << Articles{article("ĝoj", R"(
<drv mrk="gxoj.0i"><kap><tld/>i</kap><trd lng="de">sich <ind>freuen</ind></trd></drv>)"),
                    article("gaj", R"(
<drv mrk="gaj.0i"><kap><tld/>i</kap><trd lng="de"><klr>sich </klr>freuen</trd></drv>)"),
                    article("plimult", R"(
<drv mrk="plimult.0o"><kap><tld/>o</kap><trd lng="de">Mehrheit</trd>
  <snc><dif><ekz><ind>absoluta <tld/>o</ind><trd lng="de">absolute <ind>Mehrheit</ind></trd></ekz>
    <ekz><ind>perdi la <tld/>on</ind><trd lng="de">die <ind>Mehrheit</ind> verlieren</trd></ekz></dif></snc></drv>)"),
                    article("interakt", R"(
<drv mrk="interakt.0o"><kap><tld/>o</kap><trd lng="de">Theater<ind>pause</ind></trd></drv>)")}
        << Lines{"absoluta plimulto ;absolute Mehrheit", "gaji ;sich freuen", "interakto ;Theaterpause",
                 "perdi la plimulton ;die Mehrheit verlieren", "plimulto ;Mehrheit", "ĝoji ;sich freuen"}
        << Lines{"freuen ;(sich) ĝoji, (sich) gaji",
                 "Mehrheit ;plimulto, (absolute) absoluta plimulto, (die Mehrheit verlieren) perdi la plimulton",
                 "Pause ;(Theaterpause) interakto", "Theaterpause ;interakto"}
        << QStringList{};

    // The article before a lone noun moves into brackets, so das Schöne and der Schöne meet in one
    // line under Schöne; the further clarification (Mann) follows in a bracket of its own. The
    // longer phrase die schöne Seite keeps its article and is filed as it stands.
    QTest::newRow("a German noun is listed without its article")
        << Articles{article("bel", R"(
<drv mrk="bel.0o"><kap><tld/>o</kap><trdgrp lng="de"><trd>das Schöne</trd>, <trd>die schöne Seite</trd></trdgrp></drv>
<drv mrk="bel.0ulo"><kap><tld/>ulo</kap><trd lng="de">der Schöne <klr>(Mann)</klr></trd></drv>)")}
        << Lines{"belo ;das Schöne, die schöne Seite", "belulo ;der Schöne (Mann)"}
        << Lines{"die schöne Seite ;belo", "Schöne ;(das) belo, (der) (Mann) belulo"} << QStringList{};

    // A phrase marked by ind in an example becomes a headword with that example's translation and
    // register mark; the footnote and the clarification after it are left out. The comma splits
    // hundejo from hunda domo but not the proverb, although its second half holds a tilde as well.
    // The example bojas hundo marks no phrase, so its German has no headword to belong to and is
    // counted.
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
                 "Hundehütte ;hundejo, hunda domo", "Hundeleben ;(übertragen) (ein Hundeleben führen) vivi kiel hundo",
                 "Meute ;hundaro"}
        << QStringList{"German translation of an example without a marked phrase: 1"};

    // German inside a definition or a picture is dropped and counted, each under its own reason,
    // whereas English and French are passed over without a count. The root holds an entity too, so
    // the headword shows that it is resolved before the tilde is filled in.
    QTest::newRow("definitions, pictures, other languages left out")
        << Articles{article("ala&ubreve;d", R"(
<drv mrk="alaud.0edoj"><kap><tld/>edoj</kap>
  <snc><dif>Familio (<trd lng="de">Alaudidae</trd>)</dif>
    <bld lok="x.jpg">Alaŭdo<trd lng="de">Lerche im Flug</trd></bld>
    <trd lng="en">larks</trd><trdgrp lng="fr"><trd>alouettes</trd></trdgrp></snc>
  <trd lng="de">Lerchen</trd></drv>)")}
        << Lines{"alaŭdedoj ;Lerchen"} << Lines{"Lerchen ;alaŭdedoj"}
        << QStringList{"German translation in a definition: 1", "German translation of a picture: 1"};

    // The DOCTYPE only names a path; no DTD file exists in this test. The values come from the
    // DtdEntities object handed to the constructor, for the headword and the translation alike.
    QTest::newRow("entities of the DTD resolved")
        << Articles{article("hund", R"(
<drv mrk="hund.cxas0o"><kap>&ccirc;as<tld/>o</kap>
  <trd lng="de">&leftquot;Jagd&rightquot;hund</trd></drv>)")}
        << Lines{"ĉashundo ;„Jagd“hund"} << Lines{"„Jagd“hund ;ĉashundo"} << QStringList{};

    // The loss is kept as small as possible: in the translation only the one trd goes and Hund
    // beside it stays, but a headword that cannot be read takes its whole derivation with it, here
    // Hündin. The two cases have separate reasons in the tally.
    QTest::newRow("an unknown entity drops what holds it")
        << Articles{article("hund", R"(
<drv mrk="hund.0o"><kap><tld/>o</kap>
  <trdgrp lng="de"><trd>Hund</trd>, <trd>K&nenio;ter</trd></trdgrp></drv>
<drv mrk="hund.0ino"><kap><tld/>&nenio;ino</kap><trd lng="de">Hündin</trd></drv>)")}
        << Lines{"hundo ;Hund"} << Lines{"Hund ;hundo"}
        << QStringList{"unknown entity &nenio; in a German translation: 1",
                       "unknown entity &nenio; in an Esperanto headword: 1"};

    // The first derivation is complete and the missing end tag comes later, yet Katze must not
    // appear: nothing of an article is merged before all of it has been parsed. The article after
    // it converts as usual.
    QTest::newRow("an article that is not well-formed is left out whole")
        << Articles{article("kat", R"(
<drv mrk="kat.0o"><kap><tld/>o</kap><trd lng="de">Katze</trd></drv>
<drv mrk="kat.0ido"><kap><tld/>ido</kap><trd lng="de">Kätzchen</trd>)"),
                    article("hund", R"(
<drv mrk="hund.0o"><kap><tld/>o</kap><trd lng="de">Hund</trd></drv>)")}
        << Lines{"hundo ;Hund"} << Lines{"Hund ;hundo"}
        << QStringList{"article that is not well-formed XML: 1"};

    // A space and a semicolon part the headword from its translations, so the same pair inside a
    // translation would read as a second separator. Inside the clarification the space goes; at
    // the end of jener the semicolon goes with it.
    QTest::newRow("a semicolon never follows a space")
        << Articles{article("li", R"(
<drv mrk="li.0"><kap><tld/></kap>
  <trdgrp lng="de"><trd>er <klr>[vira persono ; virgenra objekto]</klr></trd>,
    <trd>jener ;</trd></trdgrp></drv>)")}
        << Lines{"li ;er [vira persono; virgenra objekto], jener"}
        << Lines{"er ;[vira persono; virgenra objekto] li", "jener ;li"} << QStringList{};

    // An ordinary string literal is used because the row needs escapes: tabs, newlines, and the
    // two UTF-8 bytes of the combining diaeresis after a, which must come out as the single letter
    // ä. The no-break space becomes a plain one, and the spaces just inside the brackets vanish.
    QTest::newRow("white space tidied, text in NFC")
        << Articles{article("varm", "<drv mrk=\"varm.0a\"><kap>\n  <tld/>a\n</kap>\n"
                                    "<trdgrp lng=\"de\"><trd>\twarm\n</trd>, <trd>erwa\xcc\x88rmt"
                                    "&nbsp;( sehr )</trd></trdgrp></drv>")}
        << Lines{"varma ;warm, erwärmt (sehr)"} << Lines{"erwärmt ;(sehr) varma", "warm ;varma"} << QStringList{};

    // The heads of ej and o are written alike, a hyphen and a tilde, but the suffix gains a
    // closing hyphen, -ej-, while the ending stays -o. The German side keeps the hyphens of the
    // source.
    QTest::newRow("affixes keep their hyphens, endings do not get one")
        << Articles{article("ej", R"(<drv mrk="ej.0"><kap>-<tld/></kap><trd lng="de">-ei</trd></drv>)"),
                    article("mal", R"(<drv mrk="mal.0"><kap><tld/>-</kap><trd lng="de">un-</trd></drv>)"),
                    article("o", R"(<drv mrk="o.0"><kap>-<tld/></kap><trd lng="de">Substantivendung</trd></drv>)")}
        << Lines{"-ej- ;-ei", "-o ;Substantivendung", "mal- ;un-"}
        << Lines{"-ei ;-ej-", "Substantivendung ;-o", "un- ;mal-"} << QStringList{};

    // Romano comes from two different roots: Roman numerals part the homographs and the usual
    // numbers count the senses within I. Römer, met in two articles, is written once. Offener
    // Brief and offener Brief merge; the Esperanto line keeps the first spelling met, the German
    // headword the small letter. The phrase pripensi adds its German to the derivation of the same
    // spelling without numerals.
    QTest::newRow("homographs apart from senses, a word written twice once")
        << Articles{article("rom", R"(<drv mrk="rom.0ano"><kap><tld/>ano</kap><trd lng="de">Römer</trd></drv>)"),
                    article("roman", R"(
<drv mrk="roman.0o"><kap><tld/>o</kap><snc><trd lng="de">Roman</trd></snc>
  <snc><trd lng="de">Romanze</trd></snc></drv>)"),
                    article("rom", R"(<drv mrk="rom.0ano"><kap><tld/>ano</kap><trd lng="de">Römer</trd></drv>)"),
                    article("publik", R"(<drv mrk="publik.0a"><kap><tld/>a</kap><snc><dif>
  <ekz><ind><tld/>a letero</ind><trd lng="de">Offener Brief</trd></ekz></dif></snc></drv>)"),
                    article("leter", R"(<drv mrk="leter.0o"><kap><tld/>o</kap><snc><dif>
  <ekz><ind>publika <tld/>o</ind><trd lng="de">offener Brief</trd></ekz></dif></snc></drv>)"),
                    article("pens", R"(<drv mrk="pens.pri0i"><kap>pri<tld/>i</kap><trd lng="de">überlegen</trd></drv>)"),
                    article("pri", R"(<drv mrk="pri.0"><kap><tld/></kap><snc><dif>
  <ekz><ind><tld/>pensi</ind><trd lng="de">bedenken</trd></ekz></dif></snc></drv>)")}
        << Lines{"pripensi ;überlegen, bedenken", "publika letero ;Offener Brief", "romano ;I. 1. Roman 2. Romanze II. Römer"}
        << Lines{"bedenken ;pripensi", "offener Brief ;publika letero", "Roman ;romano", "Romanze ;romano",
                 "Römer ;romano", "überlegen ;pripensi"}
        << QStringList{};

    // When spellings differ only in capitals, the line is named by one of them and the other
    // follows after a semicolon with its own words, as in Tempo: Chronos. Fluss and Fluß both stay
    // in the Esperanto line, but the German list has one headword with ss and names rivero once.
    QTest::newRow("spellings the program finds alike share a line, ß and ss one list")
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
        << Lines{"Chronos ;Tempo", "essen ;manĝi; Essen: manĝo", "Fluss ;rivero", "Schluss ;fermo, finfermo",
                 "Zeit ;tempo"}
        << QStringList{};

    // The articles are given in another order than the expected one, so the result cannot come
    // from the order of reading. Periodo is last because of its mark RAR. Epoko stands behind
    // daŭro although it is official: Zeit is only its second translation.
    QTest::newRow("German list: register-marked words last")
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

    // Here the clarification holds a piece of the word. A hyphen or (haare) is attached directly,
    // and the list (körper, fläche) after Dreh- gives two words. (Gelenk-)kapsel stays so in the
    // Esperanto line but is filed under Kapsel, where no bracket shows because plain Kapsel is
    // given as well; Pfeiler has no plain twin and keeps (Brücken-).
    QTest::newRow("a clarification that completes a word joins it")
        << Articles{article("ul", R"(<drv mrk="ul.0"><kap>-<tld/></kap><trd lng="de"><klr>-</klr>er</trd></drv>)"),
                    article("tag", R"(
<drv mrk="tag.0a"><kap><tld/>a</kap><trdgrp lng="de"><trd>Tages<klr>-</klr></trd>, <trd>täglich</trd></trdgrp></drv>)"),
                    article("lip", R"(
<drv mrk="lip.0haroj"><kap><tld/>haroj</kap><trd lng="de">Bart<klr>(haare)</klr></trd></drv>)"),
                    article("rivolu", R"(
<drv mrk="rivolu.0a"><kap><tld/>a</kap><trd lng="de">Dreh-<klr tip="amb">(körper, fläche)</klr></trd></drv>)"),
                    article("kapsul", R"(
<drv mrk="kapsul.0o"><kap><tld/>o</kap><trdgrp lng="de"><trd>Kapsel</trd>, <trd><klr>(Gelenk-)</klr>kapsel</trd>,
  <trd><klr>(Brücken-)</klr>Pfeiler</trd></trdgrp></drv>)")}
        << Lines{"-ul- ;-er", "kapsulo ;Kapsel, (Gelenk-)kapsel, (Brücken-)Pfeiler", "lipharoj ;Barthaare",
                 "rivolua ;Drehkörper, Drehfläche", "taga ;Tages-, täglich"}
        << Lines{"-er ;-ul-", "Barthaare ;lipharoj", "Drehfläche ;rivolua", "Drehkörper ;rivolua", "Kapsel ;kapsulo",
                 "Pfeiler ;(Brücken-) kapsulo", "Tages- ;taga", "täglich ;taga"}
        << QStringList{};

    // Known notes such as spec, ark, poez and sudgermane become labels and move in front of the
    // word, whichever brackets they had, and two notes in one bracket stay together. (homo) is
    // translated but keeps its place as a clarification, and the note ajla bulbo is dropped. The
    // mark EVI stands inside the variant, so it labels vatto and not vato.
    QTest::newRow("Esperanto notes as German labels, variants with their own")
        << Articles{article("gent", R"(
<drv mrk="gent.0o"><kap><tld/>o</kap>
  <trdgrp lng="de"><trd>Geschlecht [spec]</trd>, <trd>Sippe<klr> [ark]</klr></trd>, <trd>Ross <klr>(sudgermane)</klr></trd>,
    <trd><klr>[ajla bulbo] </klr>Knoblauchzwiebel</trd>, <trd>Humerus (homo)</trd>, <trd>Aar [ark, poez]</trd></trdgrp></drv>)"),
                    article("vat", R"(
<drv mrk="vat.0o"><kap><tld/>o, <var><kap>vatto</kap> <uzo tip="stl">EVI</uzo></var></kap>
  <trd lng="de">Watt</trd></drv>)")}
        << Lines{"gento ;(fachsprachlich) Geschlecht, (veraltet) Sippe, (süddeutsch) Ross, Knoblauchzwiebel, Humerus (Mensch), "
                 "(veraltet, poetisch) Aar",
                 "vato ;Watt", "vatto ;(zu vermeiden) Watt"}
        << Lines{"Aar ;(veraltet, poetisch) gento", "Geschlecht ;(fachsprachlich) gento", "Humerus ;(Mensch) gento",
                 "Knoblauchzwiebel ;gento", "Ross ;(süddeutsch) gento", "Sippe ;(veraltet) gento", "Watt ;vato, (zu vermeiden) vatto"}
        << QStringList{};

    // The named sense has no translation of its own, so the reference yields the general one of
    // its derivation, Alpinismus. The label comes from the referring word, not from the target.
    // The second reference names a mark that no article has: it gives neither a line nor an entry
    // in the tally.
    QTest::newRow("a definition by reference takes the German of the sense it names")
        << Articles{article("alp", R"(
<drv mrk="alp.0ismo"><kap><tld/>ismo</kap><snc mrk="alp.0ismo.SPO"><dif>Sporta grimpado.</dif></snc>
  <trd lng="de">Alpinismus</trd></drv>)"),
                    article("alpinism", R"(
<drv mrk="alpinism.0o"><kap><tld/>o</kap><uzo tip="stl">EVI</uzo>
  <snc><dif><ref tip="dif" cel="alp.0ismo.SPO">Alpismo</ref>.</dif></snc></drv>
<drv mrk="alpinism.0a"><kap><tld/>a</kap><snc><dif><ref tip="dif" cel="nenio.0a">Nenio</ref>.</dif></snc></drv>)")}
        << Lines{"alpinismo ;(zu vermeiden) Alpinismus", "alpismo ;Alpinismus"}
        << Lines{"Alpinismus ;alpismo, (zu vermeiden) alpinismo"} << QStringList{};

    // For kvazaŭ the stray translations become a second homograph of the same word. For de, whose
    // second part gives ab- and ent-, they go to a headword of their own, de-. In the last article
    // the derivation has nothing but a clarification, which is dropped and counted, so -iz- gets
    // its German from the translation directly under the article.
    QTest::newRow("translations outside a derivation belong to the article's word")
        << Articles{articleWithHead("<rad>kvazaŭ</rad>", R"(
<subart><drv mrk="kvazau.0"><kap><tld/></kap><trd lng="de">als ob</trd></drv></subart>
<subart><dif>Adverbo.</dif><trdgrp lng="de"><trd>gleichsam</trd>, <trd>sozusagen</trd></trdgrp></subart>)"),
                    articleWithHead("<ofc>*</ofc> <rad>de</rad>", R"(
<subart><drv mrk="de.0"><kap><tld/></kap><trd lng="de">von</trd></drv></subart>
<subart><dif>Prefikso.</dif><trdgrp lng="de"><trd>ab-</trd>, <trd>ent-</trd></trdgrp></subart>)"),
                    articleWithHead("-<rad>iz</rad>", R"(
<drv mrk="iz.0"><kap>-<tld/></kap><trd lng="de"><klr>(Suffix)</klr></trd></drv>
<trd lng="de">-isier-</trd>)")}
        << Lines{"-iz- ;-isier-", "de ;von", "de- ;ab-, ent-", "kvazaŭ ;I. als ob II. gleichsam, sozusagen"}
        << Lines{"-isier- ;-iz-", "ab- ;de-", "als ob ;kvazaŭ", "ent- ;de-", "gleichsam ;kvazaŭ", "sozusagen ;kvazaŭ",
                 "von ;de"}
        << QStringList{"German translation made of clarifications only: 1"};

    // The counters a) and b) are dropped, as they have no opening bracket and nothing before them.
    // Getreideernte) stays in the Esperanto line as the source has it, while the German line needs
    // a complete bracket and gets (Getreideernte).
    QTest::newRow("translations with unbalanced brackets kept")
        << Articles{article("proksim", R"(
<drv mrk="proksim.0a"><kap><tld/>a</kap>
  <trdgrp lng="de"><trd><klr>a) </klr>unweit</trd>, <trd><klr>b) </klr>bald</trd></trdgrp></drv>
<drv mrk="proksim.0igi"><kap><tld/>igi</kap><trd lng="de">einbringen <klr>Getreideernte)</klr></trd></drv>)")}
        << Lines{"proksima ;unweit, bald", "proksimigi ;einbringen Getreideernte)"}
        << Lines{"bald ;proksima", "einbringen ;(Getreideernte) proksimigi", "unweit ;proksima"} << QStringList{};

    // Words are counted in the definitions, examples and remarks: the <dif>
    // texts below make some common.
    QTest::newRow("German list: a word's main sense before another's later sense")
        << Articles{articleWithHead("<rad>anta&ubreve;</rad>", R"(
<drv mrk="antaux.0"><kap><tld/></kap><snc><trd lng="de">vor</trd></snc><snc><trd lng="de">bevor</trd></snc></drv>)"),
                    articleWithHead("<rad>de</rad>", R"(
<drv mrk="de.0"><kap><tld/></kap><snc><dif>de de de de de de de de</dif><trd lng="de">von</trd></snc>
  <snc><trd lng="de">vor</trd></snc></drv>)"),
                    article("vart", R"(
<drv mrk="vart.0i"><kap><tld/>i</kap><snc><dif>varti varti varti varti</dif></snc>
  <snc><trd lng="de">warten</trd></snc><trd lng="de">hüten</trd></drv>)"),
                    article("atend", R"(
<drv mrk="atend.0i"><kap><tld/>i</kap><snc><trd lng="de">warten</trd></snc><snc><trd lng="de">erwarten</trd></snc></drv>)")}
        << Lines{"antaŭ ;1. vor 2. bevor", "atendi ;1. warten 2. erwarten", "de ;1. von 2. vor", "varti ;hüten; 2. warten"}
        << Lines{"bevor ;antaŭ", "erwarten ;atendi", "hüten ;varti", "von ;de", "vor ;antaŭ, de", "warten ;atendi, varti"}
        << QStringList{};

    // The definitions set the usage: nine times de and al, three times kun, once po. For zu the
    // frequent al comes before po, although zu is only its second translation. For mit the order
    // is not that of bare usage: kun has mit as its only German, while de shares its uses among
    // four German words.
    QTest::newRow("German list: the word most used for the German one first")
        << Articles{articleWithHead("<rad>kun</rad>", R"(
<drv mrk="kun.0"><kap><tld/></kap><dif>kun kun kun</dif><trd lng="de">mit</trd></drv>)"),
                    articleWithHead("<rad>de</rad>", R"(
<drv mrk="de.0"><kap><tld/></kap><dif>de de de de de de de de de</dif>
  <snc><trd lng="de">von</trd></snc><trdgrp lng="de"><trd>mit</trd>, <trd>des</trd>, <trd>der</trd></trdgrp></drv>)"),
                    articleWithHead("<rad>al</rad>", R"(
<drv mrk="al.0"><kap><tld/></kap><dif>al al al al al al al al al</dif>
  <trdgrp lng="de"><trd>an</trd>, <trd>zu</trd></trdgrp></drv>)"),
                    articleWithHead("<rad>po</rad>", R"(
<drv mrk="po.0"><kap><tld/></kap><dif>po</dif><snc><trd lng="de">zu</trd></snc><snc><trd lng="de">je</trd></snc></drv>)")}
        << Lines{"al ;an, zu", "de ;mit, des, der; 1. von", "kun ;mit", "po ;1. zu 2. je"}
        << Lines{"an ;al", "der ;de", "des ;de", "je ;po", "mit ;kun, de", "von ;de", "zu ;al, po"} << QStringList{};

    // Neither article has a definition, example or remark, so counted words cannot decide the
    // order. Lando has the official mark and is the plain word of its root; kamparo is a
    // derivation without a mark.
    QTest::newRow("German list: official words and the root's own words weigh more")
        << Articles{article("land", R"(
<drv mrk="land.0o"><kap><ofc>*</ofc><tld/>o</kap><snc><trd lng="de">Land</trd></snc>
  <snc><trd lng="de">Staat</trd></snc></drv>)"),
                    article("kamp", R"(
<drv mrk="kamp.0aro"><kap><tld/>aro</kap><trd lng="de">Land</trd></drv>)")}
        << Lines{"kamparo ;Land", "lando ;1. Land 2. Staat"} << Lines{"Land ;lando, kamparo", "Staat ;lando"}
        << QStringList{};

    // The lower weight does not bar a clarified word from the first place: kiel, used seven times,
    // still precedes kiamaniere, whereas tangi, without such uses, falls behind kapjesi. Miksiĝi
    // is used four times in its definition and must nevertheless follow miksi because of sich.
    QTest::newRow("German list: a clarified translation weighs a quarter, a reflexive verb comes after the verb")
        << Articles{articleWithHead("<rad>kiel</rad>", R"(
<drv mrk="kiel.0"><kap><tld/></kap><dif>kiel kiel kiel kiel kiel kiel kiel</dif>
  <trd lng="de">wie <klr>(Art und Weise)</klr></trd></drv>)"),
                    article("manier", R"(
<drv mrk="manier.kia0e"><kap>kia<tld/>e</kap><trdgrp lng="de"><trd>wie</trd>, <trd>in welcher Weise</trd></trdgrp></drv>)"),
                    article("tang", R"(<drv mrk="tang.0i"><kap><tld/>i</kap><trd lng="de">nicken <klr>(Schiff)</klr></trd></drv>)"),
                    article("jes", R"(<drv mrk="jes.kap0i"><kap>kap<tld/>i</kap><trd lng="de">nicken</trd></drv>)"),
                    article("miks", R"(
<drv mrk="miks.0i"><kap><tld/>i</kap><trd lng="de">vermischen</trd></drv>
<drv mrk="miks.0igxi"><kap><tld/>iĝi</kap><dif>miksiĝi miksiĝi miksiĝi miksiĝi</dif>
  <trd lng="de"><klr>sich </klr>vermischen</trd></drv>)")}
        << Lines{"kapjesi ;nicken", "kiamaniere ;wie, in welcher Weise", "kiel ;wie (Art und Weise)", "miksi ;vermischen",
                 "miksiĝi ;sich vermischen", "tangi ;nicken (Schiff)"}
        << Lines{"in welcher Weise ;kiamaniere", "nicken ;kapjesi, (Schiff) tangi", "vermischen ;miksi, (sich) miksiĝi",
                 "wie ;(Art und Weise) kiel, kiamaniere"}
        << QStringList{};

    // The definition uses rapide twice and rapida not at all, so by usage alone the adverb would
    // be first.
    QTest::newRow("German list: the adjective before its adverb")
        << Articles{article("rapid", R"(
<drv mrk="rapid.0a"><kap><tld/>a</kap><trd lng="de">schnell</trd></drv>
<drv mrk="rapid.0e"><kap><tld/>e</kap><dif>rapide rapide</dif><trd lng="de">schnell</trd></drv>)")}
        << Lines{"rapida ;schnell", "rapide ;schnell"} << Lines{"schnell ;rapida, rapide"} << QStringList{};

    // The variant named by an entity in its var attribute makes aŭ a second headword of the first
    // article. The other article, read later but with the official mark, still becomes homograph
    // I.
    QTest::newRow("homographs: the commoner word first")
        << Articles{articleWithHead("<rad>aj</rad>, <var><kap><rad var=\"&ubreve;\">a&ubreve;</rad></kap></var>", R"(
<drv mrk="aj.0"><kap><tld/>, <var><kap><tld var="&ubreve;"/></kap></var></kap><trd lng="de">au</trd></drv>)"),
                    articleWithHead("<ofc>*</ofc> <rad>a&ubreve;</rad>", R"(
<drv mrk="au.0"><kap><ofc>*</ofc><tld/></kap><trd lng="de">oder</trd></drv>)")}
        << Lines{"aj ;au", "aŭ ;I. oder II. au"} << Lines{"au ;aj, aŭ", "oder ;aŭ"} << QStringList{};

    // Without folding, Augen and Gottes would be headwords that hold nothing but a phrase; they go
    // to Auge and Gott, with the phrase in brackets before the Esperanto word. Buchen is not
    // folded into Buch: it is a word of its own, so the row also guards against folding too much.
    QTest::newRow("a headword that holds only phrases folded into its base word")
        << Articles{article("okul", R"(
<drv mrk="okul.0o"><kap><tld/>o</kap><trd lng="de">Auge</trd></drv>
<drv mrk="okul.propra0e"><kap>propra<tld/>e</kap><trd lng="de">mit eigenen <ind>Augen</ind></trd></drv>)"),
                    article("di", R"(<drv mrk="di.0o"><kap><tld/>o</kap><trd lng="de">Gott</trd></drv>)"),
                    article("madon", R"(<drv mrk="madon.0o"><kap><tld/>o</kap><trd lng="de">Mutter <ind>Gottes</ind></trd></drv>)"),
                    article("libr", R"(<drv mrk="libr.0o"><kap><tld/>o</kap><trd lng="de">Buch</trd></drv>)"),
                    article("rezerv", R"(
<drv mrk="rezerv.0i"><kap><tld/>i</kap><trd lng="de">einen Platz <ind>buchen</ind></trd></drv>)")}
        << Lines{"dio ;Gott", "libro ;Buch", "madono ;Mutter Gottes", "okulo ;Auge", "propraokule ;mit eigenen Augen",
                 "rezervi ;einen Platz buchen"}
        << Lines{"Auge ;okulo, (mit eigenen Augen) propraokule", "Buch ;libro", "buchen ;(einen Platz buchen) rezervi",
                 "Gott ;dio, (Mutter Gottes) madono"}
        << QStringList{};
}

// Feeds the articles of a row through a converter made for that row alone, so that neither
// homographs nor word counts carry over from another row.
void TestRevoConversion::conversion()
{
    QFETCH(Articles, articles);
    QFETCH(Lines, esperanto);
    QFETCH(Lines, german);
    QFETCH(QStringList, skipped);

    RevoConverter converter(DtdEntities::fromDeclarations(QString::fromUtf8(declarations)));
    // The order of the list is the order of adding, on which the expected lines may depend. The
    // names only serve to identify an article.
    for (qsizetype i = 0; i < articles.size(); ++i)
        converter.addArticle(QStringLiteral("article%1.xml").arg(i), articles.at(i));
    QCOMPARE(converter.esperantoLines(), esperanto);
    QCOMPARE(converter.germanLines(), german);
    // The tally is read last, so that a reason counted while the lists are being built would show
    // up as well.
    QCOMPARE(skippedLines(converter.skipped()), skipped);
}

// An empty error means that the file must load; otherwise the column holds a part of the expected
// message and the two lists are not looked at.
void TestRevoConversion::supplement_data()
{
    QTest::addColumn<QString>("supplement");
    QTest::addColumn<Lines>("esperanto");
    QTest::addColumn<Lines>("german");
    QTest::addColumn<QStringList>("inReVo");
    QTest::addColumn<QString>("error");

    // The comment line and the blank line are passed over. Via is not in the articles and gets an
    // Esperanto line; unu, vi and kiam keep their German unchanged, without ein, du or als. In the
    // German list the supplement's du ;vi comes before the veraltet ci. Eins ;unu is already given
    // by an article and is therefore reported instead of added.
    QTest::newRow("merged first, ReVo's own left as they are")
        << QStringLiteral("# the project's own\nein ;unu\ndu ;vi\n\ndein ;via\neins ;unu\nals ;(zeitlich) kiam\n")
        << Lines{"ci ;(veraltet) du", "kiam ;wann", "unu ;eins", "vi ;Du", "via ;dein"}
        << Lines{"als ;(zeitlich) kiam", "dein ;via", "du ;vi, (veraltet) ci; Du: vi", "ein ;unu", "eins ;unu",
                 "wann ;kiam"}
        << QStringList{"eins ;unu"} << QString();
    // The second line lacks the semicolon, and the message must name the file and count the line
    // from 1.
    QTest::newRow("a line not of the form") << QStringLiteral("ein ;unu\ndu vi\n") << Lines{} << Lines{}
                                            << QStringList{} << QStringLiteral("supplement.txt:2: not of the form");
}

// Adds four small articles first and the supplement after them, so that the file meets words the
// articles already translate and one they do not.
void TestRevoConversion::supplement()
{
    QFETCH(QString, supplement);
    QFETCH(Lines, esperanto);
    QFETCH(Lines, german);
    QFETCH(QStringList, inReVo);
    QFETCH(QString, error);

    RevoConverter converter(DtdEntities::fromDeclarations(QString::fromUtf8(declarations)));
    // std::pair turns each literal into a const char pointer, which gives the four pairs one
    // common type despite their different lengths; the loop over the braced list needs that.
    for (const auto &[root, translation] : {std::pair("ci", "<uzo tip=\"stl\">ARK</uzo><trd lng=\"de\">du</trd>"),
                                            std::pair("vi", "<trd lng=\"de\">Du</trd>"),
                                            std::pair("unu", "<trd lng=\"de\">eins</trd>"),
                                            std::pair("kiam", "<trd lng=\"de\">wann</trd>")}) {
        converter.addArticle(QString::fromUtf8(root) + QStringLiteral(".xml"),
                             articleWithHead(QByteArrayLiteral("<rad>") + root + "</rad>",
                                             QByteArrayLiteral("<drv mrk=\"x.0\"><kap><tld/></kap>") + translation
                                                 + "</drv>"));
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("supplement.txt"));
    QVERIFY(writeFile(path, supplement.toUtf8()));
    try {
        converter.addSupplementFile(path);
        // Reached only when nothing was thrown, so a row that expects an error fails here.
        QVERIFY2(error.isEmpty(), "no error");
    } catch (const std::runtime_error &failure) {
        // The check for an empty text is needed because every message contains the empty string;
        // without it an unexpected error would pass in a row that expects none.
        QVERIFY2(!error.isEmpty() && QString::fromUtf8(failure.what()).contains(error), failure.what());
        // After the expected error the lists are not compared.
        return;
    }
    QCOMPARE(converter.esperantoLines(), esperanto);
    QCOMPARE(converter.germanLines(), german);
    QCOMPARE(converter.supplementInReVo(), inReVo);
    // Fits the row that gets this far: its file has five translations, of which eins ;unu is not
    // counted as added. Another row that loads without error would need its own number, as a
    // column.
    QCOMPARE(converter.supplementTranslations(), 4);
}

// A null value stands for a name that is no declared text entity; entityDeclarations() then leaves
// out the conversion.
void TestRevoConversion::entityDeclarations_data()
{
    QTest::addColumn<QString>("declarations");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    // One reference is hexadecimal and one decimal: 265 is 0x0109, the letter ĉ.
    QTest::newRow("character references") << "<!ENTITY a \"&#x0108;&#265;\">" << "a" << "Ĉĉ";
    // References are resolved against the complete set, not while reading: a is x followed by b,
    // and b is y and ŷ, hence xyŷ. The second declaration also shows that single quotes are
    // accepted.
    QTest::newRow("an entity declared later") << "<!ENTITY a \"x&b;\">\n<!ENTITY b 'y&#x0177;'>" << "a" << "xyŷ";
    // XML itself lets the first declaration of an entity bind and ignores later ones.
    QTest::newRow("the first declaration counts") << "<!ENTITY a \"eins\"><!ENTITY a \"zwei\">" << "a" << "eins";
    QTest::newRow("commented out") << "<!--\n<!ENTITY a \"1\">\n-->" << "a" << QString();
    QTest::newRow("parameter entities are not text") << "<!ENTITY % a \"1\">" << "a" << QString();
    // The value is expected fully decoded, with real angle brackets and a real ampersand. This is
    // the row that gives the markup check in entityDeclarations() its meaning.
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
        // Rows with a null value stop before this point: their entity is unknown, so the
        // translation would be dropped and there would be no line to compare.
        RevoConverter converter(DtdEntities::fromDeclarations(declarations));
        // The entity is the whole translation. For the last row the value a<b&c> must arrive as
        // these six characters; read as markup, the article would not be well-formed and would
        // give no line.
        converter.addArticle(QStringLiteral("x.xml"), article("x", QStringLiteral(
            "<drv mrk=\"x.0o\"><kap><tld/>o</kap><trd lng=\"de\">&%1;</trd></drv>").arg(name).toUtf8()));
        QCOMPARE(converter.esperantoLines(), QStringList{QStringLiteral("xo ;") + value});
    }
}

// Both faults are found when the declarations are read, before any article is seen, so the test
// needs no converter.
void TestRevoConversion::badEntityDeclarations_data()
{
    QTest::addColumn<QString>("declarations");
    QTest::addColumn<QString>("message");

    QTest::newRow("undeclared reference") << "<!ENTITY a \"&b;\">" << "entity &a; refers to the undeclared &b;";
    // The two entities refer to each other. The expected text leaves out the name, so it does not
    // matter at which of the two the circle is noticed.
    QTest::newRow("reference to itself") << "<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">" << "refers to itself";
}

void TestRevoConversion::badEntityDeclarations()
{
    QFETCH(QString, declarations);
    QFETCH(QString, message);
    try {
        DtdEntities::fromDeclarations(declarations);
        // QFAIL records the failure and returns from the slot, so reaching this line means that no
        // error was thrown.
        QFAIL("no error");
    } catch (const std::runtime_error &error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(message), error.what());
    }
}

// Builds the input of the command line tests. The output folder is created here because the
// program does not make it itself: a missing one is among its errors. Changing an article changes
// the lists, counts and line numbers that commandLine() expects.
void TestRevoConversion::makeCheckout(const QTemporaryDir &folder)
{
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("checkout/revo")));
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("checkout/dtd")));
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("output")));
    const QString checkout = folder.filePath(QStringLiteral("checkout"));
    // Holds the character entities; the same text serves the tests that call the classes directly.
    QVERIFY(writeFile(checkout + QStringLiteral("/dtd/vokosgn.dtd"), declarations));
    // Z is used in the footnote of hund.xml, so that article can be read without complaint only if
    // this second file is loaded too.
    QVERIFY(writeFile(checkout + QStringLiteral("/dtd/vokomll.dtd"), "<!ENTITY Z \"Zamenhof\">"));
    QVERIFY(writeFile(checkout + QStringLiteral("/dtd/vokourl.dtd"), "<!ENTITY Viki \"https://eo.wikipedia.org/wiki\">"));
    // Named so that the file system's order is not the order of the names.
    QVERIFY(writeFile(checkout + QStringLiteral("/revo/zzz.xml"), article("hund", R"(
<drv mrk="hund.0o"><kap><tld/>o</kap><trd lng="de">Köter</trd></drv>)")));
    // The entity ccirc also stands in the mrk attribute, so values have to be resolved there as
    // well as in text.
    QVERIFY(writeFile(checkout + QStringLiteral("/revo/hund.xml"), article("hund", R"(
<drv mrk="hund.0o"><kap><tld/>o <fnt><aut>&Z;</aut></fnt></kap><trd lng="de">Hund</trd></drv>
<drv mrk="hund.&ccirc;as0o"><kap>&ccirc;as<tld/>o</kap><trd lng="de">Jagdhund</trd></drv>)")));
    // The end tag of the derivation is missing, which makes this the one article reported as not
    // well-formed.
    QVERIFY(writeFile(checkout + QStringLiteral("/revo/kat.xml"), article("kat", R"(
<drv mrk="kat.0o"><kap><tld/>o</kap><trd lng="de">Katze</trd>)")));
    // A sound article without German: it is read and counted, but gives no line.
    QVERIFY(writeFile(checkout + QStringLiteral("/revo/dom.xml"), article("dom", R"(
<drv mrk="dom.0o"><kap><tld/>o</kap><trd lng="en">house</trd></drv>)")));
    // Source text to report: Spanish pasted as German, a noun in small letters.
    QVERIFY(writeFile(checkout + QStringLiteral("/revo/hundacx.xml"), article("hund", R"(
<drv mrk="hund.0acxo"><kap><tld/>aĉo</kap>
  <trd lng="de">köter</trd>
  <trd lng="es">perro</trd>
  <trd lng="de">perro</trd>
</drv>)")));
    // Not named *.xml, so it must be ignored; read as an article it would raise the count of five
    // in the report.
    QVERIFY(writeFile(checkout + QStringLiteral("/revo/notes.txt"), "not an article"));
    // Lies beside the checkout, not in it, and is passed by its own option.
    QVERIFY(writeFile(folder.filePath(QStringLiteral("supplement.txt")), "Wauwau ;hundo\n"));
}

// Runs the whole program twice on the same input, once with the checkout and once with the folders
// given separately, and compares the written files byte for byte.
void TestRevoConversion::commandLine()
{
    QTemporaryDir folder;
    makeCheckout(folder);
    const QString output = folder.filePath(QStringLiteral("output"));
    const QString supplement = folder.filePath(QStringLiteral("supplement.txt"));
    const Run first = runConverter({folder.filePath(QStringLiteral("checkout")), output, QStringLiteral("--supplement"), supplement});
    // Compared before the exit code, so that a failing run shows its error text and not just a
    // number.
    QCOMPARE(first.err, QString());
    QCOMPARE(first.exitCode, 0);
    // UTF-8 without a mark, LF after every line; the articles merged in the
    // order of their names.
    const QByteArray esperanto = readFile(output + QStringLiteral("/esperanto.txt"));
    const QByteArray german = readFile(output + QStringLiteral("/deutsch.txt"));
    QCOMPARE(esperanto, QByteArray("hundaĉo ;köter, perro\nhundo ;I. Hund II. Köter\nĉashundo ;Jagdhund\n"));
    // Wauwau appears on this side only. The small köter and the capital Köter share a line, which
    // makes six translations in five entries.
    QCOMPARE(german, QByteArray("Hund ;hundo\nJagdhund ;ĉashundo\nköter ;hundaĉo; Köter: hundo\nperro ;hundaĉo\n"
                                "Wauwau ;hundo\n"));
    // Each piece is looked for separately, so the wording around them may change. Four articles
    // count as having German: dom.xml has none, so kat.xml is among the four although it is left
    // out. The suspect köter and perro are reported, yet they stand in the lists above unchanged.
    for (const char *report : {"articles: 5 read, 4 with German, 1 not well-formed",
                               "not well-formed: kat.xml: line ", "deutsch.txt: 5 entries, 6 translations",
                               "esperanto.txt: 3 entries, 5 translations",
                               "supplement: 1 translations added, 0 that ReVo gives itself",
                               "folded into their base word: 0", "left out: 1",
                               "suspect source text: 2\n"
                               "  hundacx.xml:8: German noun in small letters: köter\n"
                               "  hundacx.xml:10: another language's translation marked German: perro\n",
                               "1  article that is not well-formed XML"})
        QVERIFY2(first.out.contains(QString::fromUtf8(report)), qPrintable(first.out));

    // The same input gives the same bytes.
    const Run second = runConverter({folder.filePath(QStringLiteral("checkout/revo")), output,
                                     QStringLiteral("--dtd"), folder.filePath(QStringLiteral("checkout/dtd")),
                                     QStringLiteral("--supplement"), supplement});
    // The second run replaces the files of the first in the same folder, so a failed run must be
    // ruled out before they are compared.
    QCOMPARE(second.exitCode, 0);
    QCOMPARE(readFile(output + QStringLiteral("/esperanto.txt")), esperanto);
    QCOMPARE(readFile(output + QStringLiteral("/deutsch.txt")), german);
}

// Paths are relative to the folder made by makeCheckout(); nothing and nothing.txt do not exist
// there. Exit code 1 means that the conversion could not be done, 2 that the arguments themselves
// are incomplete.
void TestRevoConversion::commandLineErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // The folder exists but holds no DTD files directly, they are one level deeper; hence the
    // message about reading and not about a missing folder.
    QTest::newRow("no DTD files") << QStringList{"checkout/revo", "output", "--dtd", "checkout"} << 1
                                  << "lumarko-revo: cannot read";
    QTest::newRow("no articles") << QStringList{"nothing", "output", "--dtd", "checkout/dtd"} << 1
                                 << "lumarko-revo: no folder";
    QTest::newRow("no output folder") << QStringList{"checkout", "nothing"} << 1 << "lumarko-revo: no folder";
    // Articles, DTD files and output folder are in order here, so this row shows best that the
    // lists are not written before the supplement has been read.
    QTest::newRow("no supplement") << QStringList{"checkout", "output", "--supplement", "nothing.txt"} << 1
                                   << "lumarko-revo: cannot read";
    // With one argument the program answers with a hint on its use, so only a part of that text is
    // matched.
    QTest::newRow("output folder missing") << QStringList{"checkout"} << 2 << "give the folder of the articles";
}

void TestRevoConversion::commandLineErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir folder;
    makeCheckout(folder);
    // Turns the relative names of the row into paths of the temporary folder, which is not known
    // when the rows are made. Arguments that start with a hyphen are options and stay as they are.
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

// Supplies main() with a QCoreApplication, so the tests run without a display. The moc output has
// to be included below because the class with Q_OBJECT is declared in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TestRevoConversion)
#include "tst_revoconversion.moc"
