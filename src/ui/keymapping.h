#pragma once

#include <lookup/keys.h>

#include <Qt>
#include <cstdint>

namespace lumarko {

// The 16-bit virtual-key code of a toolkit key. Keys without a code of their
// own get one that no key command handles, never 0 (which means consumed).
std::uint16_t virtualKeyCode(int qtKey);

// The held modifiers as the key commands see them.
ShiftState shiftState(Qt::KeyboardModifiers modifiers);

} // namespace lumarko
