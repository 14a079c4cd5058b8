#include <app/applicationicon.h>

#include <QSize>
#include <QString>

// The resource is compiled into a static library, so nothing would pull it into
// the program unless it is initialised by name; that must happen outside any
// namespace.
static void initIconResource()
{
    Q_INIT_RESOURCE(lumarko);
}

namespace lumarko {

QIcon applicationIcon()
{
    initIconResource();
    // The drawn sizes up to 128 px: on X11 every size an icon holds is sent to
    // the display server before the window maps, and a 256 px image would be
    // two thirds of the data. Sizes in between are scaled from a drawn one.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/lumarko-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace lumarko
