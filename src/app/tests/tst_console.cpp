/*
 * Runs the built program as a child process without a display and compares its exit code, standard
 * output and standard error with literal text or with what a MainWindow in this process shows. The
 * tests that look up words put a copy of the program and small word lists into a temporary folder,
 * so both sides read the same known entries. Arguments pass through runProgram, the comparison
 * text comes from windowViews, and data functions supply the rows. The folder object has to
 * outlive the runs, since its destructor deletes the program and the lists.
 */
#include <ui/mainwindow.h>

#include <dictionary/collation.h>
#include <dictionary/inflection/hunspellstemmer.h>
#include <lookup/listloader.h>

#include <dictionarysource.h>
#include <programinfo.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <exception>
#include <functional>

using namespace lumarko;

namespace {

// Outcome of one run of the program; a default one means that it did not end normally.
struct Run
{
    // Stays -1 when the program could not be started, crashed or ran too long, which matches
    // neither the 0 nor the 1 that the tests expect.
    int exitCode = -1;
    QString out;
    QString err;
};

// The program as a console tool is started: no display of any kind in its
// environment, so a GUI application object would fail to start.
Run runProgram(const QString &program, const QStringList &arguments,
               const std::function<void(QProcess &)> &prepare = {})
{
    // If the wait below gives up, this object's destructor kills the program, so a hung run does
    // not outlive the test.
    QProcess process;
    // Comes before start, because a redirection of the output takes effect only for a process
    // started afterwards.
    if (prepare)
        prepare(process);
    // Starts from the test's own environment, which may name a display or a platform plugin for
    // the windows opened here; the child must not inherit those.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // False after 60 seconds, and also when the program could not be started at all.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    // Both streams are decoded as UTF-8. Where prepare sent standard output to a file, out is
    // empty.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// What the window shows for text, from the same folder.
QString windowViews(const QString &folder, const QString &text)
{
    // Reads the lists from the folder of the program's copy, so a difference between the two texts
    // cannot come from different entries.
    ListLoader loader(folder.toStdString(), Collation::forUserLocale());
    MainWindow window;
    // QFAIL returns from the lambda only: a list that fails to load marks the test as failed, and
    // the code below still runs.
    window.takeDictionaries([](const std::exception &error) { QFAIL(error.what()); }, loader);
    window.searchNow(text);
    // The wait runs the event loop while the lists are pending. The texts in brackets returned
    // here and below cannot be taken for entries, so the caller's comparison fails and shows the
    // cause.
    if (!QTest::qWaitFor([&window] { return !window.listsPending(); }))
        return QStringLiteral("(lists not loaded)");
    // The views are found by object name, so renaming them in the window breaks this lookup.
    const auto *upper = window.findChild<QPlainTextEdit *>(QStringLiteral("esperantoView"));
    const auto *lower = window.findChild<QPlainTextEdit *>(QStringLiteral("germanView"));
    if (upper == nullptr || lower == nullptr)
        return QStringLiteral("(views not found)");
    // The order in which the program prints: upper view, then lower view, each closed by a line
    // end. A view without text still leaves its empty line.
    return upper->toPlainText() + u'\n' + lower->toPlainText() + u'\n';
}

// Small dictionaries of the test's own, written as the program finds them:
// entries for German and Esperanto words, x-system letters, words with a
// space, a stored "~" and an umlaut.
const QMap<QString, QByteArray> fixture{
    {QStringLiteral("deutsch.txt"),
     "Winter ;vintro\nFinger ;fingro\nhier ;\xC4\x89i tie\nHemd ;\xC4\x89" "emizo\n"
     "\xC3\xA4ndern ;\xC5\x9D" "an\xC4\x9Di\nFr\xC3\xBChling ;printempo\nSchiff ;\xC5\x9Dipo\n"},
    {QStringLiteral("esperanto.txt"),
     "vintro ;Winter\nfingro ;Finger\n\xC4\x89i tie ;hier\n\xC4\x89" "emizo ;Hemd\n"
     "\xC5\x9D" "an\xC4\x9Di ;\xC3\xA4ndern\nprintempo ;Fr\xC3\xBChling\n~o ;Endung\n"}};

// A copy of the program in a folder of its own, with the given dictionaries.
QString programIn(const QTemporaryDir &folder, const QMap<QString, QByteArray> &files)
{
    // A copy is needed because the program looks for its files beside itself; the original's
    // folder could hold other lists.
    const QString copy = folder.filePath(QStringLiteral("lumarko"));
    QFile::copy(QStringLiteral(LUMARKO_PROGRAM), copy);
    // The owner needs the execute permission to start the copy, whatever permissions the original
    // has.
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Each key is a file name and each value its exact bytes. The file is closed at the end of
    // each round, so the content is on its way to disk before the program starts.
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        QFile dictionary(folder.filePath(file.key()));
        if (dictionary.open(QIODevice::WriteOnly))
            dictionary.write(file.value());
    }
    // The path is valid as long as the caller keeps folder.
    return copy;
}

} // namespace

// The slots share no state: those that look up words make a new folder for each row, so a row can
// also be run alone.
class TestConsole : public QObject
{
    Q_OBJECT

private slots:
    void agreesWithTheWindow_data();
    void agreesWithTheWindow();
    void wordsAreJoinedBySpaces();
    void wordsAfterDashes_data();
    void wordsAfterDashes();
    void unwritableOutput_data();
    void unwritableOutput();
    void failedList_data();
    void failedList();
    void inflectedForms_data();
    void inflectedForms();
    void helpAndVersion();
};

// Each row holds the words as separate arguments. The expected text is not stored here but taken
// from the window.
void TestConsole::agreesWithTheWindow_data()
{
    QTest::addColumn<QStringList>("words");

    QTest::newRow("no word: the first entries") << QStringList{};
    QTest::newRow("German word") << QStringList{"Finger"};
    QTest::newRow("Esperanto word") << QStringList{"vintro"};
    QTest::newRow("x-system") << QStringList{"cxemizo"};
    // Capital letters with a capital X must be read as the x-system too.
    QTest::newRow("x-system capital") << QStringList{"SXANGXI"};
    QTest::newRow("letters of their own") << QStringList{"ŝanĝi"};
    // Two arguments for one entry, "ĉi tie", which the program has to join.
    QTest::newRow("two words") << QStringList{"ĉi", "tie"};
    QTest::newRow("star") << QStringList{"*"};
    QTest::newRow("after every line") << QStringList{"zzzzzz"};
    QTest::newRow("umlaut") << QStringList{"Frühling"};
}

// Compares the exit code and standard error first, so a run that failed is reported as such and
// not as a difference in the entries.
void TestConsole::agreesWithTheWindow()
{
    QFETCH(QStringList, words);
    QTemporaryDir folder;
    const QString program = programIn(folder, fixture);
    const Run run = runProgram(program, QStringList{"--print"} + words);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    // The window takes one text where the program takes several arguments: {"ĉi", "tie"} becomes
    // "ĉi tie", and an empty list becomes an empty text.
    QCOMPARE(run.out, windowViews(folder.path(), words.join(u' ')));
}

// The same lookup once as one argument and once as two with the option between them, so words have
// to be collected from both sides of an option.
void TestConsole::wordsAreJoinedBySpaces()
{
    QTemporaryDir folder;
    const QString program = programIn(folder, fixture);
    const Run joined = runProgram(program, {"-p", "ĉi tie"});
    const Run separate = runProgram(program, {"ĉi", "--print", "tie"});
    QCOMPARE(joined.exitCode, 0);
    QCOMPARE(separate.out, joined.out);
    // Equal outputs alone would also hold for two empty ones, so the entry itself is checked.
    QVERIFY(joined.out.startsWith(QStringLiteral("ĉi tie = hier\n")));
}

// The column sameAs names one word that must give the same output as the whole argument list.
void TestConsole::wordsAfterDashes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("sameAs");

    // "-p" and Qt's "-reverse" after "--" are words: no entry begins with
    // them, so they show the first entries, as "-" does.
    QTest::newRow("-p as a word") << QStringList{"-p", "--", "-p"} << "-";
    QTest::newRow("Qt's option as a word") << QStringList{"--print", "--", "-reverse"} << "-";
    // A word may contain line breaks, as pasted text does; what follows the first line is not
    // looked up.
    QTest::newRow("two lines: the first") << QStringList{"-p", "Finger\nvintro"} << "Finger";
    // The carriage return must not disturb the lookup either: "vintro\r\nFinger" has to give the
    // output of "vintro".
    QTest::newRow("CR LF lines") << QStringList{"-p", "--", "vintro\r\nFinger"} << "vintro";
}

// Checks the output against a second run with the plain word and against the window, so the
// console and the window must agree on how the text is cut.
void TestConsole::wordsAfterDashes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, sameAs);
    QTemporaryDir folder;
    const QString program = programIn(folder, fixture);
    const Run run = runProgram(program, arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, runProgram(program, {"--print", sameAs}).out);
    QCOMPARE(run.out, windowViews(QFileInfo(program).absolutePath(), sameAs));
}

// The value "closed" is a keyword of the test below; another value is the path that standard
// output is sent to. The reasons are the system's own texts for the two errors.
void TestConsole::unwritableOutput_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("reason");

    QTest::newRow("standard output closed") << "closed" << "Bad file descriptor";
    QTest::newRow("a full disk") << "/dev/full" << "No space left on device";
}

// A script must never take an output that was lost for a word without entries.
void TestConsole::unwritableOutput()
{
    QFETCH(QString, output);
    QFETCH(QString, reason);
    QStringList arguments{"--print", "vintro"};
    QTemporaryDir folder;
    QString program = programIn(folder, fixture);
    if (output == u"closed") {
        // The shell takes the argument after the script as $0 and the rest as "$@", here the
        // program and then "--print vintro". It closes standard output and is replaced by the
        // program through exec, so the exit code and the error text are the program's own. The
        // path has to be put into the arguments before program is overwritten.
        arguments = QStringList{"-c", R"(exec "$0" "$@" >&-)", program} + arguments;
        program = QStringLiteral("/bin/sh");
    }
    // A closed output is already handled by the shell, so only a path is set here.
    const Run run = runProgram(program, arguments, [&](QProcess &process) {
        if (output != u"closed")
            process.setStandardOutputFile(output);
    });
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("Unable to write to standard output: %1\n").arg(reason));
}

// In expectedOut the first line belongs to the Esperanto list and the second to the German one; a
// list that failed leaves its line empty.
void TestConsole::failedList_data()
{
    QTest::addColumn<bool>("withDeutsch");
    QTest::addColumn<bool>("withEsperanto");
    QTest::addColumn<QString>("expectedOut");
    QTest::addColumn<QStringList>("namedInErrors");

    QTest::newRow("German list missing") << false << true << "domo = Haus\n\n" << QStringList{"deutsch.txt"};
    QTest::newRow("Esperanto list missing") << true << false << "\nHaus = domo\n" << QStringList{"esperanto.txt"};
    QTest::newRow("both missing") << false << false << "\n\n" << QStringList{"deutsch.txt", "esperanto.txt"};
}

void TestConsole::failedList()
{
    QFETCH(bool, withDeutsch);
    QFETCH(bool, withEsperanto);
    QFETCH(QString, expectedOut);
    QFETCH(QStringList, namedInErrors);
    QTemporaryDir folder;
    QMap<QString, QByteArray> files;
    if (withDeutsch)
        files.insert(QStringLiteral("deutsch.txt"), "Haus ;domo\nBaum ;arbo\n");
    if (withEsperanto)
        files.insert(QStringLiteral("esperanto.txt"), "domo ;Haus\n");

    const Run run = runProgram(programIn(folder, files), {"--print", "Haus"});
    // One failed list is enough for exit code 1, even though the entry of the other list is still
    // printed.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, expectedOut);
    // One line per failed list, naming its file, German first as it is loaded.
    const QStringList errorLines = run.err.split(u'\n', Qt::SkipEmptyParts);
    // Ends the test on a different count, so the loop below cannot read past the end of
    // namedInErrors.
    QCOMPARE(errorLines.size(), namedInErrors.size());
    for (qsizetype i = 0; i < errorLines.size(); ++i)
        QVERIFY2(errorLines[i].contains(namedInErrors[i]), qPrintable(errorLines[i]));
}

// The first expected line comes from the Esperanto list, the second from the German one. A list
// without a match shows the entry where the typed text would sort, or its last one: "ging" falls
// between domo and hundo and gives hundo, while "mangxis" comes after every German word and gives
// Hund.
void TestConsole::inflectedForms_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expectedOut");

    // Häuserblock begins with the typed text, yet the base form Haus has to win.
    QTest::newRow("German plural") << "Häuser" << "hundo = Hund\nHaus = domo\n";
    QTest::newRow("Esperanto plural accusative") << "hundojn" << "hundo = Hund\nHund = hundo\n";
    // The list has manĝi and manĝo; the verb ending must lead to the verb.
    QTest::newRow("x-system past") << "mangxis" << "manĝi = essen\nHund = hundo\n";
    QTest::newRow("German irregular past") << "ging" << "hundo = Hund\ngehen = iri\n";
    QTest::newRow("Esperanto prefix and ending") << "ekmanĝis" << "manĝi = essen\ngehen = iri\n";
    // Without Hunspell in the build nothing would connect Bauten with Bau, so the row is left out.
    if (HunspellStemmer::isBuiltIn())
        QTest::newRow("Hunspell beside the program") << "Bauten" << "domo = Haus\nBau = konstruaĵo\n";
    // The word looks like a form with "ge-" and "-t", but it is an entry itself and must be shown
    // unchanged.
    QTest::newRow("inflected-looking headword") << "Gewalt" << "hundo = Hund\nGewalt = perforto\n";
    // One letter more than in the first row: "Häuserb" is no form of Haus, and the entry that
    // begins with it is shown.
    QTest::newRow("prefix of a longer word") << "Häuserb" << "hundo = Hund\nHäuserblock = domobloko\n";
    // The parts come first, with the linking "e" among them, then the entry of each part that has
    // one, separated by bars.
    QTest::newRow("German compound: its parts on one line")
        << "Hundehaus" << "hundo = Hund\nHundehaus: Hund + e + Haus | Hund = hundo | Haus = domo\n";
    QTest::newRow("Esperanto compound: its parts on one line")
        << "hundodomo" << "hundodomo: hundo + domo | hundo = Hund | domo = Haus\nHund = hundo\n";
}

// The program's own folder is searched first for a Hunspell dictionary, so
// the one put beside the copy is the one it takes, whatever the system has.
void TestConsole::inflectedForms()
{
    QFETCH(QString, typed);
    QFETCH(QString, expectedOut);
    QTemporaryDir folder;
    // The .aff file has no rules and only sets the encoding. In the .dic file the first line is
    // the number of words, and "st:Bau" gives Bau as the stem of Bauten, so that row depends on
    // this line alone.
    const QMap<QString, QByteArray> files{
        {QStringLiteral("deutsch.txt"),
         "Bau ;konstrua\xC4\xB5o\nHaus ;domo\nH\xC3\xA4userblock ;domobloko\ngehen ;iri\nGewalt ;perforto\n"
         "Hund ;hundo\n"},
        {QStringLiteral("esperanto.txt"),
         "domo ;Haus\nhundo ;Hund\nhundorimeno ;Hundeleine\nman\xC4\x9Di ;essen\nman\xC4\x9Do ;Mahlzeit\n"},
        {QStringLiteral("de_DE.aff"), "SET UTF-8\n"},
        {QStringLiteral("de_DE.dic"), "1\nBauten st:Bau\n"}};

    const Run run = runProgram(programIn(folder, files), {"--print", typed});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, expectedOut);
}

// Looks up no words, so the built program is run where it is, without a copy or lists.
void TestConsole::helpAndVersion()
{
    const QString program = QStringLiteral(LUMARKO_PROGRAM);
    const Run help = runProgram(program, {"--help"});
    QCOMPARE(help.exitCode, 0);
    // Fragments rather than the whole text, so the wording around them may change; a failure names
    // the missing fragment.
    for (const char *part : {"--print", "cx gx hx jx sx ux", "Ctrl and -", "[words...]", "for this user",
                             R"x(lumarko -- "$(xclip -o -selection primary)")x", "2 seconds"})
        QVERIFY2(help.out.contains(QString::fromUtf8(part)), part);
    // Qt's own options are for --help-all only.
    QVERIFY(!help.out.contains(QStringLiteral("-platform")));
    const Run helpAll = runProgram(program, {"--help-all"});
    QCOMPARE(helpAll.exitCode, 0);
    QVERIFY(helpAll.out.contains(QStringLiteral("--print")));

    const Run version = runProgram(program, {"--version"});
    // The expected text is filled from the constants the build provides, so a new version or
    // snapshot needs no change here.
    QCOMPARE(version.exitCode, 0);
    // The dictionary's source as data/README.md records it.
    QCOMPARE(version.out, QStringLiteral("lumarko %1\nDictionary: converted from Reta Vortaro"
                                         " (https://reta-vortaro.de), by the authors of Reta Vortaro;\n"
                                         "snapshot of %2: https://github.com/%3 commit %4;\n"
                                         "licensed under the GNU GPL version 2 only (GPL-2.0-only).\n"
                                         "Program: licensed under the MIT License.\n")
                                  .arg(QString::fromLatin1(projectVersion), QLatin1String(dictionaryDate),
                                       QLatin1String(dictionaryRepository), QLatin1String(dictionaryCommit)));
    // A full Git commit hash in hexadecimal digits; a shortened one would fail.
    QCOMPARE(QByteArray(dictionaryCommit).size(), 40);

    const Run unknown = runProgram(program, {"--print", "--no-such-option"});
    QCOMPARE(unknown.exitCode, 1);
    QVERIFY(unknown.err.contains(QStringLiteral("no-such-option")));
    // Without "--" an affix is an option the program does not know, even
    // where a window would open: the console says so, with no display.
    const Run affix = runProgram(program, {"-ujo"});
    // With -1 the program would not have ended by itself, so 1 also shows that it got as far as
    // reporting the option.
    QCOMPARE(affix.exitCode, 1);
    QVERIFY2(affix.err.contains(QStringLiteral("Unknown option 'ujo'")), qPrintable(affix.err));
}

// Creates the application object that MainWindow needs, so the test itself needs a Qt platform,
// unlike the program it starts.
QTEST_MAIN(TestConsole)
#include "tst_console.moc"
