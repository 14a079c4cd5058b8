// The shared case tables run without Qt, so that they also run where no Qt
// exists: the Windows cross build under Wine. Prints every failed check and
// exits with 1 if there was one.
#include "cases/collationcases.h"
#include "cases/filecases.h"
#include "cases/words.h"

#include <dictionary/collation.h>
#include <dictionary/consoleoutput.h>
#include <dictionary/dictionaryfile.h>
#include <dictionary/dictionaryerror.h>
#include <dictionary/programfolder.h>
#include <dictionary/systemerror.h>
#include <dictionary/textcodec.h>
#include <dictionary/wordlist.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace lumarko;
namespace fs = std::filesystem;

namespace {

// Both expectEqual and fail raise this count. run compares it before and after a group to choose
// PASS or FAIL, and main turns it into the exit code.
int failures = 0;

// Makes invisible differences visible in a failure message: a line feed prints as \x0A, while
// bytes from 0x80 up pass unchanged, so UTF-8 letters stay readable.
std::string escaped(std::string_view text)
{
    std::string result = "\"";
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC4 is negative and would count as below
        // 0x20; the cast keeps it out of the escaped range.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '\\') {
            // An escape takes four characters and the terminator, so eight are enough.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            result += hex;
        } else {
            result += c;
        }
    }
    return result + "\"";
}

// expectEqual picks one of these by the type of the value. Pass it std::string, not a bare
// literal: a pointer converts to bool before it converts to std::string, so the literal would
// print as true.
std::string describe(const std::string &text) { return escaped(text); }
std::string describe(int value) { return std::to_string(value); }
std::string describe(bool value) { return value ? "true" : "false"; }
std::string describe(const std::vector<std::string> &lines)
{
    std::string result = "{";
    // The opening brace is one character, so a size above 1 means that an element is already
    // there. Even an empty line adds its two quotes and gets its comma.
    for (const auto &line : lines)
        result += (result.size() > 1 ? ", " : "") + escaped(line);
    return result + "}";
}

// A mismatch is counted and printed but does not stop the caller, so one run shows all the
// differences it reaches. Both types need a describe overload.
template<typename Actual, typename Expected>
void expectEqual(const Actual &actual, const Expected &expected, const std::string &where)
{
    if (actual == expected)
        return;
    ++failures;
    std::fprintf(stderr, "FAIL %s\n  actual:   %s\n  expected: %s\n", where.c_str(),
                 describe(actual).c_str(), describe(expected).c_str());
}

// For findings without a pair of values to show, such as a load that should have failed or an
// exception.
void fail(const std::string &where, const std::string &what)
{
    ++failures;
    std::fprintf(stderr, "FAIL %s: %s\n", where.c_str(), what.c_str());
}

// Runs one group of checks; an exception fails the group, not the program.
void run(const std::string &group, const std::function<void()> &checks)
{
    // Remembered rather than reset, since failures also holds the total of the earlier groups.
    const int before = failures;
    try {
        checks();
    } catch (const std::exception &error) {
        // Counted before the comparison below, so a group that threw is printed as FAIL.
        fail(group, std::string("threw: ") + error.what());
    }
    std::printf("%s %s\n", failures == before ? "PASS" : "FAIL", group.c_str());
}

// Going through u8string gives UTF-8 on every system; on Windows, string() would convert to the
// code page and could lose letters. The copy is needed because char8_t strings do not convert to
// std::string.
std::string utf8(const fs::path &path)
{
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The counterpart of utf8: a path built from plain char would be read in the code page on Windows.
fs::path fromUtf8(std::string_view text)
{
    return fs::path(std::u8string(text.begin(), text.end()));
}

// The lines of a file in file order, as the list reads them before it orders them.
std::vector<std::string> fileLines(const fs::path &file)
{
    // The lines are copied into strings, so the result does not depend on this buffer after the
    // return.
    const TextBuffer text = decodeDictionaryText(readWholeFile(file));
    std::vector<std::string> lines;
    for (const LineSpan line : splitLines(text))
        lines.emplace_back(lineText(text, line));
    return lines;
}

// The lines in the order the list gives them, where fileLines keeps that of the file.
std::vector<std::string> linesOf(const WordList &list)
{
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < list.count(); ++i)
        lines.emplace_back(list.lineAt(i));
    return lines;
}

void writeFile(const fs::path &path, const std::string &bytes)
{
    // Binary, or Windows would write each LF as CR LF and change the line breaks under test.
    // Truncating lets the load cases reuse one file name.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings a late write error to light, which the destructor would swallow. A
    // failed open or write leaves the stream bad as well, so this one test covers all three.
    if (!file.flush())
        throw std::runtime_error("cannot write the fixture " + utf8(path));
}

// Comparing neighbours is enough for a transitive order. Equal neighbours are allowed, and a list
// of no or one line passes.
void expectOrdered(const WordList &list, const std::string &where)
{
    for (std::int32_t i = 1; i < list.count(); ++i) {
        if (list.compare(list.lineAt(i - 1), list.lineAt(i)) > 0)
            fail(where, "out of order at line " + std::to_string(i));
    }
}

// One table row: an exception fails the row and the table goes on.
void checkRow(const std::string &row, const std::function<void()> &checks)
{
    try {
        checks();
    } catch (const std::exception &error) {
        fail(row, std::string("threw: ") + error.what());
    }
}

struct NamedCollation
{
    std::string name;
    std::shared_ptr<const Collation> collation;
};

// Each row is also compared with its sides swapped, and the result must be the exact negative: 1
// becomes -1 and 0 stays 0. A comparison that is right in one direction only is caught this way.
void compareTable(const NamedCollation &named)
{
    const Collation &collation = *named.collation;
    for (const auto &row : cases::compareCases) {
        const std::string where = named.name + ", " + std::string(row.name);
        expectEqual(collation.compareUtf8(row.a, row.b), row.result, where);
        expectEqual(collation.compareUtf8(row.b, row.a), -row.result, where + " (reversed)");
    }
}

// Builds one key per word, checks each pair of keys against a direct comparison, then sorts and
// searches a whole list of the same words.
void sortKeysOrderAsCompare(const NamedCollation &named)
{
    const Collation &collation = *named.collation;
    std::vector<std::string> keys;
    // Reused for each word, which relies on decodeUtf8Lenient replacing the old content.
    std::u16string text;
    for (const auto word : cases::words) {
        decodeUtf8Lenient(word, text);
        keys.emplace_back();
        collation.appendSortKey(text, keys.back());
    }
    std::u16string other;
    for (std::size_t i = 0; i < std::size(cases::words); ++i) {
        decodeUtf8Lenient(cases::words[i], text);
        // Starts at 0 rather than after i, so each pair is met in both directions and each word
        // also meets itself, where both results must be 0.
        for (std::size_t j = 0; j < std::size(cases::words); ++j) {
            decodeUtf8Lenient(cases::words[j], other);
            const int byKeys = keys[i].compare(keys[j]);
            const int byCompare = collation.compare(text, other);
            // std::string::compare promises only a sign, so it is folded first: 7 gives 1 - 0 = 1
            // and -3 gives 0 - 1 = -1. Collation::compare must itself return exactly -1, 0 or 1.
            if ((byKeys > 0) - (byKeys < 0) != byCompare)
                fail(named.name + ", " + escaped(cases::words[i]) + " against "
                         + escaped(cases::words[j]),
                     "keys order " + std::to_string(byKeys) + ", compare " + std::to_string(byCompare));
        }
    }

    // The whole list ordered by those keys, and every word found again.
    std::string lines;
    // The break after the last word adds no line, so the count below equals the number of words.
    for (const auto word : cases::words)
        (lines += word) += '\n';
    const WordList list = WordList::fromText(lines, named.collation);
    expectEqual(list.count(), static_cast<int>(std::size(cases::words)), named.name + ", word count");
    expectOrdered(list, named.name + ", ordered words");
    for (const auto word : cases::words) {
        std::int32_t at = -1;
        // The line found has to compare equal to the word, not match it byte for byte, since a
        // collation may treat different spellings as equal.
        if (!list.find(word, at) || list.compare(list.lineAt(at), word) != 0)
            fail(named.name + ", Find " + escaped(word), "not found");
    }
}

void loadCases(const std::shared_ptr<const Collation> &collation, const fs::path &folder)
{
    for (const auto &row : cases::loadCases()) {
        checkRow(row.name, [&] {
            // One name serves all rows; writeFile replaces the content each time.
            const fs::path file = folder / "variant.txt";
            writeFile(file, row.bytes);
            // First the decoded lines in file order, then the list's count and order, so a
            // decoding failure can be told from an ordering one.
            expectEqual(fileLines(file), row.lines, row.name);
            // Ordering needs every line's sort key where no fast coder exists.
            const WordList list = WordList::fromFile(file, collation);
            expectEqual(list.count(), static_cast<int>(row.lines.size()), row.name + ", ordered count");
            expectOrdered(list, row.name + ", ordered");
        });
    }
}

void findTable(const std::shared_ptr<const Collation> &collation)
{
    for (const auto &row : cases::findCases) {
        const std::string name(row.name);
        checkRow(name, [&] {
            const WordList list = WordList::fromText(row.lines, collation);
            // No line has this index, so an index that find leaves unset shows up wherever the row
            // expects a real one.
            std::int32_t at = -1;
            const bool found = list.find(row.key, at);
            expectEqual(found, row.found, name + ", found");
            expectEqual(static_cast<int>(at), row.index, name + ", index");
        });
    }
}

// Windows words its messages in the system's language, so the expected text is asked from the
// system by error number; elsewhere the table holds it.
std::string expectedReason(const cases::OpenErrorCase &row)
{
#ifdef _WIN32
    wchar_t *buffer = nullptr;
    // With ALLOCATE_BUFFER the function stores a pointer to its own memory, hence the cast of
    // &buffer and the LocalFree after the copy. IGNORE_INSERTS leaves placeholders alone, as no
    // arguments are passed.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, row.windowsError, 0,
                                        reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::wstring text(buffer, length);
    LocalFree(buffer);
    // Cuts the line break that ends a system message: in "abc.\r\n" the last other character is at
    // 3, so erasing starts at 4. If nothing else is there, npos + 1 wraps to 0 and the text
    // becomes empty.
    text.erase(text.find_last_not_of(L"\r\n") + 1);
    return utf8(fs::path(text));
#else
    return std::string(row.posixReason);
#endif
}

void openErrors(const std::shared_ptr<const Collation> &collation, const fs::path &folder)
{
    fs::create_directory(folder / fromUtf8(cases::folderName));
    for (const auto &row : cases::openErrorCases) {
        const fs::path path = folder / fromUtf8(row.path);
        // Only a DictionaryError is expected here. Another exception leaves the loop and fails the
        // whole group in run, as these rows do not go through checkRow.
        try {
            WordList::fromFile(path, collation);
            fail(std::string(row.name), "the load did not fail");
        } catch (const DictionaryError &error) {
            // make_preferred changes its path in place, so it works on a copy.
            expectEqual(std::string(error.what()),
                        // Named with the system's separators, whatever the caller wrote.
                        "Unable to open file \"" + utf8(fs::path(path).make_preferred()) + "\": "
                                + expectedReason(row),
                        std::string(row.name));
        }
    }
}

// Where a path of MAX_PATH (260) characters or more must be written in its
// extended form to be created at all; elsewhere the path itself.
fs::path creatable(const fs::path &path)
{
#ifdef _WIN32
    // Windows takes a path with this prefix literally, so it must already be absolute, free of dot
    // parts and written with backslashes; the three calls see to that.
    return fs::path(L"\\\\?\\" + fs::absolute(path).lexically_normal().make_preferred().wstring());
#else
    return path;
#endif
}

// A program folder deeper than MAX_PATH: the lists there are read by their
// plain paths, and a missing one is named by its plain path.
void deepFolder(const std::shared_ptr<const Collation> &collation, const fs::path &folder)
{
    // Six folders, a to f, each of 50 letters, a space and one accented letter: 52 characters and
    // a separator, so 6 * 53 = 318 characters, past 260 wherever the test folder lies.
    fs::path deep = folder;
    for (char letter = 'a'; letter < 'g'; ++letter)
        deep /= fromUtf8(std::string(50, letter) + " \xC4\x89");
    if (utf8(fs::absolute(deep)).size() < 300)
        fail("deep folder", "the fixture path is too short");
    fs::create_directories(creatable(deep));
    // Written out of order, so the check below also shows that the list was sorted.
    writeFile(creatable(deep / "deutsch.txt"), "Haus ;domo\r\nApfel ;pomo\r\n");

    const WordList list = WordList::fromFile(deep / "deutsch.txt", collation);
    expectEqual(linesOf(list), std::vector<std::string>{"Apfel ;pomo", "Haus ;domo"}, "read by its plain path");

    const fs::path missing = deep / "esperanto.txt";
    try {
        WordList::fromFile(missing, collation);
        fail("deep folder", "a missing list loaded");
    } catch (const DictionaryError &error) {
        // The reason differs between systems and is left out, but the closing quote and colon are
        // included, so the path must match to its end.
        expectEqual(std::string(error.what()).starts_with("Unable to open file \"" + utf8(missing) + "\": "), true,
                    "a missing list named by its plain path");
    }

    // Removed from the bottom up: the runtime's remove_all stops at MAX_PATH.
#ifdef _WIN32
    DeleteFileW(creatable(deep / "deutsch.txt").c_str());
    // RemoveDirectoryW takes only empty folders, so the file goes first and then each level from
    // the deepest up. The test folder itself is left to main.
    for (fs::path level = deep; level != folder; level = level.parent_path())
        RemoveDirectoryW(creatable(level).c_str());
#else
    // The first part of the path below the test folder is the topmost of the nested folders, and
    // removing it takes the rest along.
    fs::remove_all(folder / deep.lexically_relative(folder).begin()->string());
#endif
}

// Standard output led elsewhere for one check, and back.
class StandardOutputRedirect
{
public:
#ifdef _WIN32
    // Both handles are borrowed: the caller closes the one it passes, and the destructor only puts
    // the old one back.
    explicit StandardOutputRedirect(HANDLE handle) : m_saved(GetStdHandle(STD_OUTPUT_HANDLE))
    {
        SetStdHandle(STD_OUTPUT_HANDLE, handle);
    }
    ~StandardOutputRedirect() { SetStdHandle(STD_OUTPUT_HANDLE, m_saved); }
#else
    // A negative number closes standard output.
    explicit StandardOutputRedirect(int fd)
    {
        // Text still buffered by printf, such as earlier PASS lines, would otherwise end up in the
        // redirected stream.
        std::fflush(stdout);
        // Keeps the original output open under another number while descriptor 1 points elsewhere.
        m_saved = ::dup(STDOUT_FILENO);
        if (fd >= 0)
            ::dup2(fd, STDOUT_FILENO);
        else
            ::close(STDOUT_FILENO);
    }
    // dup2 first closes whatever holds descriptor 1 by then, so this works after a redirect and
    // after a closed output alike.
    ~StandardOutputRedirect()
    {
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
    }
#endif
    // A copy would restore the output a second time and, with descriptors, close the saved number
    // twice.
    StandardOutputRedirect(const StandardOutputRedirect &) = delete;
    StandardOutputRedirect &operator=(const StandardOutputRedirect &) = delete;

private:
#ifdef _WIN32
    HANDLE m_saved;
#else
    int m_saved = -1;
#endif
};

// Gives the outcome as text, so that a write that wrongly succeeds shows up as "(written)" in the
// comparison.
std::string writeError(const std::function<void()> &write)
{
    try {
        write();
    } catch (const DictionaryError &error) {
        return error.what();
    }
    return "(written)";
}

// What the console lookup prints: UTF-8 bytes to a file; an error naming the
// reason where the stream refuses them.
void standardOutput(const fs::path &folder)
{
    // The literal is split because a hex escape takes every hex digit that follows, and the a of
    // "apelo" is one.
    const std::string text = "\xC4\x89" "apelo = Hut\n";
    const fs::path file = folder / "standard-output.txt";
    {
#ifdef _WIN32
        // Opened without sharing, so it must be closed before the file can be read back below.
        HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
        StandardOutputRedirect redirect(handle);
        writeStandardStream(StandardStream::Output, text);
        CloseHandle(handle);
#else
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        StandardOutputRedirect redirect(fd);
        writeStandardStream(StandardStream::Output, text);
        ::close(fd);
#endif
    }
    std::ifstream written(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    expectEqual(bytes, text, "UTF-8 bytes to a file");

    std::string refused;
    std::string reason;
#ifdef _WIN32
    // A handle with read access only, so that each write through it is refused.
    HANDLE readOnly = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    {
        StandardOutputRedirect redirect(readOnly);
        refused = writeError([&] { writeStandardStream(StandardStream::Output, text); });
    }
    CloseHandle(readOnly);
    reason = systemErrorText(ERROR_ACCESS_DENIED);
#else
    // This device can be opened for writing, but every write fails as if the disk were full.
    const int full = ::open("/dev/full", O_WRONLY);
    {
        StandardOutputRedirect redirect(full);
        refused = writeError([&] { writeStandardStream(StandardStream::Output, text); });
    }
    ::close(full);
    reason = systemErrorText(ENOSPC);
#endif
    expectEqual(refused, "Unable to write to standard output: " + reason, "a stream that refuses");

#ifndef _WIN32
    // Closed at start: guarded, it refuses writes, and no file takes its number.
    std::string closed;
    int opened = -1;
    {
        StandardOutputRedirect redirect(-1);
        // Must run after the output is closed and before the next open: open returns the lowest
        // free number, which would be 1, and later output would go into that file.
        guardStandardStreams();
        closed = writeError([&] { writeStandardStream(StandardStream::Output, text); });
        opened = ::open(file.c_str(), O_RDONLY);
    }
    ::close(opened);
    expectEqual(closed, "Unable to write to standard output: " + systemErrorText(EBADF), "closed output");
    expectEqual(opened != STDOUT_FILENO, true, "a file opened after a closed output");
#endif
}

#ifdef _WIN32
// Runs a copy of the probe from a folder whose name is not ASCII; the probe
// prints its program folder, which must be that folder exactly.
void programFolderNotAscii(const fs::path &folder)
{
    // The name mixes spaces, an umlaut and Esperanto letters; the latter are missing from the
    // Western code page, so a path converted through it would not come back the same.
    const fs::path home = folder / fromUtf8("Wörter buch ĉ ŝ");
    fs::create_directories(home);
    const fs::path probe = home / "probe.exe";
    fs::copy_file(programFolder() / "programfolder_probe.exe", probe,
                  fs::copy_options::overwrite_existing);

    const fs::path output = folder / "probe-output.txt";
    // The probe gets the file only if the handle is marked inheritable here and CreateProcessW is
    // also told to pass handles on.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot create " + utf8(output));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without this flag the handles set below are ignored.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    // Quoted because the folder name has spaces. CreateProcessW may write into the command line,
    // so it needs a buffer of its own, not a literal.
    std::wstring commandLine = L"\"" + probe.wstring() + L"\"";
    // Started from another folder: the answer must not depend on it.
    const std::wstring workingFolder = folder.root_path().wstring();
    const BOOL started = CreateProcessW(probe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, workingFolder.c_str(), &startup, &process);
    // The probe holds its own copy. Closing ours before the check also covers a failed start.
    CloseHandle(out);
    if (!started)
        throw std::runtime_error("cannot start " + utf8(probe));
    WaitForSingleObject(process.hProcess, INFINITE);
    // Starts as a failure, so an exit code that cannot be read does not pass for success.
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    expectEqual(static_cast<int>(exitCode), 0, "probe exit code");
    std::ifstream printed(output, std::ios::binary);
    std::ostringstream text;
    text << printed.rdbuf();
    // Compared whole, so the probe must print the path without a line break.
    expectEqual(text.str(), utf8(home), "program folder");
}
#endif

} // namespace

int main()
{
    // A folder of its own in the working directory, which CTest sets to the
    // build tree.
    const fs::path folder = fs::absolute("tst_corecases.tmp");
    // Clears what an interrupted earlier run may have left behind.
    fs::remove_all(folder);
    fs::create_directories(folder);

    // German by name, since the user's locale is whatever the machine has.
    const auto german = Collation::forLocale("de_DE");
    const std::vector<NamedCollation> collations = {
        {"German", german}, {"root", Collation::forLocale("")}, {"user's locale", Collation::forUserLocale()}};

    // The comparison checks run for all three collations, the remaining groups with German only.
    // Capturing by reference is fine, as run calls the checks before it returns.
    for (const auto &named : collations) {
        run("compare, " + named.name, [&] { compareTable(named); });
        run("sort keys order as compare, " + named.name, [&] { sortKeysOrderAsCompare(named); });
    }
    run("load every mark and line break", [&] { loadCases(german, folder); });
    run("find", [&] { findTable(german); });
    run("open errors name path and reason", [&] { openErrors(german, folder); });
    run("standard output", [&] { standardOutput(folder); });
    run("program folder deeper than MAX_PATH", [&] { deepFolder(german, folder); });
#ifdef _WIN32
    run("program folder not ASCII", [&] { programFolderNotAscii(folder); });
#endif

    // deepFolder has already removed its own tree by now, which this call could not do past
    // MAX_PATH on Windows.
    fs::remove_all(folder);
    std::printf("%d failed checks\n", failures);
    return failures == 0 ? 0 : 1;
}
