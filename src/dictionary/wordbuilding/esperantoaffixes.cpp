#include <dictionary/wordbuilding/esperantoaffixes.h>

#include <array>

namespace lumarko::esperanto {

namespace {

using Kind = Affix::Kind;
using After = Affix::After;

constexpr Affix prefix(std::string_view text)
{
    return {text, Kind::Prefix};
}

constexpr Affix particle(std::string_view text)
{
    return {text, Kind::Particle};
}

constexpr Affix numeral(std::string_view text)
{
    return {text, Kind::Numeral};
}

constexpr Affix suffix(std::string_view text, std::string_view rootEndings, After after = After::Any,
                       bool makesVerb = false)
{
    return {text, Kind::Suffix, after, makesVerb, rootEndings};
}

// The root endings say which headword a learner finds the root under: a
// suffix that makes a noun of a deed (-ad-, -ej-, -il-) mostly follows a
// verb's root, one that makes a quality or a person of a quality (-ec-, -ul-,
// -ig-) an adjective's. -ig-, -iĝ- and -um- make verbs (akvumi), which take
// the participles. The pet-name suffixes -ĉj- and -nj- cut their root
// short (Paĉjo, Manjo) and are left out: no headword root comes before them.
constexpr std::array kAffixes{
    prefix("bo"),
    prefix("dis"),
    prefix("ek"),
    prefix("eks"),
    prefix("fi"),
    prefix("ge"),
    prefix("mal"),
    prefix("mis"),
    prefix("ne"),
    prefix("pra"),
    prefix("re"),
    particle("al"),
    particle("ambaŭ"),
    particle("anstataŭ"),
    particle("antaŭ"),
    particle("apud"),
    particle("ĉe"),
    particle("ĉirkaŭ"),
    particle("de"),
    particle("dum"),
    particle("ekster"),
    particle("el"),
    particle("en"),
    particle("for"),
    particle("ĝis"),
    particle("inter"),
    particle("kontraŭ"),
    particle("krom"),
    particle("kun"),
    particle("laŭ"),
    particle("per"),
    particle("pli"),
    particle("plej"),
    particle("plu"),
    particle("por"),
    particle("post"),
    particle("preter"),
    particle("pri"),
    particle("pro"),
    particle("sen"),
    particle("sub"),
    particle("super"),
    particle("sur"),
    particle("tra"),
    particle("trans"),
    particle("tro"),
    numeral("unu"),
    numeral("du"),
    numeral("tri"),
    numeral("kvar"),
    numeral("kvin"),
    numeral("ses"),
    numeral("sep"),
    numeral("ok"),
    numeral("naŭ"),
    numeral("dek"),
    numeral("cent"),
    numeral("mil"),
    suffix("aĉ", "*oaie"),
    suffix("ad", "ioae", After::VerbMostly),
    suffix("aĵ", "ioae"),
    suffix("an", "oaie"),
    suffix("ar", "oaie"),
    suffix("ebl", "i", After::Verb),
    suffix("ec", "aoie"),
    suffix("eg", "*oaie"),
    suffix("ej", "ioae"),
    suffix("em", "ioae"),
    suffix("end", "i", After::Verb),
    suffix("er", "oaie"),
    suffix("estr", "oaie"),
    suffix("et", "*oaie"),
    suffix("id", "oaie"),
    suffix("ig", "aoie", After::Any, true),
    suffix("iĝ", "aoie", After::Any, true),
    suffix("il", "ioae"),
    suffix("in", "oaie"),
    suffix("ind", "ioae"),
    suffix("ing", "oaie"),
    suffix("ism", "oaie"),
    suffix("ist", "oaie"),
    suffix("obl", "", After::Numeral),
    suffix("on", "", After::Numeral),
    suffix("op", "", After::Numeral),
    suffix("uj", "oaie"),
    suffix("ul", "aoie"),
    suffix("um", "oaie", After::Any, true),
    suffix("ant", "i", After::Verb),
    suffix("int", "i", After::Verb),
    suffix("ont", "i", After::Verb),
    suffix("at", "i", After::Verb),
    suffix("it", "i", After::Verb),
    suffix("ot", "i", After::Verb),
};

} // namespace

std::span<const Affix> affixes()
{
    return kAffixes;
}

} // namespace lumarko::esperanto
