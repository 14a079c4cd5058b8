#include <dictionary/systemerror.h>

#include <dictionary/textcodec.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstring>
#include <locale.h>
#endif

namespace lumarko {

#ifdef _WIN32

std::string systemErrorText(unsigned long code)
{
    wchar_t *buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0,
                                        nullptr);
    if (length == 0 || buffer == nullptr)
        return "system error " + std::to_string(code);
    std::wstring_view text(buffer, length);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n'))
        text.remove_suffix(1);
    // Windows keeps its wide characters as UTF-16 in little-endian order.
    const TextBuffer utf8 = utf16ToUtf8(
            std::string_view(reinterpret_cast<const char *>(text.data()), text.size() * sizeof(wchar_t)), false);
    LocalFree(buffer);
    return std::string(utf8);
}

#else

// Not by the process locale: the early loader reads the files while the
// toolkit is still setting that, so the language would depend on timing.
std::string systemErrorText(int error)
{
#ifdef __GLIBC__
    locale_t messages = newlocale(LC_MESSAGES_MASK, "", locale_t{});
    if (messages == locale_t{})
        messages = newlocale(LC_MESSAGES_MASK, "C", locale_t{});
    if (messages == locale_t{})
        return "system error " + std::to_string(error);
    // Translations come in the character set of LC_CTYPE; texts here are UTF-8.
    if (const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", messages); utf8 != locale_t{})
        messages = utf8;
    std::string text = strerror_l(error, messages);
    freelocale(messages);
    return text;
#else
    // Without glibc, strerror_l may be missing: the process locale decides.
    return std::strerror(error);
#endif
}

#endif

} // namespace lumarko
