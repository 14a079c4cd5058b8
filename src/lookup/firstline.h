#pragma once

#include <QString>

namespace lumarko {

// The text up to its first line break (CR, LF, NEL, VT, FF, or the Unicode
// line or paragraph separator). Whichever way a text arrives (typed, pasted,
// from the command line or over the session bus), its first line is what is
// searched, so that a two-line selection behaves as it does when pasted.
QString firstLine(const QString &text);

} // namespace lumarko
