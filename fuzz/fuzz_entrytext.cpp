// The entry-text transforms on arbitrary bytes: never a failure, never a "~"
// on screen, and every byte other than the exchanged ones kept in place.
#include "fuzzcheck.h"

#include <dictionary/entrytext.h>

#include <string>

using namespace lumarko;
using namespace lumarko::fuzz;

namespace {

// to equals from with each byte `a` exchanged for `b` and nothing else changed.
void checkExchanged(std::string_view from, std::string_view to, char a, char b)
{
    FUZZ_CHECK(from.size() == to.size());
    for (std::size_t i = 0; i < from.size(); ++i)
        FUZZ_CHECK(to[i] == (from[i] == a ? b : from[i]));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text = bytesOf(data, size);

    const std::string key = starToTilde(text);
    checkExchanged(text, key, '*', '~');
    const std::string shown = tildeToStar(text);
    checkExchanged(text, shown, '~', '*');
    FUZZ_CHECK(tildeToStar(key) == shown);

    const std::string entry = formatEntry(text);
    FUZZ_CHECK(entry.find('~') == std::string::npos);
    const std::size_t separator = text.find(" ;");
    if (separator != std::string_view::npos) {
        // "head ;tail" -> "head = tail": the head with its space, then "= ".
        FUZZ_CHECK(entry.size() == size + 1);
        FUZZ_CHECK(entry.compare(0, separator + 3, tildeToStar(text.substr(0, separator + 1)) + "= ") == 0);
        FUZZ_CHECK(entry.substr(separator + 3) == tildeToStar(text.substr(separator + 2)));
    } else {
        // No separator: "= " and the line from its second byte.
        FUZZ_CHECK(entry.size() == (size == 0 ? 2 : size + 1));
        FUZZ_CHECK(entry.starts_with("= "));
        FUZZ_CHECK(entry.substr(2) == tildeToStar(text.substr(size == 0 ? 0 : 1)));
    }
    return 0;
}
