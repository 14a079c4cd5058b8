/*
 * Compares one search key with many lines, trying integers before a full collation. The
 * constructor derives the key's head, from its sort key when there is no coder, else from the
 * first of its chunks; compareWith() settles most work on differing heads and passes ties to
 * compareByChunks() or collate(). A negative result puts the key before the line. The decoded key
 * and the line buffer are kept between calls, so comparing changes the object.
 */
#include <dictionary/searchkey.h>

#include <dictionary/collation.h>
#include <dictionary/primarycoder.h>
#include <dictionary/sortkeyordering.h>
#include <dictionary/textcodec.h>

namespace lumarko {

SearchKey::SearchKey(std::string_view key, const Collation &collation, const PrimaryCoder *coder)
    : key_(key), collation_(collation), coder_(coder), head_(PrimaryCoder::NotCodable)
{
    if (coder_ == nullptr) {
        std::string keyBytes;
        collation_.appendSortKey(decodedKey(), keyBytes);
        head_ = sortKeyHead(keyBytes);
        return;
    }
    std::uint32_t resume = 0;
    for (;;) {
        const std::uint64_t chunk = coder_->nextChunk(key_, resume);
        if (chunk == PrimaryCoder::NotCodable)
            break;
        chunks_.push_back(chunk);
        if (coder_->endsText(chunk))
            break;
    }
    // When even the first chunk is not codable, head_ stays NotCodable and compareWith() collates
    // every line.
    if (!chunks_.empty())
        head_ = chunks_.front();
}

int SearchKey::compareWith(std::string_view line, std::uint64_t lineHead)
{
    if (head_ == PrimaryCoder::NotCodable || lineHead == PrimaryCoder::NotCodable)
        return collate(line);
    if (head_ != lineHead)
        return head_ < lineHead ? -1 : 1;
    if (coder_ == nullptr || coder_->endsText(head_))
        return collate(line);
    return compareByChunks(line);
}

int SearchKey::compareByChunks(std::string_view line)
{
    // The line's first chunk equals head_ already; it is read again only to move lineResume past
    // it, so that chunk k of both texts meets from k = 1 on.
    std::uint32_t lineResume = 0;
    coder_->nextChunk(line, lineResume);
    for (std::size_t k = 1; k < chunks_.size(); ++k) {
        const std::uint64_t theirs = coder_->nextChunk(line, lineResume);
        if (theirs == PrimaryCoder::NotCodable)
            break;
        if (chunks_[k] != theirs)
            return chunks_[k] < theirs ? -1 : 1;
        if (coder_->endsText(theirs))
            break;
    }
    // Chunks that ran out, ended or could not be coded without differing decide nothing; the
    // collation has the last word.
    return collate(line);
}

int SearchKey::collate(std::string_view line)
{
    decodeUtf8Lenient(line, lineUtf16_);
    return collation_.compare(decodedKey(), lineUtf16_);
}

const std::u16string &SearchKey::decodedKey()
{
    if (!keyDecoded_) {
        decodeUtf8Lenient(key_, decodedKey_);
        keyDecoded_ = true;
    }
    return decodedKey_;
}

} // namespace lumarko
