/*
 * Splits a word list into lines once and then hands out views of single words. The constructor
 * records each accepted line as an offset and a length in m_text; at() turns these back into a
 * view, which is valid only while the object and its text stay in place. Offsets, unlike stored
 * views, still fit after the object is moved.
 */
#include "wordsource.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace lumarko {

WordSource::WordSource(std::string text) : m_text(std::move(text))
{
    const std::string_view all(m_text);
    std::size_t begin = 0;
    while (begin < all.size()) {
        std::size_t end = all.find('\n', begin);
        if (end == std::string_view::npos)
            end = all.size();
        std::size_t length = end - begin;
        // Drops the carriage return of a CRLF line, so a line holding nothing else counts as
        // empty.
        if (length > 0 && all[begin + length - 1] == '\r')
            --length;
        const std::string_view word = all.substr(begin, length);
        if (!word.empty() && word.find(" ;") == std::string_view::npos)
            m_words.push_back({begin, length});
        begin = end + 1;
    }
    m_words.shrink_to_fit();
}

WordSource WordSource::fromFile(const std::filesystem::path &path)
{
    // Opening at the end makes tellg() give the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        throw std::runtime_error("cannot read word list " + path.string() + ": "
                                 + std::strerror(errno));
    std::string text(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
        throw std::runtime_error("cannot read word list " + path.string());
    return WordSource(std::move(text));
}

std::string_view WordSource::at(std::size_t index) const
{
    const Span &span = m_words.at(index);
    return std::string_view(m_text).substr(span.begin, span.length);
}

} // namespace lumarko
