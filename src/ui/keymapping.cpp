#include <ui/keymapping.h>

namespace lumarko {

namespace {

// Codes of keys that reach the controls; the commands only need Key's.
constexpr std::uint16_t backspace = 0x08;
constexpr std::uint16_t tab = 0x09;
constexpr std::uint16_t enter = 0x0D;
constexpr std::uint16_t shift = 0x10;
constexpr std::uint16_t control = 0x11;
constexpr std::uint16_t menu = 0x12; // Alt
constexpr std::uint16_t space = 0x20;
constexpr std::uint16_t left = 0x25;
constexpr std::uint16_t up = 0x26;
constexpr std::uint16_t right = 0x27;
constexpr std::uint16_t down = 0x28;
constexpr std::uint16_t insert = 0x2D;
constexpr std::uint16_t del = 0x2E;
constexpr std::uint16_t unassigned = 0xFF;

std::uint16_t offsetCode(std::uint16_t first, int qtKey, int qtFirst)
{
    return static_cast<std::uint16_t>(first + (qtKey - qtFirst));
}

} // namespace

std::uint16_t virtualKeyCode(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return offsetCode(0x41, qtKey, Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return offsetCode(0x30, qtKey, Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return offsetCode(Key::F1, qtKey, Qt::Key_F1);

    switch (qtKey) {
    case Qt::Key_Escape:
        return Key::Escape;
    case Qt::Key_PageUp:
        return Key::PageUp;
    case Qt::Key_PageDown:
        return Key::PageDown;
    case Qt::Key_End:
        return Key::End;
    case Qt::Key_Home:
        return Key::Home;
    case Qt::Key_Backspace:
        return backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return enter;
    case Qt::Key_Shift:
        return shift;
    case Qt::Key_Control:
        return control;
    case Qt::Key_Alt:
        return menu;
    case Qt::Key_Space:
        return space;
    case Qt::Key_Left:
        return left;
    case Qt::Key_Up:
        return up;
    case Qt::Key_Right:
        return right;
    case Qt::Key_Down:
        return down;
    case Qt::Key_Insert:
        return insert;
    case Qt::Key_Delete:
        return del;
    default:
        return unassigned;
    }
}

ShiftState shiftState(Qt::KeyboardModifiers modifiers)
{
    ShiftState state;
    state.setFlag(Modifier::Shift, modifiers.testFlag(Qt::ShiftModifier));
    state.setFlag(Modifier::Alt, modifiers.testFlag(Qt::AltModifier));
    state.setFlag(Modifier::Ctrl, modifiers.testFlag(Qt::ControlModifier));
    return state;
}

} // namespace lumarko
