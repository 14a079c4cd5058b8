#pragma once

#include <QIcon>

namespace lumarko {

// The program's icon: the PNG sizes drawn for it, from the built-in resource.
QIcon applicationIcon();

} // namespace lumarko
