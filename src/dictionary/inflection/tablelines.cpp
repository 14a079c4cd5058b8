/*
 * Cuts text into views that point into it, so the text must outlive them.
 */
#include <dictionary/inflection/tablelines.h>

#include <algorithm>

namespace lumarko {

std::vector<std::string_view> splitFields(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while ((start = text.find_first_not_of(separators, start)) != std::string_view::npos) {
        // Without a further separator, npos is clamped to the size, which ends the last part
        // there.
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end;
    }
    return parts;
}

} // namespace lumarko
