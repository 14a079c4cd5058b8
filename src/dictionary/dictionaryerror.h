#pragma once

#include <stdexcept>
#include <string>

namespace lumarko {

// Every failure of the dictionary layer: the message is the text the user sees,
// in UTF-8.
class DictionaryError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace lumarko
