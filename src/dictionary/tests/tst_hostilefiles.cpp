// Dictionary files as they come from anywhere: broken exports, binary junk,
// things that are not files at all. Each must end either in the loaded lines,
// every byte accounted for, or in the clear open error; never in a crash, a
// hang, endless reading or silently lost lines.
#include <dictionary/collation.h>
#include <dictionary/dictionaryerror.h>
#include <dictionary/dictionaryfile.h>
#include <dictionary/wordlist.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <random>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lumarko;

namespace {

// How the path named deutsch.txt is made.
enum class Make {
    File,          // a regular file holding the row's bytes
    Folder,        // a folder of that name
    NoPermission,  // a file its reader may not open
    ReadFails,     // opens, but reading it fails
    Fifo,          // a named pipe nobody writes to
    EndlessDevice, // a device that never ends
};

// What happens to the file after the list is loaded.
enum class Then { Nothing, OverwrittenInPlace, ReplacedByRename, Deleted };

std::shared_ptr<const Collation> german()
{
    static const auto collation = Collation::forLocale("de_DE");
    return collation;
}

// The line rule written the slow, obvious way: CR LF, LF and CR each end a
// line and a final break adds no line.
QList<QByteArray> referenceLines(QByteArray text)
{
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    QList<QByteArray> lines = text.split('\n');
    if (text.isEmpty() || text.endsWith('\n'))
        lines.removeLast();
    return lines;
}

QByteArray randomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    for (char &c : bytes)
        c = static_cast<char>(byte(random));
    // No byte-order mark: these bytes are read exactly as they are.
    bytes[0] = 'R';
    return bytes;
}

// One line of everyday entry text, umlauts and Esperanto letters included,
// several times as long as the reader's 4 KiB probe for a growing file.
QByteArray longLine()
{
    const QByteArray words = QByteArrayLiteral("Donaudampfschifffahrtsgesellschaftskapitän ĉiutage "
                                               "Straße ŝipestro ~o Äpfel ");
    return words.repeated(5 * 4096 / words.size() + 1) + 'z';
}

QString errorText(const QString &path, const char *reason)
{
    return QStringLiteral("Unable to open file \"%1\": %2").arg(path, QString::fromUtf8(reason));
}

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

// What loading path reports: the open error's text, or what went wrong instead.
QString loadFailure(const QString &path)
{
    try {
        WordList::fromFile(fsPath(path), german());
    } catch (const DictionaryError &error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("the load did not fail");
}

// Root reads any file whatever its permission bits, so the load runs in a child
// that first becomes the unprivileged user nobody; the child reports over a pipe.
QString loadFailureAsNobody(const QString &path)
{
    const passwd *nobody = ::getpwnam("nobody");
    if (nobody == nullptr)
        return QStringLiteral("there is no user nobody");
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0
            && ::setuid(nobody->pw_uid) == 0 && ::geteuid() != 0;
        // The folders must let nobody reach the file, or its bits would go untested.
        struct stat info;
        QByteArray report("still privileged");
        if (dropped && ::stat(QFile::encodeName(path).constData(), &info) != 0)
            report = "nobody cannot reach the file";
        else if (dropped)
            report = loadFailure(path).toUtf8();
        const auto size = static_cast<std::size_t>(report.size());
        ::_exit(::write(pipeEnds[1], report.constData(), size) == report.size() ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    QByteArray report;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            report.append(buffer, got);
        else if (errno != EINTR)
            break;
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the unprivileged child failed");
    return QString::fromUtf8(report);
}

} // namespace

class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void hostileFile_data();
    void hostileFile();

private:
    static QString prepare(const QTemporaryDir &dir, Make make, const QByteArray &contents);
    static void afterLoad(const QTemporaryDir &dir, Then then, const QString &path);
};

void TestHostileFiles::hostileFile_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<Then>("then");
    // The lines in file order, or the reason of the open error when not empty.
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QByteArray>("reason");

    const QByteArray none;
    const auto file = [&](const char *name, const QByteArray &contents, const QList<QByteArray> &lines) {
        QTest::newRow(name) << Make::File << contents << Then::Nothing << lines << none;
    };
    file("NUL bytes inside lines", QByteArray("a\0b ;c\0\n\0\n\0\0", 12),
         {QByteArray("a\0b ;c\0", 7), QByteArray(1, '\0'), QByteArray(2, '\0')});
    file("odd-length UTF-16 LE", QByteArray("\xFF\xFE" "a\0\n\0b\0c", 9), {"a", "b"});
    file("odd-length UTF-16 BE", QByteArray("\xFE\xFF" "\0a\0\n\0", 7), {"a"});
    file("unpaired surrogates", QByteArray("\xFF\xFE" "a\0\x00\xD8" "b\0\n\0\x00\xDC\n\0\x3D\xD8", 16),
         {"a\xEF\xBF\xBD" "b", "\xEF\xBF\xBD", "\xEF\xBF\xBD"});
    file("UTF-16 NUL character", QByteArray("\xFE\xFF\0\0\0x", 6), {QByteArray("\0x", 2)});
    file("only a UTF-8 mark", "\xEF\xBB\xBF", {});
    file("lone CRs and stray LFs", "\r\r\na\n\rb\r", {"", "", "a", "", "b"});
    file("invalid UTF-8 kept as it is", "\xC0\xAF ;\xED\xA0\x80\n\xF8\x88\x80\x80\x80\n\xE2\x82",
         {"\xC0\xAF ;\xED\xA0\x80", "\xF8\x88\x80\x80\x80", "\xE2\x82"});
    const QByteArray binary = randomBytes(256 * 1024, 20240531);
    file("random binary", binary, referenceLines(binary));
    const QByteArray line = longLine();
    file("a single line of 20 KiB", line + "\r\n", {line});

    const auto failure = [&](const char *name, Make make, const char *reason) {
        QTest::newRow(name) << make << QByteArray() << Then::Nothing << QList<QByteArray>() << QByteArray(reason);
    };
    failure("a folder named deutsch.txt", Make::Folder, "Is a directory");
    failure("no permission to read", Make::NoPermission, "Permission denied");
    failure("reading fails", Make::ReadFails, "Input/output error");
    // Opening a pipe would wait for a writer, and a device may never end.
    failure("a named pipe", Make::Fifo, "Not a regular file");
    failure("an endless device", Make::EndlessDevice, "Not a regular file");

    const QByteArray loaded("Hund ;hundo\nKatze ;kato\n");
    for (const auto &[name, then] : {std::pair{"overwritten after loading", Then::OverwrittenInPlace},
                                     std::pair{"replaced by rename after loading", Then::ReplacedByRename},
                                     std::pair{"deleted after loading", Then::Deleted}}) {
        QTest::newRow(name) << Make::File << loaded << then
                            << QList<QByteArray>{"Hund ;hundo", "Katze ;kato"} << none;
    }
}

QString TestHostileFiles::prepare(const QTemporaryDir &dir, Make make, const QByteArray &contents)
{
    const QString path = dir.filePath(QStringLiteral("deutsch.txt"));
    const QByteArray local = QFile::encodeName(path);
    switch (make) {
    case Make::File:
    case Make::NoPermission: {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            qFatal("cannot write the test file");
        file.close();
        if (make == Make::NoPermission) {
            QFile::setPermissions(path, QFileDevice::Permissions());
            // Any user may pass through the folder: only the file's own bits refuse.
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                                  | QFileDevice::ExeOther);
        }
        break;
    }
    case Make::Folder:
        QDir(dir.path()).mkdir(QStringLiteral("deutsch.txt"));
        break;
    case Make::ReadFails:
        // Opens for anyone, root included, and every read fails with EIO:
        // offset 0 of a process's memory is never mapped.
        QFile::link(QStringLiteral("/proc/self/mem"), path);
        break;
    case Make::Fifo:
        ::mkfifo(local.constData(), 0600);
        break;
    case Make::EndlessDevice:
        QFile::link(QStringLiteral("/dev/zero"), path);
        break;
    }
    return path;
}

void TestHostileFiles::afterLoad(const QTemporaryDir &dir, Then then, const QString &path)
{
    const QByteArray other("Zebra ;zebro\n");
    switch (then) {
    case Then::Nothing:
        break;
    case Then::OverwrittenInPlace: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(other);
        break;
    }
    case Then::ReplacedByRename: {
        const QString next = dir.filePath(QStringLiteral("next.txt"));
        QFile file(next);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(other);
        file.close();
        QVERIFY(std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) == 0);
        break;
    }
    case Then::Deleted:
        QVERIFY(QFile::remove(path));
        break;
    }
}

void TestHostileFiles::hostileFile()
{
    QFETCH(Make, make);
    QFETCH(QByteArray, contents);
    QFETCH(Then, then);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, reason);

    // Each row in a folder of its own.
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = prepare(dir, make, contents);

    // A file that fails to open is known without reading it; root opens any file.
    if (make != Make::NoPermission || ::geteuid() != 0)
        QCOMPARE(canOpen(fsPath(path)), reason.isEmpty() || make == Make::ReadFails);

    if (!reason.isEmpty()) {
        const bool asNobody = make == Make::NoPermission && ::geteuid() == 0;
        QCOMPARE(asNobody ? loadFailureAsNobody(path) : loadFailure(path), errorText(path, reason.constData()));
        return;
    }

    const TextBuffer text = decodeDictionaryText(readWholeFile(fsPath(path)));
    const WordList list = WordList::fromFile(fsPath(path), german());
    afterLoad(dir, then, path);
    if (QTest::currentTestFailed())
        return;

    // Every line in file order, each byte where it was: nothing lost or added.
    const LineSpans spans = splitLines(text);
    QCOMPARE(qsizetype(spans.size()), lines.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const std::string_view line = lineText(text, spans[i]);
        QVERIFY2(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())) == lines[qsizetype(i)],
                 qPrintable(QStringLiteral("line %1 differs").arg(i)));
    }

    // The list orders and answers as any other: every line is found again.
    QCOMPARE(list.count(), lines.size());
    for (std::int32_t i = 1; i < list.count(); ++i)
        QVERIFY(list.compare(list.lineAt(i - 1), list.lineAt(i)) <= 0);
    for (qsizetype i = 0; i < lines.size() && i < 64; ++i) {
        const std::string_view key(lines[i].constData(), static_cast<std::size_t>(lines[i].size()));
        std::int32_t index = -1;
        QVERIFY(list.find(key, index));
        QCOMPARE(list.compare(key, list.lineAt(index)), 0);
    }
}

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
