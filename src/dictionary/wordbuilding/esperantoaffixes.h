#pragma once

#include <span>
#include <string_view>

namespace lumarko::esperanto {

// The small words and affixes that Esperanto builds words from, besides the
// roots, which come from the list's headwords. All in lower case.
struct Affix
{
    enum class Kind {
        // Before a root only: mal-, re-, ge-.
        Prefix,
        // A word of its own that also stands before a root, and takes a
        // suffix or an ending: for (foriri), kun (kunulo), ekster (ekstera).
        Particle,
        // A particle that also takes -on-, -obl-, -op-: du (duono).
        Numeral,
        // After a root: -ej-, -estr-, -ig-.
        Suffix,
    };
    // What a suffix asks of the part before it.
    enum class After {
        Any,
        // A verb's root, or a suffix that makes one: participles, -ebl-, -end-.
        Verb,
        // A numeral: -on-, -obl-, -op-.
        Numeral,
        // Mostly a verb's root: -ad-, the going on of an action. After any
        // other part the reading is strained and loses to one that is not
        // (relegada is re- + legi + -ad-, not relo + -eg- + -ad-).
        VerbMostly,
    };

    std::string_view text;
    Kind kind = Kind::Prefix;
    After after = After::Any;
    // A suffix after which the stem is a verb's: -ig-, -iĝ-.
    bool makesVerb = false;
    // For a suffix, the endings to try for the headword of the root before
    // it, likeliest first: lernejo is made from lerni, so -ej- tries "i"
    // first; '*' is the vowel of the word's own ending (domego, belega).
    std::string_view rootEndings = "oaie";
};

// The official prefixes and suffixes, the prepositions and adverbs that stand
// before roots, and the numerals; the analysis tries every one that matches.
std::span<const Affix> affixes();

} // namespace lumarko::esperanto
