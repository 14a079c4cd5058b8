// The Windows collation: the system's own linguistic comparison of the user's
// default locale with case ignored, and its sort keys, which order exactly as
// the comparison does.
#include <dictionary/collation.h>
#include <dictionary/dictionaryerror.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <limits>

namespace lumarko {

namespace {

constexpr DWORD kFlags = NORM_IGNORECASE;

[[noreturn]] void throwSystemError()
{
    const DWORD code = GetLastError();
    wchar_t *buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0,
                                        nullptr);
    std::string message = "System error " + std::to_string(code);
    if (length != 0 && buffer != nullptr) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(length), nullptr,
                                             0, nullptr, nullptr);
        message.assign(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(length), message.data(), size,
                            nullptr, nullptr);
        while (!message.empty() && (message.back() == '\r' || message.back() == '\n'))
            message.pop_back();
    }
    LocalFree(buffer);
    throw DictionaryError(message);
}

int length(std::u16string_view text)
{
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw DictionaryError("Text too long to compare");
    return static_cast<int>(text.size());
}

const wchar_t *wide(std::u16string_view text)
{
    return reinterpret_cast<const wchar_t *>(text.data());
}

class WindowsCollation final : public Collation
{
public:
    int compare(std::u16string_view a, std::u16string_view b) const override
    {
        const int result = CompareStringEx(LOCALE_NAME_USER_DEFAULT, kFlags, wide(a), length(a),
                                           wide(b), length(b), nullptr, nullptr, 0);
        if (result == 0)
            throwSystemError();
        return result - CSTR_EQUAL;
    }

    void appendSortKey(std::u16string_view text, std::string &key) const override
    {
        const int needed = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_SORTKEY | kFlags,
                                         wide(text), length(text), nullptr, 0, nullptr, nullptr, 0);
        if (needed == 0)
            throwSystemError();
        const std::size_t start = key.size();
        key.resize(start + static_cast<std::size_t>(needed));
        if (LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_SORTKEY | kFlags, wide(text),
                          length(text), reinterpret_cast<LPWSTR>(key.data() + start), needed,
                          nullptr, nullptr, 0)
            == 0)
            throwSystemError();
    }

    std::unique_ptr<Collation> clone() const override
    {
        return std::make_unique<WindowsCollation>();
    }
};

} // namespace

std::shared_ptr<const Collation> Collation::forUserLocale()
{
    return std::make_shared<WindowsCollation>();
}

} // namespace lumarko
