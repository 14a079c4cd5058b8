// The Windows collation: the system's own linguistic comparison of a locale
// with case ignored, and its sort keys, which order exactly as the comparison
// does.
#include <dictionary/collation.h>
#include <dictionary/dictionaryerror.h>
#include <dictionary/systemerror.h>

#include <windows.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace lumarko {

namespace {

constexpr DWORD compareFlags = NORM_IGNORECASE;

[[noreturn]] void throwSystemError()
{
    throw DictionaryError(systemErrorText(GetLastError()));
}

int length(std::u16string_view text)
{
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw DictionaryError("Text too long to compare");
    return static_cast<int>(text.size());
}

// The system functions reject a null string even with length 0, and an empty
// view may have no data.
const wchar_t *wide(std::u16string_view text)
{
    return text.data() != nullptr ? reinterpret_cast<const wchar_t *>(text.data()) : L"";
}

class WindowsCollation final : public Collation
{
public:
    // The user's default locale.
    WindowsCollation() = default;
    // A Windows locale name; "" is LOCALE_NAME_INVARIANT.
    explicit WindowsCollation(std::wstring localeName) : m_localeName(std::move(localeName)) {}

    int compare(std::u16string_view a, std::u16string_view b) const override
    {
        const int result = CompareStringEx(locale(), compareFlags, wide(a), length(a), wide(b),
                                           length(b), nullptr, nullptr, 0);
        if (result == 0)
            throwSystemError();
        return result - CSTR_EQUAL;
    }

    void appendSortKey(std::u16string_view text, std::string &key) const override
    {
        // LCMapStringEx refuses a length of 0; the empty text is passed as a
        // null-terminated "" instead, which has a key like any other text.
        const wchar_t *source = wide(text);
        const int sourceLength = text.empty() ? -1 : length(text);
        const int needed = LCMapStringEx(locale(), LCMAP_SORTKEY | compareFlags, source, sourceLength,
                                         nullptr, 0, nullptr, nullptr, 0);
        if (needed == 0)
            throwSystemError();
        const std::size_t start = key.size();
        key.resize(start + static_cast<std::size_t>(needed));
        const int written = LCMapStringEx(locale(), LCMAP_SORTKEY | compareFlags, source, sourceLength,
                                          reinterpret_cast<LPWSTR>(key.data() + start), needed,
                                          nullptr, nullptr, 0);
        if (written == 0)
            throwSystemError();
        key.resize(start + static_cast<std::size_t>(written));
    }

    std::unique_ptr<Collation> clone() const override
    {
        return std::make_unique<WindowsCollation>(*this);
    }

private:
    // LOCALE_NAME_USER_DEFAULT is a null name.
    const wchar_t *locale() const
    {
        return m_localeName ? m_localeName->c_str() : LOCALE_NAME_USER_DEFAULT;
    }

    std::optional<std::wstring> m_localeName;
};

} // namespace

std::shared_ptr<const Collation> Collation::forUserLocale()
{
    return std::make_shared<WindowsCollation>();
}

std::shared_ptr<const Collation> Collation::forLocale(const std::string &name)
{
    // Windows names are BCP 47 tags ("de-DE"); ICU's "de_DE" is taken too, so
    // that callers can name a locale the same way everywhere.
    std::wstring localeName(name.begin(), name.end());
    std::replace(localeName.begin(), localeName.end(), L'_', L'-');
    if (!std::all_of(name.begin(), name.end(), [](char c) { return c > 0 && c < 0x7F; })
        || (!localeName.empty() && !IsValidLocaleName(localeName.c_str())))
        throw DictionaryError("Unknown locale \"" + name + "\"");
    return std::make_shared<WindowsCollation>(std::move(localeName));
}

} // namespace lumarko
