#pragma once

#include <lookup/keys.h>

#include <Qt>

namespace lumarko {

// The browse commands' name for a toolkit key; every key without a command of
// its own is Key::Other, so that it is never mistaken for one.
Key commandKey(int qtKey);

// The held modifiers as the key commands see them.
Modifiers commandModifiers(Qt::KeyboardModifiers modifiers);

} // namespace lumarko
