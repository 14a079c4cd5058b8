#pragma once

#include <dictionary/wordbuilding/wordpart.h>

#include <string_view>

namespace lumarko {

class HeadwordIndex;

// The roots and affixes of an Esperanto word that the list of headwords does
// not hold itself: "lernejestro" is lernejo + estro. Expects Esperanto
// letters (after the x-system). Empty when the word does not split into
// headwords.
WordParts esperantoWordParts(std::string_view word, const HeadwordIndex &headwords);

} // namespace lumarko
