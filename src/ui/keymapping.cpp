/*
 * Translates toolkit key codes and modifier flags into the types the browse commands take;
 * MainWindow::eventFilter passes both results to handleKey.
 */
#include <ui/keymapping.h>

namespace lumarko {

Key commandKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_PageUp:
        return Key::PageUp;
    case Qt::Key_PageDown:
        return Key::PageDown;
    case Qt::Key_Home:
        return Key::Home;
    case Qt::Key_End:
        return Key::End;
    case Qt::Key_Escape:
        return Key::Escape;
    case Qt::Key_C:
        return Key::C;
    case Qt::Key_X:
        return Key::X;
    case Qt::Key_V:
        return Key::V;
    case Qt::Key_F1:
        return Key::F1;
    case Qt::Key_F2:
        return Key::F2;
    default:
        // The event filter waits for loading lists on every result but this one: typing A goes
        // ahead at once, a plain C waits.
        return Key::Other;
    }
}

Modifiers commandModifiers(Qt::KeyboardModifiers modifiers)
{
    // Other modifiers are dropped, so Ctrl with Meta held arrives as Ctrl.
    Modifiers held;
    held.setFlag(Modifier::Shift, modifiers.testFlag(Qt::ShiftModifier));
    held.setFlag(Modifier::Alt, modifiers.testFlag(Qt::AltModifier));
    held.setFlag(Modifier::Ctrl, modifiers.testFlag(Qt::ControlModifier));
    return held;
}

} // namespace lumarko
