#include <dictionary/collation.h>
#include <dictionary/dictionaryerror.h>
#include <dictionary/ordering/icuprimarytable.h>
#include <dictionary/ordering/primarycoder.h>
#include <dictionary/textcodec.h>

#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <utility>

namespace lumarko {

namespace {

[[noreturn]] void throwIcuError(const char *what, UErrorCode status)
{
    throw DictionaryError(std::string(what) + ": " + u_errorName(status));
}

int32_t utf8Length(std::string_view text)
{
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        throw DictionaryError("Text too long to compare");
    return static_cast<int32_t>(text.size());
}

int32_t icuLength(std::u16string_view text)
{
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        throw DictionaryError("Text too long to compare");
    return static_cast<int32_t>(text.size());
}

// ICU, not QCollator: QCollator cannot hand out its sort keys as bytes, which
// the fast ordering of large lists needs, and in the C locale it falls back to
// code-point order. Secondary strength is exactly "case ignored, accents count".
struct CollatorCloser
{
    void operator()(UCollator *collator) const { ucol_close(collator); }
};

// The primary coder of one collation, built once from a copy of its
// collator, on first demand, and shared by every clone. Reading the
// collator's contractions costs tens of millions of instructions: a lookup
// that orders nothing never pays it.
class SharedCoder
{
public:
    explicit SharedCoder(UCollator *copy) : m_copy(copy) {}
    ~SharedCoder() { ucol_close(m_copy); }
    SharedCoder(const SharedCoder &) = delete;
    SharedCoder &operator=(const SharedCoder &) = delete;

    // Safe from any thread: the first caller builds it, the others wait.
    const PrimaryCoder *coder()
    {
        std::call_once(m_built, [this] {
            try {
                m_coder = buildPrimaryCoder(m_copy);
            } catch (...) {
                // Without a coder the lists are ordered by sort keys.
            }
            ucol_close(m_copy);
            m_copy = nullptr;
        });
        return m_coder.get();
    }

private:
    UCollator *m_copy;
    std::once_flag m_built;
    std::shared_ptr<const PrimaryCoder> m_coder;
};

class IcuCollation final : public Collation
{
public:
    IcuCollation(UCollator *collator, std::shared_ptr<SharedCoder> coder)
        : m_collator(collator), m_coder(std::move(coder))
    {}
    ~IcuCollation() override { ucol_close(m_collator); }
    IcuCollation(const IcuCollation &) = delete;
    IcuCollation &operator=(const IcuCollation &) = delete;

    int compare(std::u16string_view a, std::u16string_view b) const override
    {
        const UCollationResult result = ucol_strcoll(m_collator, a.data(), icuLength(a), b.data(),
                                                     icuLength(b));
        return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
    }

    int compareUtf8(std::string_view a, std::string_view b) const override
    {
        // ICU reads well-formed UTF-8 itself, as it reads the same text in
        // UTF-16; only text with broken bytes needs the lenient decoding first.
        if (!isStrictUtf8(a) || !isStrictUtf8(b))
            return Collation::compareUtf8(a, b);
        return compareStrictUtf8(a, b);
    }

    int compareStrictUtf8(std::string_view a, std::string_view b) const override
    {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result = ucol_strcollUTF8(m_collator, a.data(), utf8Length(a), b.data(),
                                                         utf8Length(b), &status);
        if (U_FAILURE(status))
            throwIcuError("Unable to compare two lines", status);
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
                m_collator, text.data(), icuLength(text),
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
        UCollator *copy = ucol_clone(m_collator, &status);
        if (U_FAILURE(status))
            throwIcuError("Unable to copy the collator", status);
        return std::make_unique<IcuCollation>(copy, m_coder);
    }

    const PrimaryCoder *primaryCoder() const override { return m_coder->coder(); }

private:
    UCollator *m_collator;
    std::shared_ptr<SharedCoder> m_coder;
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
    std::unique_ptr<UCollator, CollatorCloser> owned(collator);
    ucol_setStrength(collator, UCOL_SECONDARY);
    // Canonically equivalent spellings (marks in another order, precomposed
    // letters, Hangul jamo) must compare equal. ICU only normalizes text that
    // is not already in FCD form, which dictionary text almost always is.
    ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    if (U_FAILURE(status))
        throwIcuError("Unable to set up the collation of the locale", status);
    // The coder is read from a collator of its own, so that it can be built
    // on whichever thread first needs it.
    UCollator *copy = ucol_clone(collator, &status);
    if (U_FAILURE(status))
        throwIcuError("Unable to copy the collator", status);
    auto coder = std::make_shared<SharedCoder>(copy);
    auto collation = std::make_shared<IcuCollation>(collator, std::move(coder));
    owned.release();
    return collation;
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
