// lumarko-gendict: writes a generated dictionary file to standard output.
#include "dictionarygenerator.h"
#include "wordsource.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

using lumarko::DictionaryGenerator;
using lumarko::WordSource;

namespace {

// Kept apart from the code because it has two outlets: --help prints it to standard output with
// status 0, usageError() appends it to the message on standard error.
constexpr const char *usage =
    "usage: lumarko-gendict --lines N --seed S --direction de|eo\n"
    "                       [--words-de FILE] [--words-eo FILE] > dictionary.txt\n"
    "Writes N lines \"headword ;translation\" (UTF-8, LF) made of real words:\n"
    "direction de has German headwords, eo Esperanto ones. The same seed gives\n"
    "the same file. The word lists default to Debian's /usr/share/dict/ngerman\n"
    "(package wngerman) and /usr/share/dict/esperanto (package wesperanto).\n";

// Accepts the text only if the number fills it completely: "12x" stops at the x, so end differs
// from the end of the text and the result is empty. Empty text, a leading space or plus sign, and
// a value too large for Number fail too.
template<typename Number>
std::optional<Number> parseNumber(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Returns the status for a wrong command line, so that main() can report and leave in one
// statement; failures while reading or writing give 1 instead.
int usageError(const std::string &message)
{
    std::fprintf(stderr, "lumarko-gendict: %s\n%s", message.c_str(), usage);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    std::optional<std::size_t> lines;
    std::optional<std::uint64_t> seed;
    std::optional<DictionaryGenerator::Direction> direction;
    std::string germanPath = "/usr/share/dict/ngerman";
    std::string esperantoPath = "/usr/share/dict/esperanto";

    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        // Each option other than help takes a value, so this is tested before the name is known:
        // an unknown option in last place is reported as lacking its value.
        if (i + 1 >= argc)
            return usageError("missing value after " + std::string(option));
        // Steps over the value, so that the loop's own increment lands on the next option. If an
        // option is repeated, the last value counts.
        const std::string_view value = argv[++i];
        if (option == "--lines") {
            lines = parseNumber<std::size_t>(value);
            if (!lines)
                return usageError("--lines needs a whole number");
        } else if (option == "--seed") {
            seed = parseNumber<std::uint64_t>(value);
            if (!seed)
                return usageError("--seed needs a whole number");
        } else if (option == "--direction") {
            if (value == "de")
                direction = DictionaryGenerator::Direction::GermanToEsperanto;
            else if (value == "eo")
                direction = DictionaryGenerator::Direction::EsperantoToGerman;
            else
                return usageError("--direction is de or eo");
        } else if (option == "--words-de") {
            germanPath = value;
        } else if (option == "--words-eo") {
            esperantoPath = value;
        } else {
            return usageError("unknown option " + std::string(option));
        }
    }
    if (!lines || !seed || !direction)
        return usageError("--lines, --seed and --direction are required");

    try {
        const WordSource german = WordSource::fromFile(germanPath);
        const WordSource esperanto = WordSource::fromFile(esperantoPath);
        DictionaryGenerator generator(german, esperanto, *direction, *seed);
        const std::string text = generator.generate(*lines);
        // fwrite() may only fill the stream's buffer; without the flush, a full disk would show up
        // after main() had already chosen status 0.
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()
            || std::fflush(stdout) != 0) {
            std::perror("lumarko-gendict: writing the output");
            return 1;
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "lumarko-gendict: %s\n", error.what());
        return 1;
    }
    return 0;
}
