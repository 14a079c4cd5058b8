#pragma once

namespace lumarko {

// The two word lists the program browses, in the order they are loaded. Each
// has its view in the window: the Esperanto list's entry above, the German
// list's below.
enum class Language { German, Esperanto };

} // namespace lumarko
