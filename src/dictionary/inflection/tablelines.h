#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

// The parts of text between separators, without empty ones.
std::vector<std::string_view> splitFields(std::string_view text, std::string_view separators);

// Calls read(fields, fail) for every line of a table compiled into the
// program that holds fields apart by spaces or tabs and is no comment (#).
// fail(why) throws std::invalid_argument naming the table, the line's number
// and the line, so that a mistake in a table is refused, never read into
// wrong forms.
template<typename Read>
void forEachTableLine(std::string_view table, std::string_view tableName, Read read)
{
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < table.size(); ++lineNumber) {
        const std::size_t end = std::min(table.find('\n', start), table.size());
        const std::string_view line = table.substr(start, end - start);
        start = end + 1;
        const std::vector<std::string_view> fields = splitFields(line, " \t\r");
        if (fields.empty() || fields.front().starts_with('#'))
            continue;
        const auto fail = [&](std::string_view why) {
            throw std::invalid_argument("Line " + std::to_string(lineNumber + 1) + " of the " + std::string(tableName)
                                        + ": " + std::string(why) + ": " + std::string(line));
        };
        read(fields, fail);
    }
}

} // namespace lumarko
