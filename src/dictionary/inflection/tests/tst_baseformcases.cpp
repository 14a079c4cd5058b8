// The search tables of baseformcases.h without Qt, so that they also run
// where no Qt exists: the Windows cross build under Wine. Rules alone: no
// Hunspell dictionary is looked for. Prints every failed row and exits with 1
// if there was one.
#include "baseformcases.h"

#include <dictionary/collation.h>
#include <dictionary/inflection/baseformsearch.h>
#include <dictionary/wordlist.h>

#include <cstdio>
#include <exception>
#include <span>
#include <string>

using namespace lumarko;

namespace {

WordList listOf(std::span<const std::string_view> lines)
{
    std::string text;
    for (const std::string_view line : lines)
        text.append(line).append("\n");
    // The Windows name of the locale; ICU takes it as well.
    return WordList::fromText(text, Collation::forLocale("de-DE"));
}

template<typename Search>
int runTable(const char *language, std::span<const std::string_view> lines,
             std::span<const cases::SearchCase> rows, Search shownLine)
{
    int failures = 0;
    const WordList list = listOf(lines);
    BaseFormSearch search;
    for (const cases::SearchCase &row : rows) {
        std::string landed;
        try {
            landed = list.lineAt(shownLine(search, list, row.typed));
        } catch (const std::exception &error) {
            landed = std::string("threw: ") + error.what();
        }
        if (landed != row.line) {
            ++failures;
            std::fprintf(stderr, "FAIL %s, %.*s: \"%.*s\"\n  actual:   %s\n  expected: %.*s\n", language,
                         int(row.name.size()), row.name.data(), int(row.typed.size()), row.typed.data(),
                         landed.c_str(), int(row.line.size()), row.line.data());
        }
    }
    std::printf("%s %s\n", failures == 0 ? "PASS" : "FAIL", language);
    return failures;
}

} // namespace

int main()
{
    int failures = 0;
    try {
        failures += runTable("German", cases::kGermanLines, cases::kGermanCases,
                             [](BaseFormSearch &search, const WordList &list, std::string_view typed) {
                                 return search.germanLine(list, typed);
                             });
        failures += runTable("Esperanto", cases::kEsperantoLines, cases::kEsperantoCases,
                             [](BaseFormSearch &search, const WordList &list, std::string_view typed) {
                                 return search.esperantoLine(list, typed);
                             });
    } catch (const std::exception &error) {
        std::fprintf(stderr, "FAIL: %s\n", error.what());
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
