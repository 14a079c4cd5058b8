#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

// The forms an Esperanto word may be inflected from, by the regular endings,
// the most likely first; the word itself is never among them. Expects Esperanto
// letters, not the x-system (convert with lettersFromXSystem first).
//   hundojn, hundoj, hundon -> hundo; belajn -> bela; kiujn -> kiu; hejmen -> hejme
//   manĝas, manĝis, manĝos, manĝus, manĝu -> manĝi
//   min -> mi (the personal pronouns)
//   manĝanta, manĝintaj, manĝite -> manĝi (participles)
std::vector<std::string> esperantoBaseForms(std::string_view word);

} // namespace lumarko
