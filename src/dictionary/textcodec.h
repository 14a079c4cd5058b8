#pragma once

#include <dictionary/bigbuffer.h>

#include <string>
#include <string_view>

namespace lumarko {

// UTF-8 to UTF-16 for collation. An invalid byte sequence becomes one '?', and
// decoding resumes at the next byte that is not a continuation byte; a sequence
// cut short by the end of the text is dropped. out is replaced.
void decodeUtf8Lenient(std::string_view utf8, std::u16string &out);
// The same into out, which has room for utf8.size() units; returns how many
// it wrote.
std::size_t decodeUtf8Lenient(std::string_view utf8, char16_t *out);

// True when text is UTF-8 that decodeUtf8Lenient() takes over unchanged: no
// overlong forms, no surrogates, nothing past U+10FFFF, nothing cut short.
bool isStrictUtf8(std::string_view text);

// UTF-16 bytes (without their byte-order mark) to UTF-8. A final odd byte is
// ignored; an unpaired surrogate becomes U+FFFD so that no text is lost.
TextBuffer utf16ToUtf8(std::string_view bytes, bool bigEndian);

} // namespace lumarko
