// Arbitrary lines ordered and searched under German and root collation. The
// fast paths (primary codes, sort-key heads, the merge of lines the coder
// cannot take) must agree with Compare everywhere: the order of every pair of
// neighbours, and every Find against the plain bisection by Compare.
#include "fuzzcheck.h"

#include <dictionary/wordlist.h>

#include <string>
#include <vector>

using namespace lumarko;
using namespace lumarko::fuzz;

namespace {

void checkCollation(const std::shared_ptr<const Collation> &collation, std::string_view text)
{
    WordList list(collation);
    list.LoadText(std::string(text));
    list.Sort();
    list.MarkSorted();
    checkOrdered(list);

    std::vector<std::string> keys{std::string(), std::string(text.substr(0, 16))};
    const std::int32_t count = list.Count();
    for (std::int32_t i = 0; i < count && keys.size() < 40; i += 1 + count / 12) {
        const std::string line(list.LineAt(i));
        keys.push_back(line);
        keys.push_back(line.substr(0, line.size() / 2));
        keys.push_back(line + "a");
        keys.push_back(line + "\xFF");
        keys.push_back(line.empty() ? line : line.substr(1));
    }
    for (const std::string &key : keys)
        checkFind(list, key);

    // Every line is found where an equal line stands.
    for (std::int32_t i = 0; i < count; i += 1 + count / 12) {
        std::int32_t index = -1;
        FUZZ_CHECK(list.Find(list.LineAt(i), index));
        FUZZ_CHECK(list.Compare(list.LineAt(i), list.LineAt(index)) == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text = bytesOf(data, size);
    checkCollation(germanCollation(), text);
    checkCollation(rootCollation(), text);

    // Compare is a sign and antisymmetric, on any two lines.
    const std::size_t half = text.find('\n');
    if (half != std::string_view::npos) {
        const std::string_view a = text.substr(0, half);
        const std::string_view b = text.substr(half + 1);
        for (const auto *collation : {&germanCollation(), &rootCollation()}) {
            WordList list(*collation);
            const int ab = list.Compare(a, b);
            FUZZ_CHECK(ab >= -1 && ab <= 1);
            FUZZ_CHECK(list.Compare(b, a) == -ab);
            FUZZ_CHECK(list.Compare(a, a) == 0);
        }
    }
    return 0;
}
