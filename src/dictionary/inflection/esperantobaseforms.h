#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

// The forms an Esperanto word may be inflected or derived from, the most
// likely first; the word itself is never among them. Expects Esperanto
// letters, not the x-system (convert with lettersFromXSystem first). In order:
//   hundojn, hundoj, hundon -> hundo; belajn -> bela; kiujn -> kiu; hejmen -> hejme
//   min -> mi (the personal pronouns)
//   manĝas, manĝis, manĝos, manĝus, manĝu -> manĝi
//   bele -> bela; hejmen, domen -> hejmo, domo (adverbs)
//   manĝanta, manĝintaj, manĝite -> manĝi (participles)
//   viajn -> via, vi (possessives)
//   malrapida, eklerni, hundido, domego -> rapida, lerni, hundo, domo (the
//   common affixes, one at a time, of the word and of each form above)
std::vector<std::string> esperantoBaseForms(std::string_view word);

} // namespace lumarko
