#include <dictionary/wordlist.h>

#include <dictionary/collation.h>
#include <dictionary/dictionaryerror.h>
#include <dictionary/primarycodeordering.h>
#include <dictionary/primarycoder.h>
#include <dictionary/searchkey.h>
#include <dictionary/sortkeyordering.h>

namespace lumarko {

WordList::WordList() : WordList(Collation::forUserLocale()) {}

WordList::WordList(std::shared_ptr<const Collation> collation) : collation_(std::move(collation))
{}

WordList::~WordList() = default;
WordList::WordList(WordList &&) noexcept = default;
WordList &WordList::operator=(WordList &&) noexcept = default;

void WordList::load(const std::filesystem::path &path)
{
    replaceText(decodeDictionaryText(readWholeFile(path)));
}

void WordList::loadText(std::string_view text)
{
    replaceText(TextBuffer(text));
}

void WordList::replaceText(TextBuffer text)
{
    // Split before anything changes: a failure leaves the list as it was.
    LineSpans lines = splitLines(text);
    text_ = std::move(text);
    lines_ = std::move(lines);
    heads_.clear();
    ordered_ = false;
    sorted_ = false;
}

std::string_view WordList::lineText(std::size_t i) const
{
    return lumarko::lineText(text_, lines_[i]);
}

void WordList::sort()
{
    const PrimaryCoder *coder = collation_->primaryCoder();
    headsAreCodes_ = coder != nullptr && sortByPrimaryCodes(*coder, *collation_, text_, lines_, heads_);
    if (!headsAreCodes_)
        sortBySortKeys(*collation_, text_, lines_, heads_);
    ordered_ = true;
}

void WordList::markSorted()
{
    if (!ordered_)
        sort();
    sorted_ = true;
}

std::int32_t WordList::count() const
{
    return static_cast<std::int32_t>(lines_.size());
}

std::string_view WordList::lineAt(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= lines_.size())
        throw DictionaryError("List index (" + std::to_string(index) + ") out of bounds");
    return lineText(static_cast<std::size_t>(index));
}

bool WordList::find(std::string_view key, std::int32_t &index) const
{
    if (!sorted_)
        throw DictionaryError("Cannot use find on unsorted list");
    index = 0;
    if (lines_.empty())
        return false;

    SearchKey searchKey(key, *collation_, headsAreCodes_ ? collation_->primaryCoder() : nullptr);
    std::int32_t low = 0;
    std::int32_t high = count() - 1;
    bool found = false;
    while (low <= high) {
        const std::int32_t i = low + (high - low) / 2;
        const auto line = static_cast<std::size_t>(i);
        const int c = searchKey.compareWith(lineText(line), heads_[line]);
        if (c > 0) {
            low = i + 1;
        } else {
            high = i - 1;
            if (c == 0) {
                found = true;
                low = i;
            }
        }
    }
    index = low;
    return found;
}

int WordList::compare(std::string_view a, std::string_view b) const
{
    return collation_->compareUtf8(a, b);
}

} // namespace lumarko
