#include "fakewindow.h"

#include <lookup/consolelookup.h>

#include <dictionary/collation.h>
#include <dictionary/inflection/hunspellstemmer.h>
#include <lookup/browsestate.h>
#include <lookup/dictionaryfolder.h>

#include <missingfile.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>

using namespace lumarko;

// The console lookup's contract with whoever runs it: one line per view, an
// empty line for a list that could not be loaded, each failure on standard
// error in loading order, and the exit code that says whether all went well.
class TestConsoleLookup : public QObject
{
    Q_OBJECT

private slots:
    void printsBothViews_data();
    void printsBothViews();
    void showsWhatTheWindowShows_data();
    void showsWhatTheWindowShows();
};

void TestConsoleLookup::printsBothViews_data()
{
    QTest::addColumn<QByteArray>("german");     // the file's bytes; null: no file
    QTest::addColumn<QByteArray>("esperanto");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QStringList>("failedFiles");
    QTest::addColumn<int>("exitCode");

    const QByteArray german("Haus ;domo\nBaum ;arbo\n");
    const QByteArray esperanto("domo ;Haus\narbo ;Baum\n");
    const QByteArray none;
    QTest::newRow("both lists") << german << esperanto << "domo = Haus\nHaus = domo\n" << QStringList() << 0;
    QTest::newRow("German list missing") << none << esperanto << "domo = Haus\n\n" << QStringList{"deutsch.txt"} << 1;
    QTest::newRow("Esperanto list missing") << german << none << "\nHaus = domo\n" << QStringList{"esperanto.txt"} << 1;
    QTest::newRow("both missing, German first")
        << none << none << "\n\n" << QStringList{"deutsch.txt", "esperanto.txt"} << 1;
    // An empty file is an empty list, not a failure.
    QTest::newRow("empty German list") << QByteArray("") << esperanto << "domo = Haus\n\n" << QStringList() << 0;
}

void TestConsoleLookup::printsBothViews()
{
    QFETCH(QByteArray, german);
    QFETCH(QByteArray, esperanto);
    QFETCH(QString, out);
    QFETCH(QStringList, failedFiles);
    QFETCH(int, exitCode);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const auto &[name, bytes] : {std::pair{"deutsch.txt", german}, std::pair{"esperanto.txt", esperanto}}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        if (!bytes.isNull())
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    ConsoleLookup lookup(folder.path().toStdString(), Collation::forLocale("de_DE"));
    std::ostringstream printed;
    std::ostringstream errors;
    QCOMPARE(lookup.print(QStringLiteral("domo"), printed, errors), exitCode);

    QCOMPARE(QString::fromStdString(printed.str()), out);
    QStringList expectedErrors;
    for (const QString &name : failedFiles)
        expectedErrors << QStringLiteral("Unable to open file \"%1\": %2\n")
                              .arg(QDir::toNativeSeparators(folder.filePath(name)), missingFileReason());
    QCOMPARE(QString::fromStdString(errors.str()), expectedErrors.join(QString()));
}

void TestConsoleLookup::showsWhatTheWindowShows_data()
{
    QTest::addColumn<QString>("typed");

    for (const char *typed : {"", "Apfel", "apfel", "APFEL ;POMO", "Äpfel", "Haus", "Hau", "Häuser", "haus ;",
                              "hundojn", "domoj", "domo", "bank", "Bank ;benko", "b", "zz", "ĉu", "cxu", "?",
                              "\xC3\xA4pfel", "zählen", "gezählt", "Bänke"})
        QTest::newRow(*typed != 0 ? typed : "nothing typed") << QString::fromUtf8(typed);
}

// The console searches the lists without ordering them; the window orders
// them first. Both must show the same entries for every key: here the lists
// hold runs of lines equal but for their case (the bisection stops inside such
// a run), prefixes of each other, empty lines, bytes that are not UTF-8 and
// inflected forms that go to their base forms' entries.
void TestConsoleLookup::showsWhatTheWindowShows()
{
    QFETCH(QString, typed);
    QStringList german{"Haus ;domo", "haus ;hejmo", "Haus ;dom", "Häuser ;domoj", "Hausarzt ;kuracisto", "Hau ;bato",
                       "", "Apfel ;pomo", "apfel ;pomo", "APFEL ;pomo", "Äpfel ;pomoj", "zahlen ;pagi",
                       "zählen ;kalkuli", "Zahl ;nombro", "zählen ;nombri", QString::fromLatin1("Stra\xDF" "e ;strato")};
    for (int i = 0; i < 9; ++i)
        german << (i % 3 == 0 ? "bank ;benko" : i % 3 == 1 ? "Bank ;benko" : "BANK ;benko") << "Bänke ;benkoj";
    const QStringList esperanto{"domo ;Haus", "Domo ;Haus", "hundo ;Hund", "hundorimeno ;Hundeleine", "ĉu ;ob",
                                "Ĉu ;ob", "cu ;x", "", "pomo ;Apfel", "benko ;Bank", "domego ;Palast"};

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const auto &[name, lines] :
         {std::pair{"deutsch.txt", german}, std::pair{"esperanto.txt", esperanto}}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Latin-1 bytes for the line with ß, as a file that is no UTF-8 holds.
        for (const QString &line : lines)
            file.write(line.contains(QChar(0xDF)) ? line.toLatin1() + '\n' : line.toUtf8() + '\n');
    }
    const auto collation = Collation::forLocale("de_DE");

    // The window's way: both lists ordered, then the search.
    FakeWindow window;
    BrowseState state(window, EntrySearch::Stems::SystemDictionaries);
    DictionaryFolder(folder.path().toStdString())
        .load(collation, [&](Language language, WordList list) { state.setList(language, std::move(list)); },
              [](Language, const std::exception &error) { QFAIL(error.what()); });
    window.search = typed;
    state.search(typed);

    ConsoleLookup lookup(folder.path().toStdString(), collation);
    std::ostringstream printed;
    std::ostringstream errors;
    QCOMPARE(lookup.print(typed, printed, errors), 0);
    // A view's lines, printed on one line.
    const auto printedAs = [](QString view) { return view.replace(QLatin1Char('\n'), QStringLiteral(" | ")); };
    QCOMPARE(QString::fromStdString(printed.str()), printedAs(window.upper()) + '\n' + printedAs(window.lower()) + '\n');
}

QTEST_GUILESS_MAIN(TestConsoleLookup)
#include "tst_consolelookup.moc"
