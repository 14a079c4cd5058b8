#include "cases/filecases.h"

#include <dictionary/collation.h>
#include <dictionary/dictionaryerror.h>
#include <dictionary/dictionaryfile.h>
#include <dictionary/wordlist.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <winioctl.h>
#endif

using namespace lumarko;
namespace fs = std::filesystem;

Q_DECLARE_METATYPE(std::string)

namespace {

// Run with this argument, the test program is the child that searches a list
// before ordering it.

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

QByteArray bytesOf(std::string_view text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

QStringList linesOf(const std::vector<std::string> &lines)
{
    QStringList result;
    for (const auto &line : lines)
        result << QString::fromStdString(line);
    return result;
}

// Where a path of MAX_PATH (260) characters or more must be written in its
// extended form to be created at all; elsewhere the path itself.
fs::path creatable(const fs::path &path)
{
#ifdef _WIN32
    return fs::path(L"\\\\?\\" + fs::absolute(path).lexically_normal().make_preferred().wstring());
#else
    return path;
#endif
}

// The path as a message names it: with the system's separators.
QString shownPath(const fs::path &path)
{
    return QDir::toNativeSeparators(QString::fromStdU16String(path.u16string()));
}

// The collation without its primary coder: lists order by sort keys alone.
class WithoutCoder final : public Collation
{
public:
    explicit WithoutCoder(std::shared_ptr<const Collation> collation) : m_collation(std::move(collation)) {}

    int compare(std::u16string_view a, std::u16string_view b) const override
    {
        return m_collation->compare(a, b);
    }
    void appendSortKey(std::u16string_view text, std::string &key) const override
    {
        m_collation->appendSortKey(text, key);
    }
    std::unique_ptr<Collation> clone() const override
    {
        return std::make_unique<WithoutCoder>(m_collation->clone());
    }

private:
    std::shared_ptr<const Collation> m_collation;
};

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

    void loadsEveryMarkAndLineBreak_data();
    void loadsEveryMarkAndLineBreak();
    void keepsBytesThatAreNotUtf8();

    void openErrorNamesPathAndReason_data();
    void openErrorNamesPathAndReason();
    void refusesTooManyLines();
    void readsListsDeeperThanMaxPath();
#ifdef _WIN32
    void failedReadLeavesTheFileToWriters();
#endif

    void sortsByLocaleIgnoringCase();
    void find_data();
    void find();
    void equalLinesInFileOrderOnBothPaths_data();
    void equalLinesInFileOrderOnBothPaths();
    void findStopsOnAnEqualLine();
    void lineAtOutOfRange_data();
    void lineAtOutOfRange();
    void largeListMatchesCompareOrder_data();
    void largeListMatchesCompareOrder();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

void TestWordList::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString TestWordList::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

void TestWordList::loadsEveryMarkAndLineBreak_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    for (const auto &row : cases::loadCases())
        QTest::newRow(row.name.c_str()) << bytesOf(row.bytes) << linesOf(row.lines);
}

void TestWordList::loadsEveryMarkAndLineBreak()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    // In file order, as read before the ordering.
    const TextBuffer text = decodeDictionaryText(readWholeFile(writeFile("variant.txt", bytes).toStdString()));
    QStringList read;
    for (const LineSpan line : splitLines(text))
        read << QString::fromStdString(std::string(lineText(text, line)));
    QCOMPARE(read, lines);
}

void TestWordList::keepsBytesThatAreNotUtf8()
{
    // Windows-1252 text without a mark: the bytes stay as they are, and
    // ordering and searching them must not fail.
    const QByteArray latin1("Stra\xDF" "e ;strato\n\xC4pfel ;pomoj\n\xFF\xFE\xFD\nHaus ;domo\n");
    const WordList list = WordList::fromFile(writeFile("latin1.txt", latin1).toStdString(), german());
    QByteArrayList stored;
    for (std::int32_t i = 0; i < list.count(); ++i)
        stored << QByteArray::fromStdString(std::string(list.lineAt(i)));
    std::sort(stored.begin(), stored.end());
    QByteArrayList expected = latin1.split('\n');
    expected.removeLast();
    std::sort(expected.begin(), expected.end());
    QCOMPARE(stored, expected);

    for (const std::string_view key : {"Stra\xDF" "e", "\xC4pfel", "\xFF", "Haus"}) {
        std::int32_t index = -1;
        list.find(key, index);
        QCOMPARE(index, bisectByCompare(list, key));
    }
}

void TestWordList::openErrorNamesPathAndReason_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    for (const auto &row : cases::openErrorCases) {
#ifdef _WIN32
        const QString reason = qt_error_string(int(row.windowsError));
#else
        const QString reason = QString::fromUtf8(bytesOf(row.posixReason));
#endif
        QTest::newRow(row.name.data()) << QString::fromUtf8(bytesOf(row.path)) << reason;
    }
}

void TestWordList::openErrorNamesPathAndReason()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QDir(m_dir.path()).mkdir(QString::fromUtf8(bytesOf(cases::folderName)));
    const QString path = QDir::toNativeSeparators(m_dir.filePath(name));
    try {
        WordList::fromFile(std::filesystem::path(path.toStdU16String()), german());
        QFAIL("the load did not fail");
    } catch (const DictionaryError &error) {
        QCOMPARE(QString::fromUtf8(error.what()),
                 QStringLiteral("Unable to open file \"%1\": %2").arg(path, reason));
    }
}

void TestWordList::refusesTooManyLines()
{
    // The count is a 32-bit signed number; more lines must fail, not wrap.
    QVERIFY_THROWS_EXCEPTION(DictionaryError, splitLines("a\nb\nc\n", 2));
    QCOMPARE(splitLines("a\nb\n", 2).size(), std::size_t{2});
}

// A program folder deeper than MAX_PATH: the lists there are read by their
// plain paths, and a missing one is named by its plain path.
void TestWordList::readsListsDeeperThanMaxPath()
{
    const fs::path top = fs::path(m_dir.path().toStdU16String()) / "deep";
    fs::path deep = top;
    for (char letter = 'a'; letter < 'g'; ++letter)
        deep /= (QString(50, QLatin1Char(letter)) + QStringLiteral(" ĉ")).toStdU16String();
    QVERIFY(fs::absolute(deep).native().size() > 300);
    fs::create_directories(creatable(deep));
    std::ofstream(creatable(deep / "deutsch.txt"), std::ios::binary) << "Haus ;domo\r\nApfel ;pomo\r\n";

    QCOMPARE(linesOf(WordList::fromFile(deep / "deutsch.txt", german())), QStringList({"Apfel ;pomo", "Haus ;domo"}));
    const fs::path missing = deep / "esperanto.txt";
    try {
        WordList::fromFile(missing, german());
        QFAIL("a missing list loaded");
    } catch (const DictionaryError &error) {
        QVERIFY2(QString::fromUtf8(error.what()).startsWith(QStringLiteral("Unable to open file \"%1\": ").arg(shownPath(missing))),
                 error.what());
    }

    // Removed from the bottom up: the runtime's remove_all stops at MAX_PATH.
#ifdef _WIN32
    DeleteFileW(creatable(deep / "deutsch.txt").c_str());
    for (fs::path level = deep; level != top.parent_path(); level = level.parent_path())
        RemoveDirectoryW(creatable(level).c_str());
#else
    fs::remove_all(top);
#endif
}

#ifdef _WIN32
// A read that fails after the open, here for want of a buffer for the 8 TiB
// of a sparse file, closes the file: writers may open it again.
void TestWordList::failedReadLeavesTheFileToWriters()
{
    const std::wstring path = QDir::toNativeSeparators(m_dir.filePath("sparse.txt")).toStdWString();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(file != INVALID_HANDLE_VALUE);
    DWORD returned = 0;
    LARGE_INTEGER size{};
    size.QuadPart = std::int64_t{8} << 40;
    const bool made = DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr)
                      && SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    QVERIFY(made);

    QVERIFY_THROWS_EXCEPTION(std::exception, readWholeFile(path));
    QFile writer(QString::fromStdWString(path));
    QVERIFY2(writer.open(QIODevice::WriteOnly | QIODevice::Append), qPrintable(writer.errorString()));
}
#endif

void TestWordList::sortsByLocaleIgnoringCase()
{
    const WordList list = WordList::fromText(
            "Birne ;piro\nzebra ;zebro\nÄpfel ;pomoj\nApfel ;pomo\napfel ;pomo\nÖl ;oleo\nober ;supra\n", german());
    // "Apfel" and "apfel" compare equal: they keep their order in the file.
    QCOMPARE(linesOf(list), QStringList({"Apfel ;pomo", "apfel ;pomo", "Äpfel ;pomoj", "Birne ;piro",
                                         "ober ;supra", "Öl ;oleo", "zebra ;zebro"}));
}

void TestWordList::find_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("found");
    for (const auto &row : cases::findCases) {
        QTest::newRow(row.name.data()) << QString::fromUtf8(bytesOf(row.lines)) << bytesOf(row.key)
                                       << row.index << row.found;
    }
}

void TestWordList::find()
{
    QFETCH(QString, lines);
    QFETCH(QByteArray, key);
    QFETCH(int, index);
    QFETCH(bool, found);
    const WordList list = WordList::fromText(lines.toStdString(), german());
    std::int32_t at = -1;
    QCOMPARE(list.find(key.toStdString(), at), found);
    QCOMPARE(at, index);
}

void TestWordList::equalLinesInFileOrderOnBothPaths_data()
{
    QTest::addColumn<int>("count");
    // Below and above the size from which the ordering works on all cores.
    QTest::newRow("3,000 lines") << 3000;
    QTest::newRow("30,000 lines") << 30000;
}

// Lines that compare equal (letter case, composed and decomposed umlauts) are
// ordered by their position in the file, so that both orderings give one
// order, byte for byte, however the work was divided.
void TestWordList::equalLinesInFileOrderOnBothPaths()
{
    QFETCH(int, count);
    // Long words, so that their case variants are many; "\xCC\x88" is a
    // combining diaeresis, which the primary coder leaves to the sort keys.
    const char *words[] = {"Apfelbaumschule", "Donaudampfschiff", "Strassenbahnlinie",
                           "Aepfelbaeumchen", "Zuckerrohrernte", "Haustuerschluessel"};
    const std::string decomposed[] = {"A\xCC\x88pfelba\xCC\x88ume", "Hausschlu\xCC\x88ssel"};
    const std::string composed[] = {"Äpfelbäume", "Hausschlüssel"};
    std::mt19937 random(5);
    std::map<std::string, int> positions;
    std::string text;
    while (static_cast<int>(positions.size()) < count) {
        std::string line;
        const auto choice = random() % 40;
        if (choice < 2)
            line = decomposed[choice];
        else if (choice < 4)
            line = composed[choice - 2];
        else
            line = words[choice % std::size(words)];
        for (char &c : line) {
            if (c >= 'a' && c <= 'z' && random() % 2 == 0)
                c = static_cast<char>(c - 'a' + 'A');
        }
        if (positions.emplace(line, static_cast<int>(positions.size())).second)
            (text += line) += '\n';
    }

    const auto collation = german();
    const WordList byCodes = WordList::fromText(text, collation);
    const WordList byKeys = WordList::fromText(text, std::make_shared<WithoutCoder>(collation));

    QCOMPARE(byCodes.count(), count);
    QCOMPARE(byKeys.count(), count);
    for (std::int32_t i = 0; i < count; ++i) {
        if (byCodes.lineAt(i) != byKeys.lineAt(i))
            QFAIL(qPrintable(QStringLiteral("line %1 differs between the orderings").arg(i)));
    }
    for (std::int32_t i = 1; i < count; ++i) {
        const std::string before(byCodes.lineAt(i - 1));
        const std::string after(byCodes.lineAt(i));
        const int c = byCodes.compare(before, after);
        if (c > 0 || (c == 0 && positions.at(before) > positions.at(after)))
            QFAIL(qPrintable(QStringLiteral("out of order at %1").arg(i)));
    }
}

void TestWordList::findStopsOnAnEqualLine()
{
    // The bisection stops on the first equal line it meets, which among several
    // equal lines need not be the first of them.
    const WordList list = WordList::fromText("a\nb\nb\nb\nb\nb\nc\n", german());
    std::int32_t at = -1;
    QVERIFY(list.find("B", at));
    QCOMPARE(at, 3);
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
    const WordList list = WordList::fromText("a\nb\n", german());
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
    QTest::addColumn<bool>("codableOnly");
    QTest::addColumn<int>("count");

    // de_DE and root use the fast primary coder; eo and es add contractions of
    // their own letters, cs the "ch" contraction; th shifts punctuation and ru
    // reorders scripts, so both order by full sort keys.
    for (const char *locale : {"de_DE", "", "eo", "es", "cs", "sv_SE", "th", "ru"})
        QTest::addRow("%s, mixed, 30,000 lines", *locale ? locale : "root") << QString::fromLatin1(locale) << false << 30000;
    // Every line made of letters the coder takes, so that no line is merged in
    // by sort keys.
    QTest::newRow("de_DE, codable, 30,000 lines") << "de_DE" << true << 30000;
    QTest::newRow("root, codable, 30,000 lines") << "" << true << 30000;
    // Below the size from which the ordering works on all cores.
    QTest::newRow("de_DE, mixed, 5,000 lines") << "de_DE" << false << 5000;
    QTest::newRow("de_DE, codable, 5,000 lines") << "de_DE" << true << 5000;
}

// Every neighbour pair must be in compare()'s order, and find() must agree with
// a plain bisection by compare(). The mixed pieces hold what the coder handles
// beside what it must leave alone: combining marks, contractions (l·, ch,
// c + U+0302), expansions (ß, æ, ¼), other scripts, bytes that are not UTF-8.
// The codable pieces share long beginnings, so that the codes agree over
// several chunks, and case and umlaut variants leave ties only the collator
// decides.
void TestWordList::largeListMatchesCompareOrder()
{
    QFETCH(QString, locale);
    QFETCH(bool, codableOnly);
    QFETCH(int, count);

    const std::vector<const char *> mixed = {
        "ab", "Ab", "äb", "ba", "ß", "ss", "ĉe", "ce", "-", " ;", "~", "Ö", "o", "zu", "ŭ", "l", "L", "·",
        "ch", "C", "c\xCC\x82", "a\xCC\x88", "æ", "¼", "\xFF", "е", "ж", "ก", "\xE4\xB8\xAD", "😀", "\t",
        "\xC2\xAD", "ŀ", "ĳ", " "};
    const std::vector<const char *> codable = {"ab", "Ab", "äb", "ba", "ß", "ss", "o", "Ö", "zu", "e", "Haus",
                                               " ;", "Straße", "Donaudampfschifffahrtsgesellschaft"};
    const std::vector<const char *> &pieces = codableOnly ? codable : mixed;
    // Most mixed lines only from the first pieces, so that the coder does take most.
    const std::size_t common = codableOnly ? pieces.size() : 19;
    std::mt19937 random(codableOnly ? 11 : 7);
    const auto piece = [&](bool rare) { return pieces[random() % (rare ? pieces.size() : common)]; };

    std::string text;
    for (int i = 0; i < count; ++i) {
        const int length = static_cast<int>(codableOnly ? 1 + random() % 8 : random() % 9);
        const bool rare = random() % 10 == 0;
        for (int j = 0; j < length; ++j)
            text += piece(rare && j == length - 1 - static_cast<int>(random() % 3));
        text += '\n';
    }
    const WordList list = WordList::fromText(text, Collation::forLocale(locale.toStdString()));
    QCOMPARE(list.count(), count);
    for (std::int32_t i = 1; i < list.count(); ++i) {
        if (list.compare(list.lineAt(i - 1), list.lineAt(i)) > 0)
            QFAIL(qPrintable(QStringLiteral("out of order at %1").arg(i)));
    }
    for (int probe = 0; probe < 2000; ++probe) {
        std::string key;
        const bool rare = probe % 5 == 0;
        for (int j = 0, n = static_cast<int>(random() % 7); j < n; ++j)
            key += piece(rare);
        const std::int32_t low = bisectByCompare(list, key);
        std::int32_t at = -1;
        list.find(key, at);
        if (at != low)
            QFAIL(qPrintable(QStringLiteral("find(%1) gave %2, bisection by compare() %3")
                                 .arg(QString::fromUtf8(key.c_str())).arg(at).arg(low)));
    }
}

QTEST_GUILESS_MAIN(TestWordList)
#include "tst_wordlist.moc"
