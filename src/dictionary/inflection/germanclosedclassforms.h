#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumarko {

// The forms of the German closed-class words, from a table in the format of
// germanclosedclass.txt: personal pronouns, articles, a preposition joined
// with an article, possessives, demonstratives and quantifiers, auxiliaries
// and modal verbs. They are few, the commonest words of a text, and mostly
// look like other words' forms or like the beginnings of longer words (mir:
// Mirabelle, einen: unite, seine: Seine), so no rule may guess them.
class GermanClosedClassForms
{
public:
    // Throws std::invalid_argument naming the first line not of the format.
    explicit GermanClosedClassForms(std::string_view table);

    // The table compiled into the program, read on first use.
    static const GermanClosedClassForms &builtIn();

    // The base forms of word, letter case ignored, in the table's order
    // (Habe and habe: haben; meiner: mein, ich); none for any other word.
    std::vector<std::string> find(std::string_view word) const;

private:
    struct Entry
    {
        std::string form; // in small letters
        std::uint16_t base;
    };

    std::vector<std::string> m_bases;
    std::vector<Entry> m_entries;
};

} // namespace lumarko
