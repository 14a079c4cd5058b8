/*
 * Puts the program's argument rules to the test with a table: each row holds the arguments without
 * the program's name and the expected mode, words, share of the arguments for Qt and error text.
 * One test function takes a row, parses it as a string list and then counts it again as a raw
 * argv, so the two readings are held to the same rules. No application object is created, as the
 * rules have to work before there is one.
 */
#include <app/commandline.h>

#include <QByteArrayList>
#include <QTest>

#include <vector>

using namespace lumarko;

namespace {

// The values of the mode column. The test function compares the fetched string with the same
// constants, so a row and its check cannot differ in spelling.
constexpr char window[] = "window";
constexpr char print[] = "print";
constexpr char console[] = "console";

} // namespace

// The rules by which the program reads its arguments, before any application
// object exists: which start opens (or reaches) the window, which one the
// console answers, what the words are, and which arguments Qt gets to see.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
};

void TestCommandLine::rules_data()
{
    // The rows below stream their values in this order. A char literal fits a QString column
    // because QTest stores it as a QString.
    QTest::addColumn<QStringList>("arguments");
    // window, print (the console lookup), or console (help, version, a mistake)
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("searchText");
    // Of the arguments after the program's name: how many Qt sees.
    QTest::addColumn<int>("toolkitArguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("nothing") << QStringList{} << window << "" << 0 << "";
    QTest::newRow("a word") << QStringList{"Haus"} << window << "Haus" << 1 << "";
    QTest::newRow("words joined by single spaces") << QStringList{"ĉi", "tie"} << window << "ĉi tie" << 2 << "";
    // One argument with spaces at its ends and two in the middle: words are joined, but neither
    // trimmed nor simplified.
    QTest::newRow("spaces inside a word kept") << QStringList{" ĉi  tie "} << window << " ĉi  tie " << 1 << "";
    QTest::newRow("two lines kept for the search to cut")
        << QStringList{"Haus\nBaum", "x"} << window << "Haus\nBaum x" << 2 << "";
    QTest::newRow("-p") << QStringList{"-p", "Haus"} << print << "Haus" << 2 << "";
    // The count takes in the program's own options as well as the words, hence 3 here: Qt is given
    // everything that stands before "--".
    QTest::newRow("--print between words") << QStringList{"ĉi", "--print", "tie"} << print << "ĉi tie" << 3 << "";

    // A word that looks like an option needs "--" before it.
    QTest::newRow("an affix is an unknown option") << QStringList{"-ujo"} << console << "" << 1
                                                   << "Unknown option 'ujo'.";
    // The count stops in front of "--" and leaves out the dashes too: 0 here, but 1 two rows down,
    // where a "-p" stands before them.
    QTest::newRow("an affix after --") << QStringList{"--", "-ujo"} << window << "-ujo" << 0 << "";
    QTest::newRow("-p after -- is a word") << QStringList{"--", "-p"} << window << "-p" << 0 << "";
    QTest::newRow("--print, then -p as a word") << QStringList{"-p", "--", "-p"} << print << "-p" << 1 << "";
    QTest::newRow("--help after --") << QStringList{"--", "--help"} << window << "--help" << 0 << "";
    // The first "--" ends the options; a second one is a word like others after it.
    QTest::newRow("-- after --") << QStringList{"--", "--"} << window << "--" << 0 << "";
    // Words from both sides form one text, while the count covers just "Haus".
    QTest::newRow("words before and after --")
        << QStringList{"Haus", "--", "-reverse", "-session", "x"} << window << "Haus -reverse -session x" << 1
        << "";
    QTest::newRow("Qt's options after -- are words")
        << QStringList{"--", "-platform", "offscreen", "-style", "fusion"} << window
        << "-platform offscreen -style fusion" << 0 << "";

    // Qt's own options and their values are Qt's: no words, no mistake.
    QTest::newRow("-platform and its value") << QStringList{"-platform", "offscreen", "Haus"} << window << "Haus"
                                             << 3 << "";
    QTest::newRow("--platform and its value") << QStringList{"--platform", "xcb", "Haus"} << window << "Haus" << 3
                                              << "";
    QTest::newRow("-style=value") << QStringList{"-style=fusion", "Haus"} << window << "Haus" << 2 << "";
    // All seven arguments count for Qt, yet one is a word: "T" and ":1" are values of the options
    // before them and must not end up in the search text.
    QTest::newRow("Qt's flags and ours mixed")
        << QStringList{"-reverse", "-qwindowtitle", "T", "-p", "-display", ":1", "Haus"} << print << "Haus" << 7
        << "";
    QTest::newRow("X11 geometry") << QStringList{"-geometry", "800x600", "Baum"} << window << "Baum" << 3 << "";

    QTest::newRow("--help") << QStringList{"--help"} << console << "" << 1 << "";
    QTest::newRow("-h") << QStringList{"-h"} << console << "" << 1 << "";
    QTest::newRow("--help-all") << QStringList{"--help-all"} << console << "" << 1 << "";
    QTest::newRow("--version") << QStringList{"--version"} << console << "" << 1 << "";
    // The words are still collected when the console answers, so the text is "Haus" and not empty.
    QTest::newRow("-v with words") << QStringList{"Haus", "-v"} << console << "Haus" << 2 << "";
    QTest::newRow("an unknown long option") << QStringList{"--no-such-option", "Haus"} << console << "Haus" << 2
                                            << "Unknown option 'no-such-option'.";
    QTest::newRow("Qt's option without its value") << QStringList{"Haus", "-platform"} << console << "Haus" << 2
                                                   << "Missing value after '-platform'.";
}

void TestCommandLine::rules()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, mode);
    QFETCH(QString, searchText);
    QFETCH(int, toolkitArguments);
    QFETCH(QString, error);

    // The parser gets the name in front, as in argv, and must not take it for a word.
    const QStringList all = QStringList{QStringLiteral("lumarko")} + arguments;
    CommandLine commandLine;
    commandLine.parse(all);
    // Printing is answered on the console too, so this is true for both print and console rows;
    // print() tells the two apart.
    QCOMPARE(commandLine.wantsConsole(), mode != window);
    QCOMPARE(commandLine.print(), mode == print);
    QCOMPARE(commandLine.searchText(), searchText);
    // Holds for this table because no row passes an empty string as its sole word.
    QCOMPARE(commandLine.hasWords(), !searchText.isEmpty());
    QCOMPARE(commandLine.errorText(), error);

    // The byte arrays own the characters that argv points to, so they have to live until the count
    // is done. The pointers are taken in a second loop, after the list has stopped growing.
    QByteArrayList bytes;
    for (const QString &argument : all)
        bytes << argument.toLocal8Bit();
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    // The count includes the program's name, which the column leaves out: "-p Haus" has 2 in the
    // table and 3 here.
    QCOMPARE(CommandLine::toolkitArgumentCount(static_cast<int>(argv.size()), argv.data()), 1 + toolkitArguments);
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
