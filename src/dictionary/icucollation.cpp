// ICU, not QCollator: QCollator cannot hand out its sort keys as bytes, which
// the fast ordering of large lists needs, and in the C locale it falls back to
// code-point order. Secondary strength is exactly "case ignored, accents count".
#include <dictionary/collation.h>
#include <dictionary/dictionaryerror.h>
#include <dictionary/primarycoder.h>

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uloc.h>
#include <unicode/uset.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lumarko {

namespace {

[[noreturn]] void throwIcuError(const char *what, UErrorCode status)
{
    throw DictionaryError(std::string(what) + ": " + u_errorName(status));
}

int32_t icuLength(std::u16string_view text)
{
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        throw DictionaryError("Text too long to compare");
    return static_cast<int32_t>(text.size());
}

// The characters the coder's table covers: Latin, general punctuation and
// currency signs, which is what German and Esperanto entries are made of.
constexpr std::pair<char32_t, char32_t> kTableRanges[] = {
    {0x0000, 0x024F}, {0x2000, 0x206F}, {0x20A0, 0x20BF}};

// Builds the primary coder from the collator's own collation elements, or
// returns nullptr when a setting changes how primary weights compare (shifted
// punctuation, numeric order, script reordering).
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
    std::vector<std::vector<uint32_t>> primaries(kTableRanges[std::size(kTableRanges) - 1].second + 1);
    std::vector<bool> candidate(primaries.size());
    for (const auto &[first, last] : kTableRanges) {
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

class IcuCollation final : public Collation
{
public:
    using CoderFuture = std::shared_future<std::shared_ptr<const PrimaryCoder>>;

    IcuCollation(UCollator *collator, CoderFuture coder)
        : collator_(collator), coder_(std::move(coder))
    {}
    ~IcuCollation() override { ucol_close(collator_); }
    IcuCollation(const IcuCollation &) = delete;
    IcuCollation &operator=(const IcuCollation &) = delete;

    int compare(std::u16string_view a, std::u16string_view b) const override
    {
        const UCollationResult result = ucol_strcoll(collator_, a.data(), icuLength(a), b.data(),
                                                     icuLength(b));
        return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
    }

    void appendSortKey(std::u16string_view text, std::string &key) const override
    {
        const std::size_t start = key.size();
        // Most keys fit in twice the text length; ICU reports the size it needs.
        std::size_t room = 2 * text.size() + 16;
        for (;;) {
            key.resize(start + room);
            const int32_t needed = ucol_getSortKey(
                collator_, text.data(), icuLength(text),
                reinterpret_cast<uint8_t *>(key.data() + start),
                static_cast<int32_t>(std::min<std::size_t>(room, std::numeric_limits<int32_t>::max())));
            if (needed <= 0)
                throw DictionaryError("Unable to compute the collation key of a line");
            if (static_cast<std::size_t>(needed) <= room) {
                key.resize(start + static_cast<std::size_t>(needed));
                return;
            }
            room = static_cast<std::size_t>(needed);
        }
    }

    std::unique_ptr<Collation> clone() const override
    {
        UErrorCode status = U_ZERO_ERROR;
        UCollator *copy = ucol_clone(collator_, &status);
        if (U_FAILURE(status))
            throwIcuError("Unable to copy the collator", status);
        return std::make_unique<IcuCollation>(copy, coder_);
    }

    const PrimaryCoder *primaryCoder() const override { return coder_.get().get(); }

private:
    UCollator *collator_;
    CoderFuture coder_;
};

bool isCLocale(std::string_view name)
{
    const std::string_view base = name.substr(0, name.find_first_of(".@"));
    return base == "C" || base == "POSIX";
}

} // namespace

std::string collationLocaleFromEnvironment(const char *lcAll, const char *lcCollate,
                                           const char *lang)
{
    const char *chosen = nullptr;
    for (const char *candidate : {lcAll, lcCollate, lang}) {
        if (candidate != nullptr && *candidate != '\0') {
            chosen = candidate;
            break;
        }
    }
    if (chosen == nullptr || isCLocale(chosen))
        return {};
    // "de_DE.UTF-8" and similar POSIX names become ICU ids like "de_DE".
    char canonical[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_canonicalize(chosen, canonical, ULOC_FULLNAME_CAPACITY, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        return {};
    return canonical;
}

std::shared_ptr<const Collation> Collation::forLocale(const std::string &icuLocale)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator *collator = ucol_open(icuLocale.c_str(), &status);
    if (U_FAILURE(status))
        throwIcuError("Unable to open the collation of the locale", status);
    ucol_setStrength(collator, UCOL_SECONDARY);
    // Reading the collator's contractions takes milliseconds; it runs on its own
    // copy of the collator while the caller goes on, typically reading a file.
    UCollator *copy = ucol_clone(collator, &status);
    if (U_FAILURE(status)) {
        ucol_close(collator);
        throwIcuError("Unable to copy the collator", status);
    }
    IcuCollation::CoderFuture coder = std::async(std::launch::async, [copy] {
                                          std::shared_ptr<const PrimaryCoder> built;
                                          try {
                                              built = buildPrimaryCoder(copy);
                                          } catch (...) {
                                              // Without a coder the lists order by sort keys.
                                          }
                                          ucol_close(copy);
                                          return built;
                                      }).share();
    return std::make_shared<IcuCollation>(collator, std::move(coder));
}

std::shared_ptr<const Collation> Collation::forUserLocale()
{
    // Explicitly from the environment: ICU's own default in the C locale is
    // en_US_POSIX, which puts every capital before every small letter.
    return forLocale(collationLocaleFromEnvironment(std::getenv("LC_ALL"),
                                                    std::getenv("LC_COLLATE"),
                                                    std::getenv("LANG")));
}

} // namespace lumarko
