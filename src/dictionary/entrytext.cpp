#include <dictionary/entrytext.h>

namespace lumarko {

namespace {

std::string replaceByte(std::string_view text, char from, char to)
{
    std::string result(text);
    for (char &c : result) {
        if (c == from)
            c = to;
    }
    return result;
}

} // namespace

std::string starToTilde(std::string_view text)
{
    return replaceByte(text, '*', '~');
}

std::string tildeToStar(std::string_view text)
{
    return replaceByte(text, '~', '*');
}

std::string formatEntry(std::string_view line)
{
    const std::size_t at = line.find(entrySeparator);
    // Without a separator the head is empty and the translation starts at the
    // second byte, as the stored format has always been read.
    const std::string_view head = at == std::string_view::npos ? std::string_view{}
                                                               : line.substr(0, at + 1);
    const std::string_view tail = at == std::string_view::npos
                                      ? (line.empty() ? line : line.substr(1))
                                      : line.substr(at + entrySeparator.size());
    std::string result;
    result.reserve(head.size() + 2 + tail.size());
    result.append(head).append("= ").append(tail);
    return tildeToStar(result);
}

} // namespace lumarko
