#include <app/applicationicon.h>

#include <app/applicationiconengine.h>

#include <QImage>
#include <QImageReader>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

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

QImage drawnImage(int size)
{
    // The format named: without it the reader would load every image plugin
    // to ask whether the file is theirs.
    return QImageReader(QStringLiteral(":/icons/lumarko-%1.png").arg(size), "png").read();
}

// The sizes handed to the window manager when the window is made. The largest
// drawn size is left to whoever asks for it: on X11 every size given is
// converted and sent to the display server before the window maps, and it
// would be two thirds of the data.
std::vector<QImage> decodeStartSizes()
{
    std::vector<QImage> images;
    for (int size : {16, 22, 24, 32, 48, 64, 128})
        images.push_back(drawnImage(size));
    return images;
}

} // namespace

QIcon applicationIcon()
{
    initIconResource();
    // Decoding the drawn sizes takes longer than the rest of the application
    // object's start: it runs on a worker thread meanwhile, and the icon's
    // first use (on X11 when the window is made) waits for it.
    QFuture<std::vector<QImage>> startImages = QtConcurrent::run(decodeStartSizes);
    return QIcon(new ApplicationIconEngine(std::move(startImages), [] { return drawnImage(256); },
                                           QStringLiteral(":/icons/lumarko.svg")));
}

} // namespace lumarko
