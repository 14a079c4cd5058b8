/*
 * Orders one prepared key against lines of a sorted list, trying integer tests before the
 * collator. The constructor codes the key once; compareWith then settles a line by its head, by
 * further chunks, or through collate, which has the last word on every tie. Comparisons reuse
 * buffers held in the object, so threads must not share one.
 */
#include <dictionary/ordering/searchkey.h>

#include <dictionary/collation.h>
#include <dictionary/ordering/primarycoder.h>
#include <dictionary/ordering/sortkeyordering.h>
#include <dictionary/textcodec.h>

namespace lumarko {

SearchKey::SearchKey(std::string_view key, const Collation &collation, const PrimaryCoder *coder)
    : m_key(key), m_collation(collation), m_coder(coder), m_head(PrimaryCoder::notCodable)
{
    if (m_coder == nullptr) {
        std::string keyBytes;
        m_collation.appendSortKey(decodedKey(), keyBytes);
        m_head = sortKeyHead(keyBytes);
        return;
    }
    std::uint32_t resume = 0;
    for (;;) {
        const std::uint64_t chunk = m_coder->nextChunk(m_key, resume);
        if (chunk == PrimaryCoder::notCodable)
            break;
        m_chunks.push_back(chunk);
        if (m_coder->endsText(chunk))
            break;
    }
    // With no codable first chunk, m_head stays notCodable and every comparison goes to the
    // collator.
    if (!m_chunks.empty())
        m_head = m_chunks.front();
}

int SearchKey::compareWith(std::string_view line, std::uint64_t lineHead)
{
    // As the largest integer, notCodable would put its text last, though it may belong anywhere.
    if (m_head == PrimaryCoder::notCodable || lineHead == PrimaryCoder::notCodable)
        return collate(line);
    if (m_head != lineHead)
        return m_head < lineHead ? -1 : 1;
    if (m_coder == nullptr || m_coder->endsText(m_head))
        return collate(line);
    return compareByChunks(line);
}

int SearchKey::compareByChunks(std::string_view line)
{
    std::uint32_t lineResume = 0;
    // Run only to move lineResume past the first chunk, which the equal heads have already
    // compared.
    m_coder->nextChunk(line, lineResume);
    for (std::size_t k = 1; k < m_chunks.size(); ++k) {
        const std::uint64_t theirs = m_coder->nextChunk(line, lineResume);
        if (theirs == PrimaryCoder::notCodable)
            break;
        if (m_chunks[k] != theirs)
            return m_chunks[k] < theirs ? -1 : 1;
        if (m_coder->endsText(theirs))
            break;
    }
    return collate(line);
}

int SearchKey::collate(std::string_view line)
{
    decodeUtf8Lenient(line, m_lineUtf16);
    return m_collation.compare(decodedKey(), m_lineUtf16);
}

const std::u16string &SearchKey::decodedKey()
{
    if (!m_keyDecoded) {
        decodeUtf8Lenient(m_key, m_decodedKey);
        m_keyDecoded = true;
    }
    return m_decodedKey;
}

} // namespace lumarko
