#include <dictionary/wordbuilding/esperantoword.h>

#include <dictionary/wordbuilding/headwordindex.h>

namespace lumarko {

WordParts esperantoWordParts(std::string_view, const HeadwordIndex &)
{
    return {};
}

} // namespace lumarko
