#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

// The forms a German word may be inflected from, by regular rules, the most
// likely first; the word itself is never among them. They complete the stems
// of a German Hunspell dictionary, which does not take umlauts back, and stand
// in for them where no such dictionary is installed.
//   Männer, Häusern, Bäume, Städte, Mütter, Gärten -> Mann, Haus, Baum, Stadt, Mutter, Garten
//   älter, ältesten, größer, größte, jüngste -> alt, alt, groß, groß, jung
//   gemacht, gelernt, gearbeitet, gesehen, aufgemacht -> machen, lernen, arbeiten, sehen, aufmachen
//   macht, machte, kaufst, sammelt (in small letters) -> machen, machen, kaufen, sammeln
//   Hunde, Frauen, Katzen, Autos, kleinen, kleinere -> Hund, Frau, Katze, Auto, klein, klein
std::vector<std::string> germanBaseForms(std::string_view word);

} // namespace lumarko
