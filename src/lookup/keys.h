#pragma once

#include <QFlags>
#include <cstdint>

namespace lumarko {

// The key codes the commands test, as 16-bit virtual-key codes. The window maps
// toolkit keys onto them; 0 means a consumed key.
namespace Key {
inline constexpr std::uint16_t None = 0x00;
inline constexpr std::uint16_t Escape = 0x1B;
inline constexpr std::uint16_t PageUp = 0x21;
inline constexpr std::uint16_t PageDown = 0x22;
inline constexpr std::uint16_t End = 0x23;
inline constexpr std::uint16_t Home = 0x24;
inline constexpr std::uint16_t C = 0x43;
inline constexpr std::uint16_t V = 0x56;
inline constexpr std::uint16_t X = 0x58;
inline constexpr std::uint16_t F1 = 0x70;
inline constexpr std::uint16_t F2 = 0x71;
} // namespace Key

enum class Modifier { Shift = 0x1, Alt = 0x2, Ctrl = 0x4 };
Q_DECLARE_FLAGS(ShiftState, Modifier)
Q_DECLARE_OPERATORS_FOR_FLAGS(ShiftState)

} // namespace lumarko
