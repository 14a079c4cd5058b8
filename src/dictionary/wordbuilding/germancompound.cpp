#include <dictionary/wordbuilding/germancompound.h>

#include <dictionary/wordbuilding/headwordindex.h>

namespace lumarko {

WordParts germanCompoundParts(std::string_view, const HeadwordIndex &, const GermanBaseForms &)
{
    return {};
}

} // namespace lumarko
