// A dictionary file of arbitrary bytes, read as the program reads it: from
// disk, marks detected, UTF-16 converted, cut into lines, then ordered and
// searched. No line may be lost, changed or invented on the way.
#include "fuzzcheck.h"

#include <dictionary/dictionaryfile.h>
#include <dictionary/wordlist.h>

#include <algorithm>
#include <filesystem>
#include <string>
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

bool isBreak(char c)
{
    return c == '\r' || c == '\n';
}

// Between two lines stands exactly one line break, CR LF, LF or CR; after the
// last line at most one; lines hold no CR or LF themselves.
void checkLineSpans(std::string_view text, const LineSpans &spans)
{
    FUZZ_CHECK(text.empty() == spans.empty());
    std::size_t at = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const LineSpan span = spans[i];
        const std::string_view gap = text.substr(at, span.begin - at);
        FUZZ_CHECK(span.begin >= at);
        FUZZ_CHECK(i == 0 ? gap.empty() : (gap == "\r\n" || gap == "\n" || gap == "\r"));
        FUZZ_CHECK(std::size_t{span.begin} + span.length <= text.size());
        const std::string_view line = text.substr(span.begin, span.length);
        FUZZ_CHECK(std::none_of(line.begin(), line.end(), isBreak));
        at = span.begin + span.length;
    }
    const std::string_view rest = text.substr(at);
    FUZZ_CHECK(rest.empty() || rest == "\r\n" || rest == "\n" || rest == "\r");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes = bytesOf(data, size);

    const std::string text = decodeDictionaryText(std::string(bytes));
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

    const auto spans = splitLines(text);
    checkLineSpans(text, spans);

    WordList list(size % 2 == 0 ? germanCollation() : rootCollation());
    writeScratch(bytes);
    list.load(scratchFile().path);
    FUZZ_CHECK(list.count() == static_cast<std::int32_t>(spans.size()));
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        expected.emplace_back(text.substr(spans[i].begin, spans[i].length));
        FUZZ_CHECK(list.lineAt(static_cast<std::int32_t>(i)) == expected.back());
    }

    list.sort();
    list.markSorted();
    FUZZ_CHECK(list.count() == static_cast<std::int32_t>(spans.size()));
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
