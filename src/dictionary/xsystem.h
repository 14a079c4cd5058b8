#pragma once

#include <string>
#include <string_view>

namespace lumarko {

// Esperanto typed without its own letters: cx gx hx jx sx ux stand for
// ĉ ĝ ĥ ĵ ŝ ŭ. x is no Esperanto letter, so a pair is never meant literally.
// The case of the first letter gives the case of the result ("Cx" and "CX"
// are Ĉ, "cX" is ĉ); every other byte is copied, so UTF-8 passes through.
std::string lettersFromXSystem(std::string_view text);

} // namespace lumarko
