#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

// The forms a German word may be inflected from, by regular rules and the
// table of irregular forms (GermanIrregularForms), the most likely first; the
// word itself is never among them. They complete the stems of a German
// Hunspell dictionary, which does not take umlauts back nor most irregular
// forms, and stand in for them where no such dictionary is installed.
//   Männer, Häusern, Bäume, Städte, Mütter, Gärten -> Mann, Haus, Baum, Stadt, Mutter, Garten
//   älter, ältesten, größer, größte, jüngste -> alt, alt, groß, groß, jung
//   gemacht, gelernt, gearbeitet, gesehen, aufgemacht -> machen, lernen, arbeiten, sehen, aufmachen
//   macht, machte, kaufst, sammelt (in small letters) -> machen, machen, kaufen, sammeln
//   Hunde, Frauen, Katzen, Autos, kleinen, kleinere -> Hund, Frau, Katze, Auto, klein, klein
//   ging, ist, verstand, angekommen, besser, Museen -> gehen, sein, verstehen, ankommen, gut, Museum
std::vector<std::string> germanBaseForms(std::string_view word);

// The first of those forms: what the table of irregular forms has for the word
// itself, which is to be tried before the stems of a Hunspell dictionary
// (lagen: liegen, not Lage; Museen: Museum, not Muse). After a capital only
// its plurals: "Bände" is Band's before it is binden's.
std::vector<std::string> germanTableBaseForms(std::string_view word);

// The base forms of a closed-class word, letter case ignored, from the table
// of them (GermanClosedClassForms): mir -> ich, einen -> ein, zum -> zu, Seine
// -> sein, Habe and habe -> haben; none for any other word. Such a word is
// seldom meant as the noun or verb it may also be, so these are tried first.
std::vector<std::string> germanClosedClassBaseForms(std::string_view word);

// The word with ss for every ß, as it is spelled since 1996 where the ß
// followed a short vowel (muß -> muss, Schluß -> Schluss, mußte -> musste);
// nullopt when the word has no ß.
std::optional<std::string> germanTodaysSpelling(std::string_view word);

} // namespace lumarko
