#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lumarko {

class PrimaryCoder;

// The locale's linguistic order with letter case ignored and accents counting.
// Sort keys compare with memcmp exactly as compare() orders the texts, so a
// list can be ordered by keys computed once per line.
class Collation
{
public:
    virtual ~Collation() = default;

    // -1, 0 or 1. Throws DictionaryError when the platform service fails.
    virtual int compare(std::u16string_view a, std::u16string_view b) const = 0;
    // compare() on UTF-8 read leniently (an invalid sequence counts as '?').
    virtual int compareUtf8(std::string_view a, std::string_view b) const;
    // compareUtf8() for text known to be strict UTF-8 (isStrictUtf8), which a
    // platform may compare as it is, without decoding or checking it.
    virtual int compareStrictUtf8(std::string_view a, std::string_view b) const { return compareUtf8(a, b); }

    // Appends the sort key of text to key (replacing nothing already there).
    virtual void appendSortKey(std::u16string_view text, std::string &key) const = 0;

    // An independent instance for another thread. A collation is used on one
    // thread at a time: the platform collators are not all safe to share
    // between threads, so every thread that compares has a clone of its own.
    virtual std::unique_ptr<Collation> clone() const = 0;

    // A fast coder of the primary level for common text, or nullptr when this
    // collation offers none. Shared by clones and safe to use from any thread
    // (it holds no collator). Built on first demand, which waits for it.
    virtual const PrimaryCoder *primaryCoder() const { return nullptr; }

    // The collation of the user's locale (LC_ALL, LC_COLLATE, LANG on POSIX
    // systems; the user default locale on Windows).
    static std::shared_ptr<const Collation> forUserLocale();

    // The collation of a named locale such as "de_DE" (ICU) or "de-DE" (both);
    // "" is the language-neutral root order (the invariant locale on Windows).
    // Throws DictionaryError when the platform rejects the name (ICU instead
    // falls back to the nearest locale it has).
    static std::shared_ptr<const Collation> forLocale(const std::string &locale);
};

#ifndef _WIN32
// The ICU locale to collate by, from the POSIX locale variables in their order
// of precedence. Returns "" (the root order) for the C and POSIX locales.
std::string collationLocaleFromEnvironment(const char *lcAll, const char *lcCollate,
                                           const char *lang);
#endif

} // namespace lumarko
