#include <dictionary/collation.h>

#include <dictionary/textcodec.h>

#include <array>

namespace lumarko {

int Collation::compareUtf8(std::string_view a, std::string_view b) const
{
    // On the stack where both texts fit, as nearly every line does, so that
    // ordering on all cores decodes without allocating. Not in thread_local
    // strings: MinGW-w64 frees their storage before it runs their destructors
    // when a thread ends, and the destructors then free it again.
    constexpr std::size_t onStack = 256;
    if (a.size() <= onStack && b.size() <= onStack) {
        std::array<char16_t, onStack> left;
        std::array<char16_t, onStack> right;
        return compare({left.data(), decodeUtf8Lenient(a, left.data())},
                       {right.data(), decodeUtf8Lenient(b, right.data())});
    }
    std::u16string left;
    std::u16string right;
    decodeUtf8Lenient(a, left);
    decodeUtf8Lenient(b, right);
    return compare(left, right);
}

} // namespace lumarko
