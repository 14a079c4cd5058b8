#pragma once

#include <QIcon>

namespace lumarko {

// The program's icon from the built-in resource: the drawn PNG sizes, and the
// SVG for every size in between.
QIcon applicationIcon();

} // namespace lumarko
