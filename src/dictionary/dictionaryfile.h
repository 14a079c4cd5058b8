#pragma once

#include <dictionary/bigbuffer.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

// Reads a whole file in one pass. The file is opened read-only; where the
// platform has share modes, others may read it meanwhile but not write it.
// Throws DictionaryError "Unable to open file \"<path>\": <system text>".
TextBuffer readWholeFile(const std::filesystem::path &path);

// Whether readWholeFile can open the file: it exists, is a regular file and
// may be read. Nothing is read.
bool canOpen(const std::filesystem::path &path);

// The text of a dictionary file as UTF-8: a UTF-16 (FF FE, FE FF) or UTF-8
// (EF BB BF) byte-order mark is skipped and UTF-16 converted; without a mark
// the bytes are kept exactly as they are.
TextBuffer decodeDictionaryText(TextBuffer bytes);

// One line of a text: its first byte and its length in bytes.
struct LineSpan
{
    std::uint32_t begin = 0;
    std::uint32_t length = 0;
};

// The bytes of line within the text it was cut from.
inline std::string_view lineText(std::string_view text, LineSpan line)
{
    return text.substr(line.begin, line.length);
}

using LineSpans = std::vector<LineSpan, BigBufferAllocator<LineSpan>>;

// Cuts text into lines: CR LF, a lone LF and a lone CR each end a line; a final
// line break adds no empty line. Throws DictionaryError when there are more
// than maxLines lines or the text is too large to address.
LineSpans splitLines(std::string_view text, std::size_t maxLines = INT32_MAX);

// The path as UTF-8, for messages.
std::string displayPath(const std::filesystem::path &path);

} // namespace lumarko
