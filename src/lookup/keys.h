#pragma once

#include <QFlags>

namespace lumarko {

// The keys the browse commands tell apart. The window maps its toolkit's keys
// onto them; every key without a command of its own arrives as Other.
enum class Key { Other, PageUp, PageDown, Home, End, Escape, C, X, V, F1, F2 };

enum class Modifier { Shift = 0x1, Alt = 0x2, Ctrl = 0x4 };
Q_DECLARE_FLAGS(Modifiers, Modifier)
Q_DECLARE_OPERATORS_FOR_FLAGS(Modifiers)

} // namespace lumarko
