/*
 * Exercises writeStandardStream and guardStandardStreams on the real standard output of the test
 * process. Each test points that output at a file, a target that refuses writes, or nothing, and
 * keeps the result as text. It compares only after the redirect's scope has ended, because the
 * test report uses the same stream. Windows handles and POSIX descriptors take separate paths to
 * the same checks.
 */
#include <app/consoleoutput.h>

#include <dictionary/systemerror.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace lumarko;

namespace {

// Standard output led elsewhere for one check, and back. Nothing may be
// compared meanwhile: Qt Test reports through the same stream on Linux.
class StandardOutputRedirect
{
public:
#ifdef _WIN32
    // The handle stays the caller's: it is neither duplicated nor closed here, so it must stay
    // open until the redirect is gone.
    explicit StandardOutputRedirect(HANDLE handle) : m_saved(GetStdHandle(STD_OUTPUT_HANDLE))
    {
        SetStdHandle(STD_OUTPUT_HANDLE, handle);
    }
    ~StandardOutputRedirect() { SetStdHandle(STD_OUTPUT_HANDLE, m_saved); }
#else
    // A negative number closes standard output.
    explicit StandardOutputRedirect(int fd)
    {
        // Text still in the buffer belongs to the old target; without the flush it would end up in
        // the redirected one.
        std::fflush(stdout);
        // The copy keeps the old target open while its usual number is closed or reused.
        m_saved = ::dup(STDOUT_FILENO);
        if (fd >= 0)
            ::dup2(fd, STDOUT_FILENO);
        else
            ::close(STDOUT_FILENO);
    }
    // Puts the old target back on its number, which also closes whatever took its place, and then
    // gives up the extra copy.
    ~StandardOutputRedirect()
    {
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
    }
#endif
    // A copy would restore the output and close the saved descriptor a second time.
    StandardOutputRedirect(const StandardOutputRedirect &) = delete;
    StandardOutputRedirect &operator=(const StandardOutputRedirect &) = delete;

private:
#ifdef _WIN32
    HANDLE m_saved;
#else
    int m_saved = -1;
#endif
};

// What writing reported: its error, or "(written)".
QString writeError(const std::function<void()> &write)
{
    // Turns the exception into text, so it can be carried out of the redirected scope and compared
    // there.
    try {
        write();
    } catch (const std::runtime_error &error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("(written)");
}

// The literal is split after \x89 because the "a" that follows is a hexadecimal digit and would be
// read as part of the escape.
const std::string printed = "\xC4\x89" "apelo = Hut\n";

} // namespace

class TestConsoleOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void writesUtf8BytesToAFile();
    void reportsAStreamThatRefuses();
#ifndef _WIN32
    void guardsAStreamClosedAtStart();
#endif

private:
    // Shared by the tests, which use different file names in it.
    QTemporaryDir m_dir;
};

// What the console lookup prints reaches a file as its UTF-8 bytes.
void TestConsoleOutput::writesUtf8BytesToAFile()
{
    const QString path = m_dir.filePath(QStringLiteral("output.txt"));
    QString error;
    {
#ifdef _WIN32
        HANDLE file = CreateFileW(path.toStdWString().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        {
            // The inner scope restores standard output before the file is closed, so it never
            // refers to a closed handle.
            StandardOutputRedirect redirect(file);
            error = writeError([] { writeStandardStream(StandardStream::Output, printed); });
        }
        CloseHandle(file);
#else
        const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        {
            StandardOutputRedirect redirect(file);
            error = writeError([] { writeStandardStream(StandardStream::Output, printed); });
        }
        ::close(file);
#endif
    }
    // Checked before the file, so a refused write is reported with its reason and not as missing
    // bytes.
    QCOMPARE(error, QStringLiteral("(written)"));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray::fromStdString(printed));
}

// A full disk, or on Windows a handle open for reading only: the error names
// the stream and the system's reason.
void TestConsoleOutput::reportsAStreamThatRefuses()
{
    QString error;
#ifdef _WIN32
    const QString path = m_dir.filePath(QStringLiteral("read-only.txt"));
    QFile existing(path);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    // Must be closed first: the open below shares the file for reading only and would fail beside
    // a handle that can write.
    existing.close();
    HANDLE readOnly = CreateFileW(path.toStdWString().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    {
        StandardOutputRedirect redirect(readOnly);
        error = writeError([] { writeStandardStream(StandardStream::Output, printed); });
    }
    CloseHandle(readOnly);
    const std::string reason = systemErrorText(ERROR_ACCESS_DENIED);
#else
    // Linux device that can be opened for writing but answers each write with ENOSPC.
    const int full = ::open("/dev/full", O_WRONLY);
    QVERIFY(full >= 0);
    {
        StandardOutputRedirect redirect(full);
        error = writeError([] { writeStandardStream(StandardStream::Output, printed); });
    }
    ::close(full);
    const std::string reason = systemErrorText(ENOSPC);
#endif
    // The exception's text has no line end; the program adds one when it prints the message.
    QCOMPARE(error, QStringLiteral("Unable to write to standard output: %1").arg(QString::fromStdString(reason)));
}

#ifndef _WIN32
// Closed at start and guarded, standard output refuses writes as a closed
// stream does, and the next file opened does not take its number.
void TestConsoleOutput::guardsAStreamClosedAtStart()
{
    const QByteArray path = QFile::encodeName(m_dir.filePath(QStringLiteral("opened.txt")));
    // Creates the file now, so that the later open for reading finds it.
    QVERIFY(QFile(QString::fromLocal8Bit(path)).open(QIODevice::WriteOnly));
    QString error;
    int opened = -1;
    {
        StandardOutputRedirect redirect(-1);
        // Has to run after the output is closed and before another file is opened.
        guardStandardStreams();
        error = writeError([] { writeStandardStream(StandardStream::Output, printed); });
        // open takes the lowest free number; without the guard that would be the one of standard
        // output, and later output would go into this file.
        opened = ::open(path.constData(), O_RDONLY);
    }
    ::close(opened);
    // The guard occupies the number, yet a write must still fail with the error of a closed
    // descriptor.
    QCOMPARE(error, QStringLiteral("Unable to write to standard output: %1")
                            .arg(QString::fromStdString(systemErrorText(EBADF))));
    QVERIFY(opened >= 0);
    QVERIFY(opened != STDOUT_FILENO);
}
#endif

// Needs no window system, only a core application.
QTEST_GUILESS_MAIN(TestConsoleOutput)
#include "tst_consoleoutput.moc"
