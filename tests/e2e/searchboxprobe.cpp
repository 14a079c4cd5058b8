// What assistive tools and the screen show of the program's search box: its
// accessible description, read through the accessibility bus (AT-SPI), and
// the colour of its background, read off the X screen at the box's place.
// Waits until both are as asked, since the program registers with the bus and
// repaints in its own time.
//
// Usage: lumarko_e2e_searchboxprobe marked|plain SECONDS
//   marked: a description, and a background redder than it is green or blue;
//   plain: no description, and a grey background.
// Prints what it saw last; exit code 0 when it saw what was asked, 1 when not
// within SECONDS.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QRect>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// An accessible object: the bus name that serves it and its path.
struct Accessible
{
    QString service;
    QDBusObjectPath path;
};

const QDBusArgument &operator>>(const QDBusArgument &argument, Accessible &accessible)
{
    argument.beginStructure();
    argument >> accessible.service >> accessible.path;
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const Accessible &accessible)
{
    argument.beginStructure();
    argument << accessible.service << accessible.path;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(Accessible)

namespace {

constexpr char accessibleInterface[] = "org.a11y.atspi.Accessible";

QString property(const QDBusConnection &bus, const Accessible &object, const char *name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(object.service, object.path.path(),
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call << QString::fromLatin1(accessibleInterface) << QString::fromLatin1(name);
    const QDBusReply<QDBusVariant> reply = bus.call(call);
    return reply.isValid() ? reply.value().variant().toString() : QString();
}

QList<Accessible> children(const QDBusConnection &bus, const Accessible &object)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(
            object.service, object.path.path(), QString::fromLatin1(accessibleInterface),
            QStringLiteral("GetChildren"));
    const QDBusReply<QList<Accessible>> reply = bus.call(call);
    return reply.isValid() ? reply.value() : QList<Accessible>();
}

// The accessible named name under object, depth first.
std::optional<Accessible> findNamed(const QDBusConnection &bus, const Accessible &object, const QString &name,
                                    int depth = 0)
{
    if (property(bus, object, "Name") == name)
        return object;
    if (depth > 12)
        return std::nullopt;
    for (const Accessible &child : children(bus, object)) {
        if (auto found = findNamed(bus, child, name, depth + 1))
            return found;
    }
    return std::nullopt;
}

// The program's search box on the accessibility bus, if it is there yet.
std::optional<Accessible> searchBox(const QDBusConnection &bus)
{
    const QDBusReply<QStringList> names = bus.interface()->registeredServiceNames();
    if (!names.isValid())
        return std::nullopt;
    for (const QString &name : names.value()) {
        if (!name.startsWith(QLatin1Char(':')))
            continue;
        const Accessible root{name, QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
        if (property(bus, root, "Name") == QLatin1String("org.lumarko.Lumarko"))
            return findNamed(bus, root, QStringLiteral("Suche"));
    }
    return std::nullopt;
}

// Where the box is on the screen.
QRect extents(const QDBusConnection &bus, const Accessible &box)
{
    QDBusMessage call = QDBusMessage::createMethodCall(box.service, box.path.path(),
                                                       QStringLiteral("org.a11y.atspi.Component"),
                                                       QStringLiteral("GetExtents"));
    call << 0u; // screen coordinates
    const QDBusMessage reply = bus.call(call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const QDBusArgument argument = reply.arguments().constFirst().value<QDBusArgument>();
    int x = 0, y = 0, width = 0, height = 0;
    argument.beginStructure();
    argument >> x >> y >> width >> height;
    argument.endStructure();
    return QRect(x, y, width, height);
}

// The colour at a point of the screen, as 0xRRGGBB; nothing for a point off it.
std::optional<unsigned long> screenColour(Display *display, const QPoint &at)
{
    if (at.x() < 0 || at.y() < 0 || at.x() >= DisplayWidth(display, DefaultScreen(display))
        || at.y() >= DisplayHeight(display, DefaultScreen(display)))
        return std::nullopt;
    XImage *image = XGetImage(display, DefaultRootWindow(display), at.x(), at.y(), 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return std::nullopt;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel & 0xFFFFFF;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QString wanted = argc == 3 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (wanted != QLatin1String("marked") && wanted != QLatin1String("plain")) {
        std::fprintf(stderr, "usage: %s marked|plain SECONDS\n", argv[0]);
        return 2;
    }
    qDBusRegisterMetaType<Accessible>();
    qDBusRegisterMetaType<QList<Accessible>>();
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }

    const QDeadlineTimer deadline(std::atoi(argv[2]) * 1000);
    QString seen = QStringLiteral("no accessibility bus");
    while (true) {
        const QDBusReply<QString> address = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
                QStringLiteral("GetAddress")));
        if (address.isValid()) {
            const QDBusConnection bus = QDBusConnection::connectToBus(address.value(), QStringLiteral("a11y"));
            seen = QStringLiteral("no search box on the accessibility bus");
            if (const auto box = searchBox(bus)) {
                const QString description = property(bus, *box, "Description");
                const QRect place = extents(bus, *box);
                // Near the box's right end, past any text typed into it, or
                // the screen's, where the window reaches past it.
                const int screenRight = DisplayWidth(display, DefaultScreen(display)) - 1;
                const auto colour = screenColour(
                        display, QPoint(std::min(place.right(), screenRight) - 4, place.center().y()));
                const int red = colour ? int(*colour >> 16 & 0xFF) : 0;
                const int green = colour ? int(*colour >> 8 & 0xFF) : 0;
                const int blue = colour ? int(*colour & 0xFF) : 0;
                seen = QStringLiteral("description=\"%1\" colour=#%2").arg(description).arg(
                        colour.value_or(0), 6, 16, QLatin1Char('0'));
                const bool marked = !description.isEmpty() && red > green + 20 && red > blue + 20;
                const bool plain = description.isEmpty() && std::abs(red - green) < 12 && std::abs(green - blue) < 12;
                if (colour && (wanted == QLatin1String("marked") ? marked : plain)) {
                    std::printf("%s\n", qPrintable(seen));
                    XCloseDisplay(display);
                    return 0;
                }
            }
        }
        if (deadline.hasExpired())
            break;
        QThread::msleep(100);
    }
    std::printf("%s\n", qPrintable(seen));
    XCloseDisplay(display);
    return 1;
}
