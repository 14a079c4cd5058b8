#include <dictionary/ordering/icuprimarytable.h>

#include <dictionary/ordering/primarycoder.h>

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uset.h>

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lumarko {

namespace {

// The characters the coder's table covers: Latin, general punctuation and
// currency signs, which is what German and Esperanto entries are made of.
constexpr std::pair<char32_t, char32_t> tableRanges[] = {
    {0x0000, 0x024F}, {0x2000, 0x206F}, {0x20A0, 0x20BF}};

} // namespace

std::shared_ptr<const PrimaryCoder> buildPrimaryCoder(const UCollator *collator)
{
    UErrorCode status = U_ZERO_ERROR;
    if (ucol_getAttribute(collator, UCOL_ALTERNATE_HANDLING, &status) != UCOL_NON_IGNORABLE
        || ucol_getAttribute(collator, UCOL_NUMERIC_COLLATION, &status) != UCOL_OFF
        || U_FAILURE(status))
        return nullptr;
    status = U_ZERO_ERROR;
    if (ucol_getReorderCodes(collator, nullptr, 0, &status) != 0)
        return nullptr;

    status = U_ZERO_ERROR;
    UCollationElements *elements = ucol_openElements(collator, nullptr, 0, &status);
    if (U_FAILURE(status))
        return nullptr;
    std::vector<std::vector<uint32_t>> primaries(tableRanges[std::size(tableRanges) - 1].second + 1);
    std::vector<bool> candidate(primaries.size());
    for (const auto &[first, last] : tableRanges) {
        for (char32_t c = first; c <= last; ++c) {
            const auto cp = static_cast<UChar32>(c);
            // A character that combines with what precedes it can change that
            // character's weights, so it and its neighbours go to the collator.
            if (!u_isdefined(cp) || (c >= 0xD800 && c <= 0xDFFF)
                || u_getIntPropertyValue(cp, UCHAR_LEAD_CANONICAL_COMBINING_CLASS) != 0)
                continue;
            const UChar text = static_cast<UChar>(c);
            ucol_setText(elements, &text, 1, &status);
            std::vector<uint32_t> weights;
            bool pendingPrimary = false;
            for (int32_t ce; (ce = ucol_next(elements, &status)) != UCOL_NULLORDER && U_SUCCESS(status);) {
                const auto element = static_cast<uint32_t>(ce);
                // A 64-bit element comes as two halves; the continuation half
                // carries the low 16 bits of the primary weight.
                if ((element & 0xC0) == 0xC0) {
                    if (pendingPrimary)
                        weights.back() |= element >> 16;
                    continue;
                }
                const uint32_t primary = element & 0xFFFF0000u;
                pendingPrimary = primary != 0;
                if (pendingPrimary)
                    weights.push_back(primary);
            }
            if (U_FAILURE(status)) {
                ucol_closeElements(elements);
                return nullptr;
            }
            if (weights.size() <= 2) {
                primaries[c] = std::move(weights);
                candidate[c] = true;
            }
        }
    }
    ucol_closeElements(elements);

    std::vector<uint32_t> ranked;
    for (const auto &weights : primaries)
        ranked.insert(ranked.end(), weights.begin(), weights.end());
    std::sort(ranked.begin(), ranked.end());
    ranked.erase(std::unique(ranked.begin(), ranked.end()), ranked.end());
    if (ranked.size() >= 0xFFFF)
        return nullptr;

    std::vector<PrimaryCoder::Entry> entries(primaries.size());
    for (std::size_t c = 0; c < entries.size(); ++c) {
        if (!candidate[c])
            continue;
        auto &entry = entries[c];
        entry.simple = true;
        entry.count = static_cast<std::uint8_t>(primaries[c].size());
        for (std::size_t i = 0; i < primaries[c].size(); ++i) {
            const auto rank = std::lower_bound(ranked.begin(), ranked.end(), primaries[c][i]) - ranked.begin();
            entry.codes[i] = static_cast<std::uint16_t>(rank + 1);
        }
    }

    // Contractions and context-dependent weights: a starter followed by one
    // of its followers is left to the collator.
    std::unordered_map<char32_t, std::vector<char32_t>> followers;
    USet *contractions = uset_openEmpty();
    status = U_ZERO_ERROR;
    ucol_getContractionsAndExpansions(collator, contractions, nullptr, true, &status);
    if (U_FAILURE(status)) {
        uset_close(contractions);
        return nullptr;
    }
    for (int32_t item = 0, items = uset_getItemCount(contractions); item < items; ++item) {
        UChar32 start = 0;
        UChar32 end = 0;
        UChar text[64];
        status = U_ZERO_ERROR;
        const int32_t length = uset_getItem(contractions, item, &start, &end, text, 64, &status);
        if (U_FAILURE(status) || length > 64) {
            // Too long to read back: be safe and use no coder at all.
            uset_close(contractions);
            return nullptr;
        }
        if (length < 2)
            continue;
        // Table characters are all in the BMP; a starter outside it needs no entry.
        const char32_t starter = text[0];
        if (starter >= entries.size() || (starter >= 0xD800 && starter <= 0xDFFF))
            continue;
        char32_t follower = text[1];
        if (follower >= 0xD800 && follower <= 0xDBFF && length > 2)
            follower = 0x10000 + ((follower - 0xD800) << 10) + (char32_t(text[2]) - 0xDC00);
        followers[starter].push_back(follower);
        entries[starter].starter = true;
    }
    uset_close(contractions);

    return std::make_shared<PrimaryCoder>(std::move(entries), static_cast<std::uint16_t>(ranked.size()),
                                          std::move(followers));
}

} // namespace lumarko
