#pragma once

#include <dictionary/bigbuffer.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace lumarko {

class PrimaryCoder;

// One line while ordering by primary codes: its first chunk, the chunk being
// compared now and where its code goes on.
struct CodedRow
{
    std::uint64_t head;
    std::uint64_t chunk;
    std::uint32_t line;
    std::uint32_t resume;
};

using CodedRows = std::vector<CodedRow, BigBufferAllocator<CodedRow>>;

// The row of one line with its first two chunks coded: most lines differ
// within them, so one sort settles most of the order. head is notCodable when
// the coder cannot start on the line.
CodedRow codedRow(const PrimaryCoder &coder, std::string_view line, std::uint32_t index);

// True when a is ordered before b by head, then chunk.
inline bool headAndChunkLess(const CodedRow &a, const CodedRow &b)
{
    return a.head != b.head ? a.head < b.head : a.chunk < b.chunk;
}

} // namespace lumarko
