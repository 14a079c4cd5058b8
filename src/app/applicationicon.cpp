#include <app/applicationicon.h>

#include <app/applicationiconengine.h>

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
    QIcon drawn;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        drawn.addFile(QStringLiteral(":/icons/lumarko-%1.png").arg(size), QSize(size, size));
    return QIcon(new ApplicationIconEngine(drawn, QIcon(QStringLiteral(":/icons/lumarko.svg"))));
}

} // namespace lumarko
