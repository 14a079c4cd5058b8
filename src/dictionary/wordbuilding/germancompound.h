#pragma once

#include <dictionary/wordbuilding/wordpart.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

class HeadwordIndex;

// The base forms of a German word, most likely first (BaseFormSearch::germanBaseForms).
using GermanBaseForms = std::function<std::vector<std::string>(std::string_view word)>;

// The parts of a German compound that the list of headwords does not hold
// itself: "Bahnhofsuhr" is Bahnhof + s + Uhr. Empty when the word does not
// split into two or three headwords, and for a headword. A form of a headword
// is for the caller to look up first: "Haustüren" is Haustür's plural, which
// the analysis would read as Haus + Türen. The work is bounded: longer text
// than a compound of three parts has is not tried.
//
// dictionaryStems are the stems a German dictionary (Hunspell) gives, none
// without one: a part before the last that is a headword but by them an
// inflected form of another word, as German linking elements mostly are
// plural and genitive endings, shows that word (Kinderzimmer: Kind + er +
// Zimmer, not the headword Kinder); the rules alone cannot tell Kinder from
// Wagen (no Wage + n + Rad).
WordParts germanCompoundParts(std::string_view word, const HeadwordIndex &headwords,
                              const GermanBaseForms &baseForms, const GermanBaseForms &dictionaryStems = {});

} // namespace lumarko
