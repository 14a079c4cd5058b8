#include <dictionary/collation.h>

#include <dictionary/textcodec.h>

namespace lumarko {

int Collation::compareUtf8(std::string_view a, std::string_view b) const
{
    // Per thread, so that ordering on all cores decodes without allocating.
    thread_local std::u16string left;
    thread_local std::u16string right;
    decodeUtf8Lenient(a, left);
    decodeUtf8Lenient(b, right);
    return compare(left, right);
}

} // namespace lumarko
