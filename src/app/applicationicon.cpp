#include <app/applicationicon.h>

#include <app/applicationiconengine.h>

#include <QImage>
#include <QString>

#include <future>
#include <vector>

// The resource is compiled into a static library, so nothing would pull it into
// the program unless it is initialised by name; that must happen outside any
// namespace.
static void initIconResource()
{
    Q_INIT_RESOURCE(lumarko);
}

namespace lumarko {

namespace {

std::vector<QImage> decodeDrawnSizes()
{
    std::vector<QImage> images;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        images.emplace_back(QStringLiteral(":/icons/lumarko-%1.png").arg(size));
    return images;
}

} // namespace

QIcon applicationIcon()
{
    initIconResource();
    // Decoding every drawn size takes longer than the rest of the application
    // object's start: it runs on a worker thread meanwhile, and the icon's
    // first use (on X11 when the window is made, which hands all sizes to the
    // window manager) waits for it.
    std::shared_future<std::vector<QImage>> drawn = std::async(std::launch::async, decodeDrawnSizes);
    return QIcon(new ApplicationIconEngine(std::move(drawn), QStringLiteral(":/icons/lumarko.svg")));
}

} // namespace lumarko
