#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumarko::cases {

// The bytes of a dictionary file and the lines a WordList must load from it.
struct LoadCase
{
    std::string name;
    std::string bytes;
    std::vector<std::string> lines;
};

namespace detail {

inline std::u16string replaceBreaks(std::u16string text, std::u16string_view with)
{
    std::u16string result;
    for (const char16_t c : text) {
        if (c == u'\n')
            result += with;
        else
            result += c;
    }
    return result;
}

inline std::string utf8(std::u16string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00);
        if (c < 0x80) {
            bytes += char(c);
        } else if (c < 0x800) {
            bytes += char(0xC0 | (c >> 6));
            bytes += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += char(0xE0 | (c >> 12));
            bytes += char(0x80 | ((c >> 6) & 0x3F));
            bytes += char(0x80 | (c & 0x3F));
        } else {
            bytes += char(0xF0 | (c >> 18));
            bytes += char(0x80 | ((c >> 12) & 0x3F));
            bytes += char(0x80 | ((c >> 6) & 0x3F));
            bytes += char(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

// UTF-16 with its byte-order mark.
inline std::string utf16(std::u16string_view text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t c : text) {
        const char high = char(c >> 8);
        const char low = char(c & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

} // namespace detail

// Every byte-order mark and line break, and the rules for empty lines.
inline std::vector<LoadCase> loadCases()
{
    using namespace std::string_literals;
    using detail::replaceBreaks;
    using detail::utf16;
    using detail::utf8;

    const std::u16string text = u"Haus ;domo\nÄpfel ;pomoj\nĉapelo ;Hut\nStraße ;strato\n";
    const std::vector<std::string> entries = {"Haus ;domo", "Äpfel ;pomoj", "ĉapelo ;Hut",
                                              "Straße ;strato"};
    const std::u16string crlf = replaceBreaks(text, u"\r\n");
    const std::u16string noFinalBreak = text.substr(0, text.size() - 1);

    return {
        {"utf-8, LF", utf8(text), entries},
        {"utf-8, CR LF", utf8(crlf), entries},
        {"utf-8, CR", utf8(replaceBreaks(text, u"\r")), entries},
        {"utf-8, no final break", utf8(noFinalBreak), entries},
        {"utf-8 with mark", "\xEF\xBB\xBF" + utf8(text), entries},
        {"utf-16 LE, CR LF", utf16(crlf, false), entries},
        {"utf-16 BE, LF", utf16(text, true), entries},
        {"utf-16 LE, final odd byte", utf16(text, false) + 'x', entries},

        {"empty file", "", {}},
        {"only a break", "\n", {""}},
        {"one final break", "a\nb\n", {"a", "b"}},
        {"two final breaks", "a\nb\n\n", {"a", "b", ""}},
        {"two final CR LF", "Haus ;domo\r\n\r\n", {"Haus ;domo", ""}},
        {"utf-16 LE, CR LF, empty lines", utf16(u"\r\nb\r\n\r\na\r\n\r\n", false), {"", "b", "", "a", ""}},
        {"LF CR leaves an empty line", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF leaves an empty line", "a\r\r\nb", {"a", "", "b"}},
        {"empty lines inside stay", "a\n\n\nb", {"a", "", "", "b"}},
        {"spaces and tabs kept", " a \t\n\tb ", {" a \t", "\tb "}},
        {"duplicates kept", "x\nx\nX", {"x", "x", "X"}},
        {"NUL inside a line", "a\0b\nc"s, {"a\0b"s, "c"}},

        {"UTF-32 LE mark reads as UTF-16 LE", "\xFF\xFE\x00\x00" "a\0\n\0"s, {"\0a"s}},
        {"unpaired high surrogate", "\xFF\xFE" "a\0\x00\xD8" "b\0"s, {"a\xEF\xBF\xBD" "b"}},
        {"unpaired low surrogate at the end", "\xFE\xFF\0a\xDC\x00"s, {"a\xEF\xBF\xBD"}},
        {"pair outside the BMP", "\xFF\xFE\x3D\xD8\x00\xDE"s, {"\xF0\x9F\x98\x80"}},
        {"only the mark", "\xFE\xFF", {}},
    };
}

// Find(key) on the ordered lines: the index and whether an equal line was met.
struct FindCase
{
    std::string_view name;
    std::string_view lines;
    std::string_view key;
    int index;
    bool found;
};

inline constexpr FindCase findCases[] = {
    {"between", "apfel ;pomo\nBaum ;arbo\n", "b", 1, false},
    {"after every line", "apfel ;pomo\nBaum ;arbo\n", "zz", 2, false},
    {"empty key", "apfel ;pomo\nBaum ;arbo\n", "", 0, false},
    {"empty key, an empty line", "b\n\na\n", "", 0, true},
    {"equal line, other case", "apfel ;pomo\nBaum ;arbo\n", "BAUM ;ARBO", 1, true},
    {"accent counts", "a\nä\nb\n", "ä", 1, true},
    {"accented key between", "a\nb\n", "ä", 1, false},
    {"empty list", "", "x", 0, false},
    // Decodes as "?b?", and '?' orders before the letters.
    {"invalid UTF-8 key", "apfel ;pomo\nBaum ;arbo\n", "\xC3" "b\xFF", 0, false},
    {"invalid UTF-8 equals its decoding", "?b?\nb\n", "\xC3" "b\x80\x80", 0, true},
};

// A file that cannot be opened: the message names the path and the system's
// reason. "ordner.txt" is made a folder first. The reason is strerror()'s text,
// or on Windows the system's text for the error code, which depends on the
// language of the system (and Wine words it its own way).
struct OpenErrorCase
{
    std::string_view name;
    std::string_view path; // UTF-8, relative to a fresh folder
    std::string_view posixReason;
    unsigned long windowsError;
};

inline constexpr std::string_view folderName = "ordner.txt";

inline constexpr OpenErrorCase openErrorCases[] = {
    // ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_PATH_NOT_FOUND
    {"missing", "fehlt.txt", "No such file or directory", 2},
    {"folder", folderName, "Is a directory", 5},
    {"non-ASCII path", "Wörter buch/deutsch.txt", "No such file or directory", 3},
};

} // namespace lumarko::cases
