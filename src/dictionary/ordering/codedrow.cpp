/*
 * Codes the start of a line, with resume carrying the position from one chunk to the next.
 */
#include <dictionary/ordering/codedrow.h>

#include <dictionary/ordering/primarycoder.h>

namespace lumarko {

CodedRow codedRow(const PrimaryCoder &coder, std::string_view line, std::uint32_t index)
{
    std::uint32_t resume = 0;
    const std::uint64_t head = coder.nextChunk(line, resume);
    std::uint64_t second = 0;
    // Otherwise there is no second chunk, and it stays 0.
    if (head != PrimaryCoder::notCodable && !coder.endsText(head))
        second = coder.nextChunk(line, resume);
    return {head, second, index, resume};
}

} // namespace lumarko
