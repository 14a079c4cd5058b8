#pragma once

#include <QString>

class QWidget;

namespace lumarko {

// Shows the window in front, unminimised, as far as the platform allows a
// program to do so. On Wayland an activation token from the launcher of the
// start that asked for this lets the compositor agree.
void bringToFront(QWidget &window, const QString &activationToken);

} // namespace lumarko
