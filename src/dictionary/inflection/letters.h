#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumarko::letters {

// Endings and prefixes of both languages are matched with letter case ignored,
// as the lists compare. Only ASCII letters, the German umlauts and the
// Esperanto letters are folded: the rules name no others, and the bytes of
// other characters stay.
std::string folded(std::string_view text);

// ending and prefix are given in lower case.
bool endsWith(std::string_view word, std::string_view ending);
bool startsWith(std::string_view word, std::string_view prefix);

// The number of characters (code points) of UTF-8 text.
std::size_t count(std::string_view text);

// The first character: its whole UTF-8 sequence, or what there is of it.
std::string_view first(std::string_view text);

// True when the first letter is a capital of those that folded() knows.
bool startsWithCapital(std::string_view word);

// True when the byte is an ASCII capital: a replacement ending then keeps the
// case of the ending it replaces ("MANĜIS" -> "MANĜI").
bool isAsciiUpper(char c);

} // namespace lumarko::letters
