#pragma once

#include <QString>

class QWidget;

namespace lumarko {

// Shows the window in front, unminimised, as far as the platform allows a
// program to do so. The token comes from the launcher of the start that asked
// for this: on Wayland an xdg-activation token lets the compositor agree, on
// X11 the startup id's launch time lets the window manager agree.
void bringToFront(QWidget &window, const QString &activationToken);

} // namespace lumarko
