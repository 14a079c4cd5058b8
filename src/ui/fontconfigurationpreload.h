#pragma once

#include <QFuture>

namespace lumarko {

// Reads the system's font configuration (fontconfig) on a worker thread from
// the moment it is made. The window's first text needs it, and the toolkit
// would read it then, on the GUI thread, which takes about as long as the rest
// of the window's set-up; made before the toolkit starts, it is read while the
// toolkit connects to the display. Does nothing where the toolkit does not use
// fontconfig (Windows, macOS).
class FontConfigurationPreload
{
public:
    FontConfigurationPreload();
    ~FontConfigurationPreload();
    FontConfigurationPreload(const FontConfigurationPreload &) = delete;
    FontConfigurationPreload &operator=(const FontConfigurationPreload &) = delete;

    // Waits until it is read: before the first widget with text is made, so
    // that the toolkit does not read it a second time meanwhile.
    void wait();

private:
    QFuture<void> m_read;
};

} // namespace lumarko
