#include <dictionary/collation.h>
#include <dictionary/dictionaryerror.h>
#include <dictionary/dictionaryfile.h>
#include <dictionary/wordlist.h>

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <random>

using namespace lumarko;

Q_DECLARE_METATYPE(std::string)

namespace {

std::shared_ptr<const Collation> german()
{
    static const auto collation = Collation::forLocale("de_DE");
    return collation;
}

QStringList linesOf(const WordList &list)
{
    QStringList result;
    for (std::int32_t i = 0; i < list.count(); ++i)
        result << QString::fromStdString(std::string(list.lineAt(i)));
    return result;
}

QByteArray utf16(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

// Find's index as the plain bisection by Compare gives it.
std::int32_t bisectByCompare(const WordList &list, std::string_view key)
{
    std::int32_t low = 0;
    std::int32_t high = list.count() - 1;
    while (low <= high) {
        const std::int32_t mid = low + (high - low) / 2;
        const int c = list.compare(key, list.lineAt(mid));
        if (c > 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (c == 0)
                low = mid;
        }
    }
    return low;
}

} // namespace

class TestWordList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void loadsEveryEncodingAndLineBreak_data();
    void loadsEveryEncodingAndLineBreak();
    void lineBreakRules_data();
    void lineBreakRules();
    void keepsBytesThatAreNotUtf8();
    void utf16Oddities_data();
    void utf16Oddities();

    void openErrorNamesPathAndReason_data();
    void openErrorNamesPathAndReason();
    void failedLoadLeavesListUnchanged();
    void refusesTooManyLines();

    void sortsByLocaleIgnoringCase();
    void find_data();
    void find();
    void findStopsOnAnEqualLine();
    void findNeedsAnOrderedList();
    void lineAtOutOfRange_data();
    void lineAtOutOfRange();
    void largeListMatchesCompareOrder_data();
    void largeListMatchesCompareOrder();
    void largeCodableListMatchesCompareOrder_data();
    void largeCodableListMatchesCompareOrder();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    QTemporaryDir dir_;
};

void TestWordList::initTestCase()
{
    QVERIFY(dir_.isValid());
}

QString TestWordList::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = dir_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

void TestWordList::loadsEveryEncodingAndLineBreak_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QString text = QStringLiteral("Haus ;domo\nÄpfel ;pomoj\nĉapelo ;Hut\nStraße ;strato\n");
    QString crlf = text;
    crlf.replace('\n', "\r\n");
    QString cr = text;
    cr.replace('\n', '\r');
    QString noFinalBreak = text;
    noFinalBreak.chop(1);

    QTest::newRow("utf-8, LF") << text.toUtf8();
    QTest::newRow("utf-8, CR LF") << crlf.toUtf8();
    QTest::newRow("utf-8, CR") << cr.toUtf8();
    QTest::newRow("utf-8, no final break") << noFinalBreak.toUtf8();
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("utf-16 LE, CR LF") << utf16(crlf, QStringConverter::Utf16LE);
    QTest::newRow("utf-16 BE, LF") << utf16(text, QStringConverter::Utf16BE);
    QTest::newRow("utf-16 LE, final odd byte") << utf16(text, QStringConverter::Utf16LE) + 'x';
}

void TestWordList::loadsEveryEncodingAndLineBreak()
{
    QFETCH(QByteArray, bytes);
    WordList list(german());
    list.load(writeFile("variant.txt", bytes).toStdString());
    QCOMPARE(linesOf(list), QStringList({"Haus ;domo", "Äpfel ;pomoj", "ĉapelo ;Hut", "Straße ;strato"}));
}

void TestWordList::lineBreakRules_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("only a break") << QByteArray("\n") << QStringList({""});
    QTest::newRow("one final break") << QByteArray("a\nb\n") << QStringList({"a", "b"});
    QTest::newRow("two final breaks") << QByteArray("a\nb\n\n") << QStringList({"a", "b", ""});
    QTest::newRow("LF CR leaves an empty line") << QByteArray("a\n\rb") << QStringList({"a", "", "b"});
    QTest::newRow("CR CR LF leaves an empty line") << QByteArray("a\r\r\nb") << QStringList({"a", "", "b"});
    QTest::newRow("empty lines inside stay") << QByteArray("a\n\n\nb") << QStringList({"a", "", "", "b"});
    QTest::newRow("spaces and tabs kept") << QByteArray(" a \t\n\tb ") << QStringList({" a \t", "\tb "});
    QTest::newRow("duplicates kept") << QByteArray("x\nx\nX") << QStringList({"x", "x", "X"});
    QTest::newRow("NUL inside a line") << QByteArray("a\0b\nc", 5)
                                       << QStringList({QString::fromLatin1("a\0b", 3), "c"});
}

void TestWordList::lineBreakRules()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    WordList list(german());
    list.load(writeFile("breaks.txt", bytes).toStdString());
    QCOMPARE(linesOf(list), lines);
}

void TestWordList::keepsBytesThatAreNotUtf8()
{
    // Windows-1252 text without a mark: the bytes stay as they are, and
    // ordering and searching them must not fail.
    const QByteArray latin1("Stra\xDF" "e ;strato\n\xC4pfel ;pomoj\n\xFF\xFE\xFD\nHaus ;domo\n");
    WordList list(german());
    list.load(writeFile("latin1.txt", latin1).toStdString());
    list.sort();
    list.markSorted();
    QByteArrayList stored;
    for (std::int32_t i = 0; i < list.count(); ++i)
        stored << QByteArray::fromStdString(std::string(list.lineAt(i)));
    std::sort(stored.begin(), stored.end());
    QByteArrayList expected = latin1.split('\n');
    expected.removeLast();
    std::sort(expected.begin(), expected.end());
    QCOMPARE(stored, expected);

    std::int32_t index = -1;
    list.find("Stra\xDF" "e", index);
    QVERIFY(index >= 0 && index <= list.count());
}

void TestWordList::utf16Oddities_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("UTF-32 LE mark reads as UTF-16 LE")
        << QByteArray("\xFF\xFE\x00\x00" "a\0\n\0", 8) << QStringList({QString(QChar(0)) + "a"});
    QTest::newRow("unpaired high surrogate")
        << QByteArray("\xFF\xFE" "a\0\x00\xD8" "b\0", 8) << QStringList({"a\uFFFDb"});
    QTest::newRow("unpaired low surrogate at the end")
        << QByteArray("\xFE\xFF\0a\xDC\x00", 6) << QStringList({"a\uFFFD"});
    QTest::newRow("pair outside the BMP")
        << QByteArray("\xFF\xFE\x3D\xD8\x00\xDE", 6) << QStringList({QString::fromUtf8("\xF0\x9F\x98\x80")});
    QTest::newRow("only the mark") << QByteArray("\xFE\xFF") << QStringList();
}

void TestWordList::utf16Oddities()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    WordList list(german());
    list.load(writeFile("utf16.txt", bytes).toStdString());
    QCOMPARE(linesOf(list), lines);
}

void TestWordList::openErrorNamesPathAndReason_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << "fehlt.txt" << "No such file or directory";
    QTest::newRow("folder") << "ordner.txt" << "Is a directory";
    QTest::newRow("non-ASCII path") << "Wörter buch/deutsch.txt" << "No such file or directory";
}

void TestWordList::openErrorNamesPathAndReason()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QDir(dir_.path()).mkdir("ordner.txt");
    const QString path = dir_.filePath(name);
    WordList list(german());
    try {
        list.load(std::filesystem::path(path.toStdU16String()));
        QFAIL("the load did not fail");
    } catch (const DictionaryError &error) {
        QCOMPARE(QString::fromUtf8(error.what()),
                 QStringLiteral("Unable to open file \"%1\": %2").arg(path, reason));
    }
}

void TestWordList::failedLoadLeavesListUnchanged()
{
    WordList list(german());
    list.load(writeFile("good.txt", "b\na\n").toStdString());
    QVERIFY_THROWS_EXCEPTION(DictionaryError, list.load(dir_.filePath("missing.txt").toStdString()));
    QCOMPARE(linesOf(list), QStringList({"b", "a"}));
}

void TestWordList::refusesTooManyLines()
{
    // The count is a 32-bit signed number; more lines must fail, not wrap.
    QVERIFY_THROWS_EXCEPTION(DictionaryError, splitLines("a\nb\nc\n", 2));
    QCOMPARE(splitLines("a\nb\n", 2).size(), std::size_t{2});
}

void TestWordList::sortsByLocaleIgnoringCase()
{
    WordList list(german());
    list.loadText("Birne ;piro\nzebra ;zebro\nÄpfel ;pomoj\nApfel ;pomo\napfel ;pomo\nÖl ;oleo\nober ;supra\n");
    list.sort();
    list.markSorted();
    const QStringList lines = linesOf(list);
    // "Apfel" and "apfel" compare equal, so either may come first.
    QCOMPARE(QSet<QString>(lines.begin(), lines.begin() + 2), QSet<QString>({"Apfel ;pomo", "apfel ;pomo"}));
    QCOMPARE(lines.mid(2), QStringList({"Äpfel ;pomoj", "Birne ;piro", "ober ;supra", "Öl ;oleo", "zebra ;zebro"}));
}

void TestWordList::find_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("found");

    const QString two = "apfel ;pomo\nBaum ;arbo\n";
    QTest::newRow("between") << two << QByteArray("b") << 1 << false;
    QTest::newRow("after every line") << two << QByteArray("zz") << 2 << false;
    QTest::newRow("empty key") << two << QByteArray("") << 0 << false;
    QTest::newRow("equal line, other case") << two << QByteArray("BAUM ;ARBO") << 1 << true;
    QTest::newRow("accent counts") << "a\nä\nb\n" << QByteArray("ä") << 1 << true;
    QTest::newRow("accented key between") << "a\nb\n" << QByteArray("ä") << 1 << false;
    QTest::newRow("empty list") << "" << QByteArray("x") << 0 << false;
    // Decodes as "?b?", and '?' orders before the letters.
    QTest::newRow("invalid UTF-8 key") << two << QByteArray("\xC3" "b\xFF") << 0 << false;
    QTest::newRow("invalid UTF-8 equals its decoding") << "?b?\nb\n" << QByteArray("\xC3" "b\x80\x80") << 0 << true;
}

void TestWordList::find()
{
    QFETCH(QString, lines);
    QFETCH(QByteArray, key);
    QFETCH(int, index);
    QFETCH(bool, found);
    WordList list(german());
    list.loadText(lines.toStdString());
    list.sort();
    list.markSorted();
    std::int32_t at = -1;
    QCOMPARE(list.find(key.toStdString(), at), found);
    QCOMPARE(at, index);
}

void TestWordList::findStopsOnAnEqualLine()
{
    // The bisection stops on the first equal line it meets, which among several
    // equal lines need not be the first of them.
    WordList list(german());
    list.loadText("a\nb\nb\nb\nb\nb\nc\n");
    list.markSorted();
    std::int32_t at = -1;
    QVERIFY(list.find("B", at));
    QCOMPARE(at, 3);
}

void TestWordList::findNeedsAnOrderedList()
{
    WordList list(german());
    list.loadText("b\na\n");
    list.sort(); // ordered, but never marked
    std::int32_t at = 0;
    try {
        list.find("a", at);
        QFAIL("find() worked on an unmarked list");
    } catch (const DictionaryError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), "Cannot use find on unsorted list");
    }
}

void TestWordList::lineAtOutOfRange_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("count") << 2;
    QTest::newRow("far") << 2147483647;
}

void TestWordList::lineAtOutOfRange()
{
    QFETCH(int, index);
    WordList list(german());
    list.loadText("a\nb\n");
    try {
        list.lineAt(index);
        QFAIL("lineAt() did not fail");
    } catch (const DictionaryError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("List index (%1) out of bounds").arg(index));
    }
}

void TestWordList::largeListMatchesCompareOrder_data()
{
    QTest::addColumn<QString>("locale");

    // de_DE and root use the fast primary coder; eo and es add contractions of
    // their own letters, cs the "ch" contraction; th shifts punctuation and ru
    // reorders scripts, so both order by full sort keys.
    for (const char *locale : {"de_DE", "", "eo", "es", "cs", "sv_SE", "th", "ru"})
        QTest::newRow(*locale ? locale : "root") << QString::fromLatin1(locale);
}

void TestWordList::largeListMatchesCompareOrder()
{
    // Large enough for the parallel ordering. Every neighbour pair must be in
    // compare()'s order, and find() must agree with a plain bisection by compare().
    // The pieces mix what the coder handles with what it must leave alone:
    // combining marks, contractions (l·, ch, c + U+0302), expansions (ß, æ, ¼),
    // other scripts, bytes that are not UTF-8.
    QFETCH(QString, locale);
    std::mt19937 random(7);
    const char *pieces[] = {"ab", "Ab", "äb", "ba", "ß", "ss", "ĉe", "ce", "-", " ;", "~", "Ö", "o",
                            "zu", "ŭ", "l", "L", "·", "ch", "C", "c\xCC\x82", "a\xCC\x88", "æ", "¼",
                            "\xFF", "е", "ж", "ก", "\xE4\xB8\xAD", "😀", "\t", "\xC2\xAD", "ŀ", "ĳ", " "};
    // Most lines only from the first pieces, so that the coder does take most.
    const auto piece = [&](bool rare) {
        const std::size_t common = 19;
        return pieces[rare ? random() % std::size(pieces) : random() % common];
    };
    std::string text;
    for (int i = 0; i < 30000; ++i) {
        const int length = static_cast<int>(random() % 9);
        const bool rare = random() % 10 == 0;
        for (int j = 0; j < length; ++j)
            text += piece(rare && j == length - 1 - static_cast<int>(random() % 3));
        text += '\n';
    }
    WordList list(Collation::forLocale(locale.toStdString()));
    list.loadText(text);
    list.markSorted();
    for (std::int32_t i = 1; i < list.count(); ++i) {
        if (list.compare(list.lineAt(i - 1), list.lineAt(i)) > 0)
            QFAIL(qPrintable(QStringLiteral("out of order at %1").arg(i)));
    }
    for (int probe = 0; probe < 2000; ++probe) {
        std::string key;
        const bool rare = probe % 5 == 0;
        for (int j = 0, n = static_cast<int>(random() % 7); j < n; ++j)
            key += piece(rare);
        std::int32_t low = 0;
        std::int32_t high = list.count() - 1;
        while (low <= high) {
            const std::int32_t mid = low + (high - low) / 2;
            const int c = list.compare(key, list.lineAt(mid));
            if (c > 0) {
                low = mid + 1;
            } else {
                high = mid - 1;
                if (c == 0)
                    low = mid;
            }
        }
        std::int32_t at = -1;
        list.find(key, at);
        if (at != low)
            QFAIL(qPrintable(QStringLiteral("find(%1) gave %2, bisection by compare() %3")
                                 .arg(QString::fromUtf8(key.c_str())).arg(at).arg(low)));
    }
}

void TestWordList::largeCodableListMatchesCompareOrder_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("de_DE") << QStringLiteral("de_DE");
    QTest::newRow("root") << QString();
}

void TestWordList::largeCodableListMatchesCompareOrder()
{
    // Large enough for the parallel ordering, and every line made of letters
    // the primary coder takes, so that no line is merged in by sort keys. Long
    // shared beginnings make the codes agree over several chunks; case and
    // umlaut variants leave ties that only the collator decides.
    QFETCH(QString, locale);
    std::mt19937 random(11);
    const char *pieces[] = {"ab", "Ab", "äb", "ba", "ß", "ss", "o", "Ö", "zu", "e", "Haus", " ;", "Straße",
                            "Donaudampfschifffahrtsgesellschaft"};
    std::string text;
    for (int i = 0; i < 30000; ++i) {
        const int length = 1 + static_cast<int>(random() % 8);
        for (int j = 0; j < length; ++j)
            text += pieces[random() % std::size(pieces)];
        text += '\n';
    }
    WordList list(Collation::forLocale(locale.toStdString()));
    list.loadText(text);
    list.markSorted();
    QCOMPARE(list.count(), 30000);
    for (std::int32_t i = 1; i < list.count(); ++i) {
        if (list.compare(list.lineAt(i - 1), list.lineAt(i)) > 0)
            QFAIL(qPrintable(QStringLiteral("out of order at %1").arg(i)));
    }
    for (int probe = 0; probe < 2000; ++probe) {
        std::string key;
        for (int j = 0, n = static_cast<int>(random() % 6); j < n; ++j)
            key += pieces[random() % std::size(pieces)];
        std::int32_t at = -1;
        list.find(key, at);
        if (at != bisectByCompare(list, key))
            QFAIL(qPrintable(QStringLiteral("Find(%1) gave %2, bisection by Compare %3")
                                 .arg(QString::fromUtf8(key.c_str())).arg(at).arg(bisectByCompare(list, key))));
    }
}

QTEST_GUILESS_MAIN(TestWordList)
#include "tst_wordlist.moc"
