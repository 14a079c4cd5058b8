// A dictionary file of arbitrary bytes, read as the program reads it: from
// disk, marks detected, UTF-16 converted, cut into lines, then ordered and
// searched. No line may be lost, changed or invented on the way.
#include "fuzzcheck.h"

#include <dictionary/dictionaryfile.h>
#include <dictionary/wordlist.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

using namespace lumarko;
using namespace lumarko::fuzz;

namespace {

// One in-memory file per fuzzing process, rewritten for every input and opened
// by path as any dictionary file is; a disk file would make the run wait on
// the disk at every rewrite.
struct ScratchFile
{
    int fd = ::memfd_create("lumarko-fuzz", MFD_CLOEXEC);
    std::filesystem::path path = "/proc/self/fd/" + std::to_string(fd);
};

const ScratchFile &scratchFile()
{
    static const ScratchFile file;
    FUZZ_CHECK(file.fd >= 0);
    return file;
}

void writeScratch(std::string_view bytes)
{
    const int fd = scratchFile().fd;
    FUZZ_CHECK(::ftruncate(fd, 0) == 0);
    FUZZ_CHECK(::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
}

// The line rule written plainly, apart from the loader's own splitter: a line
// runs up to the next CR or LF; after it one CR is skipped, then one LF. So
// CR LF, LF and CR each end one line, LF CR and CR CR LF leave an empty line
// between, a break at the very end adds no line and no text gives no lines.
std::vector<std::string_view> referenceLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        if (end < text.size() && text[end] == '\r')
            ++end;
        if (end < text.size() && text[end] == '\n')
            ++end;
        at = end;
    }
    return lines;
}

// The reference holds to the rule's own examples; the first is the one a
// splitter that counts CR LF as two breaks gets wrong, as {"a", "", "b"}.
void checkReference()
{
    using Lines = std::vector<std::string_view>;
    const std::pair<std::string_view, Lines> examples[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\r\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"\r\n", {""}},
        {"", {}},
    };
    for (const auto &[text, lines] : examples)
        FUZZ_CHECK(referenceLines(text) == lines);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    checkReference();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes = bytesOf(data, size);

    const TextBuffer decoded = decodeDictionaryText(TextBuffer(bytes));
    const std::string_view text = decoded;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        // Converted UTF-16 is always valid UTF-8: unpaired surrogates become
        // U+FFFD rather than vanishing or leaking through as broken bytes.
        FUZZ_CHECK(isValidUtf8(text));
        FUZZ_CHECK(text.size() <= (size - 2) / 2 * 3);
    } else if (bytes.starts_with("\xEF\xBB\xBF")) {
        FUZZ_CHECK(text == bytes.substr(3));
    } else {
        FUZZ_CHECK(text == bytes);
    }

    // The splitter and the loader both cut exactly where the rule cuts.
    const std::vector<std::string_view> expectedLines = referenceLines(text);
    const auto spans = splitLines(text);
    FUZZ_CHECK(spans.size() == expectedLines.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        FUZZ_CHECK(spans[i].begin == static_cast<std::size_t>(expectedLines[i].data() - text.data()));
        FUZZ_CHECK(spans[i].length == expectedLines[i].size());
    }

    writeScratch(bytes);
    const WordList list = WordList::fromFile(scratchFile().path, size % 2 == 0 ? germanCollation() : rootCollation());
    std::vector<std::string> expected(expectedLines.begin(), expectedLines.end());
    FUZZ_CHECK(list.count() == static_cast<std::int32_t>(expected.size()));
    std::vector<std::string> sorted;
    for (std::int32_t i = 0; i < list.count(); ++i)
        sorted.emplace_back(list.lineAt(i));
    checkOrdered(list);
    // Ordering only moves lines: the same lines, duplicates included.
    std::sort(expected.begin(), expected.end());
    std::sort(sorted.begin(), sorted.end());
    FUZZ_CHECK(expected == sorted);

    checkFind(list, {});
    checkFind(list, text.substr(0, 8));
    for (const std::string &line : expected) {
        checkFind(list, line);
        if (&line - expected.data() >= 8)
            break;
    }
    return 0;
}
