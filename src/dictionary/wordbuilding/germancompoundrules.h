#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The rules of German spelling and word-building that the analysis of
// compounds (germancompound.cpp) reads words and list lines by.
namespace lumarko::compoundrules {

// Of three parts one at most is shorter than this: two short ones are mostly
// a longer word cut (Akt + Ion + s + … of Aktions…).
inline constexpr std::size_t kShortPart = 4;

// The letters a part without an entry of its own can end in, between the
// parts of a compound: the plural and genitive endings, the longest first
// (Tages is Tag's, Liebes Liebe's as "lieb" is no noun), but -n before -en:
// nouns in -e are the many (Riesen is Riese's, not Ries's).
inline constexpr auto kLinks = std::to_array<std::string_view>({"n", "en", "er", "es", "e", "s"});

// The suffixes that make nouns, of three letters at least, and the endings
// of the nouns they make: a noun ends in the list's entry for them
// (Gegnerschaft is Gegner + -schaft, not Schaft).
inline constexpr auto kNounSuffixes = std::to_array<std::string_view>(
        {"chen", "heit", "ismus", "keit", "lein", "ling", "macher", "nis", "schaft", "t\u00E4t", "tum"});
inline constexpr auto kNounEndings = std::to_array<std::string_view>({"", "en", "es", "n", "s", "se", "sen", "ses"});

// The endings of adjectives and of their comparison, the longest first: a
// suffix of the list ends an adjective with them (reizbarsten is Reiz +
// -bar).
inline constexpr auto kAdjectiveEndings = std::to_array<std::string_view>(
        {"esten", "ester", "estem", "estes", "este", "sten", "ster", "stem", "stes", "ste", "eren", "erer",
         "erem", "eres", "ere", "en", "er", "em", "es", "e"});

// A list's line: the translation after " ;"; whether it is a name's (its
// translation is one too: Wien ;Vieno), which is no part of a compound that
// the lists do not hold, as it mostly stands for a few letters of another
// word; whether every translation is of a phrase with the word or of a sense
// named before it ("Berge ;(er ist schon über alle Berge) …", "Hunde
// ;(Familie) hundedoj"), mostly a plural's or a phrase's line, which a base
// word explains better.
std::string_view translationOf(std::string_view line);
bool isName(std::string_view line);
bool isQualified(std::string_view line);

// text with its first letter in the case of model's first: "häuser" of
// Hochhäuser shows as "Häuser", in the case of its headword Haus.
std::string inCaseOf(std::string_view text, std::string_view model);

bool hasUmlaut(std::string_view text);
// The stem with its last umlaut taken back (Häus -> Haus); nullopt without one.
std::optional<std::string> withoutUmlaut(std::string_view stem);

// Whether text holds letters that German words hold rarely and English,
// French or Greek ones often: y, c outside ch and ck, ph, th, ou. In such a
// word only a headword as it stands, before a linking element or in a form of
// its own covers them, no stem nor word without its -e: Hysterikern is no
// Hysterie + Kern.
bool looksForeign(std::string_view text);

// Whether a noun keeps its vowel before the plural's -er: only e, i, ei, ie
// do (Kinder, Felder, Lieder), a, o, u and au take an umlaut (Häuser,
// Wörter, Bücher).
bool keepsVowelBeforeEr(std::string_view noun);

// Whether a noun takes the linking element: -n after -e, -el and -er
// (Straßenlampe, Bauernhof), the others after no -e, -s after no hissing
// sound, -er after no a, o, u and after no noun of three letters (Räder,
// Häuser: All+er+… is aller…, Wand+er+… wander…).
bool takesLink(std::string_view noun, std::string_view link);

// Whether a noun takes -s- in every compound: with -ung, -heit, -keit,
// -schaft and the like (Zeitungspapier, Gesundheitsamt), and mostly when made
// of a verb's prefix and a stem (Verkehrs…, Anfangs…, Unglücks…). There an
// -s- is the linking element, not the first letter of the next part:
// Unglückstage is Unglück + s + Tage, not Unglück + Stage.
bool takesS(std::string_view noun);

// Whether word, in small letters, reads as a plural in -er of form that has
// no umlaut where it would need one: Trainer is no plural of Train.
bool isPluralWithoutUmlaut(std::string_view word, std::string_view form);

// Whether a noun without an umlaut, in small letters, may be a form of
// another: its plural and case endings end in -e, -n, -s, -r, its foreign
// plurals in -a, -i (Themata, Konti). A noun in any other letter is its own
// base form.
bool mayBeNounForm(std::string_view folded);

// Whether form is a noun in -e without an umlaut, which no plural with one
// comes of: Plänen is Plan's, not Plane's (Planen).
bool isSingularInE(std::string_view form);

// An infinitive's spelling: in small letters, ending in -en, -ern or -eln.
bool isInfinitive(std::string_view spelling);

// Articles and pronouns, which end no compound: vergießender is no
// vergießen + der.
bool isFunctionWord(std::string_view word);

} // namespace lumarko::compoundrules
