#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

// The words of a word list with one word a line, such as those in
// /usr/share/dict, held in one buffer. Empty lines and lines containing the
// entry separator " ;" are left out, since they would break the entries built
// from them.
class WordSource
{
public:
    explicit WordSource(std::string text);

    // Reads the file in one pass. Throws std::runtime_error naming the file.
    static WordSource fromFile(const std::filesystem::path &path);

    std::size_t size() const { return m_words.size(); }
    bool empty() const { return m_words.empty(); }
    std::string_view at(std::size_t index) const;

private:
    struct Span
    {
        std::size_t begin;
        std::size_t length;
    };

    std::string m_text;
    std::vector<Span> m_words;
};

} // namespace lumarko
