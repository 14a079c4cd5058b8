// Arbitrary lines ordered and searched under German and root collation. The
// fast paths (primary codes, sort-key heads, the merge of lines the coder
// cannot take) must agree with compare() everywhere: the order of every pair of
// neighbours, and every find() against the plain bisection by compare(). A
// list searched without ordering it must answer exactly as the ordered list:
// the same index, the same line there and after it, the same first and last
// line.
#include "fuzzcheck.h"

#include <dictionary/textcodec.h>
#include <dictionary/unorderedsearch.h>
#include <dictionary/wordlist.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace lumarko;
using namespace lumarko::fuzz;

namespace {

void checkCollation(const std::shared_ptr<const Collation> &collation, std::string_view text)
{
    const WordList list = WordList::fromText(text, collation);
    checkOrdered(list);

    std::vector<std::string> keys{std::string(), std::string(text.substr(0, 16))};
    const std::int32_t count = list.count();
    for (std::int32_t i = 0; i < count && keys.size() < 40; i += 1 + count / 12) {
        const std::string line(list.lineAt(i));
        keys.push_back(line);
        keys.push_back(line.substr(0, line.size() / 2));
        keys.push_back(line + "a");
        keys.push_back(line + "\xFF");
        keys.push_back(line.empty() ? line : line.substr(1));
    }
    for (const std::string &key : keys)
        checkFind(list, key);

    const UnorderedSearch unordered = UnorderedSearch::fromText(text, collation);
    for (const std::string &key : keys) {
        std::int32_t expected = -1;
        std::int32_t index = -1;
        FUZZ_CHECK(unordered.find(key, index) == list.find(key, expected));
        FUZZ_CHECK(index == expected);
        for (std::int32_t i = std::min(index, count - 1); i >= 0 && i < count && i <= index + 2; ++i)
            FUZZ_CHECK(unordered.lineAt(i) == list.lineAt(i));
    }
    if (count > 0) {
        const UnorderedSearch first = UnorderedSearch::fromText(text, collation);
        FUZZ_CHECK(first.lineAt(0) == list.lineAt(0));
        FUZZ_CHECK(first.lineAt(count - 1) == list.lineAt(count - 1));
    }

    // Every line is found where an equal line stands.
    for (std::int32_t i = 0; i < count; i += 1 + count / 12) {
        std::int32_t index = -1;
        FUZZ_CHECK(list.find(list.lineAt(i), index));
        FUZZ_CHECK(list.compare(list.lineAt(i), list.lineAt(index)) == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text = bytesOf(data, size);
    checkCollation(germanCollation(), text);
    checkCollation(rootCollation(), text);

    // compare() is a sign and antisymmetric, on any two lines.
    const std::size_t half = text.find('\n');
    if (half != std::string_view::npos) {
        const std::string_view a = text.substr(0, half);
        const std::string_view b = text.substr(half + 1);
        for (const auto *collation : {&germanCollation(), &rootCollation()}) {
            const Collation &order = **collation;
            const int ab = order.compareUtf8(a, b);
            FUZZ_CHECK(ab >= -1 && ab <= 1);
            FUZZ_CHECK(order.compareUtf8(b, a) == -ab);
            FUZZ_CHECK(order.compareUtf8(a, a) == 0);
            // The UTF-8 comparison is compare() on the leniently decoded texts.
            std::u16string left;
            std::u16string right;
            decodeUtf8Lenient(a, left);
            decodeUtf8Lenient(b, right);
            FUZZ_CHECK((*collation)->compare(left, right) == ab);
        }
    }
    return 0;
}
