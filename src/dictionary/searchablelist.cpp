#include <dictionary/searchablelist.h>

namespace lumarko {

std::int32_t SearchableList::landingLine(std::string_view key) const
{
    std::int32_t index = 0;
    find(key, index);
    // Past every line: the last one shows.
    return index >= count() && count() > 0 ? count() - 1 : index;
}

} // namespace lumarko
