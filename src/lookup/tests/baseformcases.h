/*
 * Tables that pair a typed text with the dictionary line its search has to land on, one set for
 * German and one for Esperanto. A case's expected line is a full line of the word list of the same
 * language, so the lists and the cases have to change together. A word added to a list can also
 * become the nearest entry of a text that no rule explains, and so move the result of a case that
 * never names it.
 */
#pragma once

#include <string_view>

namespace lumarko::cases {

// Small dictionaries in the shipped form, with the neighbours that the plain
// search used to land on (Häuserblock for Häuser, hundorimeno for hundojn,
// Mirabelle for mir, a phrase for zum, Musselin for muß), words that a
// careless rule would reach (Alter, Macht, schon, Klo, Große, Muse, All),
// headwords that differ in accents alone (zahlen, zählen), whose lines the
// list's order interleaves by their translations, and a phrase that Windows'
// order puts before its word's line (zu ...).
inline constexpr std::string_view kGermanLines[] = {
    "All ;kosmo", "alles ;ĉio", "Alter ;aĝo", "alt ;maljuna", "arbeiten ;labori", "aufmachen ;malfermi",
    "Bau ;konstruaĵo", "Bauer ;kamparano", "bauen ;konstrui", "Baum ;arbo", "Bäumchen ;arbeto", "dass ;ke",
    "gären ;fermenti", "Garten ;ĝardeno", "gehen ;iri", "Gewalt ;perforto", "groß ;granda", "Große ;grandulo",
    "gut ;bona", "hauen ;bati", "Haus ;domo", "Häuserblock ;domobloko", "Haustür ;domopordo", "Hund ;hundo",
    "ich ;mi", "kaufen ;aĉeti", "Katze ;kato", "klein ;malgranda", "Kleiner ;infaneto", "Klo ;necesejo",
    "Kloster ;monaĥejo", "lernen ;lerni", "machen ;fari", "Macht ;potenco", "Mann ;viro", "Mirabelle ;mirabelo",
    "Muse ;muzo", "Museum ;muzeo", "müssen ;devi", "Musselin ;muslino", "Mutter ;patrino", "schon ;jam",
    "schön ;bela", "Stadt ;urbo", "Tag ;tago", "tagen ;kunsidi", "walten ;regi", "wissen ;scii", "zahlen ;pagi",
    "zählen ;kalkuli", "zählen ;nombri", "zu ;al", "zu ... ;-end-", "zum Beispiel ;ekzemple"};

// Some words are here as traps for the ending rules. The verb ending -u would turn plu into pli
// and ĉu into ĉi, and both of those are headwords too. The noun manĝo shares its stem with manĝi,
// and the list's order puts manĝis between the two, so a search that only looked for the next line
// would land on the noun.
inline constexpr std::string_view kEsperantoLines[] = {
    "bela ;schön", "ĉi ;hier", "ĉiu ;jeder", "ĉu ;ob", "domo ;Haus", "hejme ;zu Hause", "hundo ;Hund",
    "hundorimeno ;Hundeleine", "kaj ;und", "kiu ;welcher", "lerne ;gelehrt", "lernejo ;Schule",
    "lerni ;lernen", "manĝi ;essen", "manĝo ;Mahlzeit", "mi ;ich", "pli ;mehr", "plu ;weiter",
    "skribi ;schreiben"};

// One search and its outcome. The expected line is given with its translation because a headword
// alone can be ambiguous: gezählt has to land on "zählen ;kalkuli", the first of two zählen lines,
// and not on "zählen ;nombri".
struct SearchCase
{
    // Tells which rule the row holds in place. No two rows of one table share a name, so a name
    // points at a single row.
    std::string_view name;
    // The text exactly as typed, since letter case can decide the outcome: "haust" is a form of
    // hauen, while "Haust" is taken as the beginning of Haustür. An empty text is allowed and
    // expects the first line.
    std::string_view typed;
    // The line the search lands on.
    std::string_view line;
};

// Every row holds with the rules alone and with a Hunspell dictionary.
inline constexpr SearchCase kGermanCases[] = {
    {"umlaut plural -er", "Häuser", "Haus ;domo"},
    {"umlaut plural -ern", "Männern", "Mann ;viro"},
    {"umlaut plural -e", "Bäume", "Baum ;arbo"},
    {"umlaut plural -e after t", "Städte", "Stadt ;urbo"},
    {"umlaut alone", "Mütter", "Mutter ;patrino"},
    {"umlaut alone before -en", "Gärten", "Garten ;ĝardeno"},
    {"comparative with umlaut, not the noun", "älter", "alt ;maljuna"},
    {"inflected comparative", "größeren", "groß ;granda"},
    {"inflected comparative, not the noun", "älteren", "alt ;maljuna"},
    {"superlative", "ältesten", "alt ;maljuna"},
    {"superlative after ß", "größte", "groß ;granda"},
    {"superlative of a word with umlaut", "schönsten", "schön ;bela"},
    {"plural of a -ster noun is no superlative", "Klöster", "Kloster ;monaĥejo"},
    {"participle", "gemacht", "machen ;fari"},
    {"participle in -et", "gearbeitet", "arbeiten ;labori"},
    {"participle after a separable prefix", "aufgemacht", "aufmachen ;malfermi"},
    {"participle as an adjective", "gelernte", "lernen ;lerni"},
    {"participle at the start of a sentence", "Gemacht", "machen ;fari"},
    {"weak past, not the noun", "machte", "machen ;fari"},
    {"present in small letters", "haust", "hauen ;bati"},
    {"plain plural", "Hunde", "Hund ;hundo"},
    {"plural -n of a noun in -e", "Katzen", "Katze ;kato"},
    {"adjective ending, not the neighbour", "kleinen", "klein ;malgranda"},
    {"small letters: adjective before noun", "großen", "groß ;granda"},
    {"small letters", "häuser", "Haus ;domo"},
    {"capital: the noun before the verb", "Tage", "Tag ;tago"},
    {"past the lines of an accent variant", "gezahlt", "zahlen ;pagi"},
    {"the first line of a headword", "gezählt", "zählen ;kalkuli"},
    {"all capitals", "HÄUSER", "Haus ;domo"},
    {"inflected-looking headword stays", "Bauer", "Bauer ;kamparano"},
    {"headword stays, not its look-alike", "Alter", "Alter ;aĝo"},
    {"ge- headword stays", "Gewalt", "Gewalt ;perforto"},
    {"prefix of a longer word", "Haust", "Haustür ;domopordo"},
    {"prefix of an umlaut word", "Häuserb", "Häuserblock ;domobloko"},
    {"the table before the stems of Hunspell", "Museen", "Museum ;muzeo"},
    {"pronoun, not the word it begins", "mir", "ich ;mi"},
    {"preposition and article, not the phrase it begins", "zum", "zu ;al"},
    {"quantifier: the closed-class form before the rules' noun", "Alle", "alles ;ĉio"},
    {"old spelling: ss for ß, then the closed-class table", "muß", "müssen ;devi"},
    {"old spelling: ss for ß, then the irregular forms", "wußte", "wissen ;scii"},
    {"old spelling of a headword: the same by the collation", "daß", "dass ;ke"},
    {"word no rule knows: nearest entry", "fand", "gären ;fermenti"},
    {"a stem without the word's prefix is none", "verkaufen", "walten ;regi"},
    {"after every line", "zzz", "zum Beispiel ;ekzemple"},
    {"empty text: the first line", "", "All ;kosmo"},
};

// The tense and mood endings -is, -as, -os, -us and -u all have to lead to the infinitive in -i.
// Case and number endings come off together, as in kiujn, which leads to kiu. A headword that
// merely looks inflected (plu, ĉu, kaj) has to win over the rules. The last row shows the
// fallback: hieraŭ is explained by nothing and sorts after hejme and before hundo, so the search
// lands on hundo, the next line.
inline constexpr SearchCase kEsperantoCases[] = {
    {"plural accusative, not the neighbour", "hundojn", "hundo ;Hund"},
    {"plural", "hundoj", "hundo ;Hund"},
    {"accusative", "domon", "domo ;Haus"},
    {"adjective", "belajn", "bela ;schön"},
    {"correlative", "kiujn", "kiu ;welcher"},
    {"adverb of direction", "hejmen", "hejme ;zu Hause"},
    {"past, not the noun", "manĝis", "manĝi ;essen"},
    {"present", "manĝas", "manĝi ;essen"},
    {"future", "manĝos", "manĝi ;essen"},
    {"conditional", "manĝus", "manĝi ;essen"},
    {"volitive", "manĝu", "manĝi ;essen"},
    {"pronoun", "min", "mi ;ich"},
    {"participle", "skribita", "skribi ;schreiben"},
    {"participle plural", "skribintaj", "skribi ;schreiben"},
    {"capitals", "HUNDOJN", "hundo ;Hund"},
    {"capital letter of its own", "ĈIUJN", "ĉiu ;jeder"},
    {"inflected-looking headword stays", "plu", "plu ;weiter"},
    {"headword stays, not its look-alike", "ĉu", "ĉu ;ob"},
    {"headword ending in -aj stays", "kaj", "kaj ;und"},
    {"prefix of a longer word", "lernej", "lernejo ;Schule"},
    {"word no rule knows: nearest entry", "hieraŭ", "hundo ;Hund"},
};

} // namespace lumarko::cases
