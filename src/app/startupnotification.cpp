#include <app/startupnotification.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>

namespace lumarko {

namespace {

// Values with blanks, quotes or backslashes are quoted, with backslashes
// before quotes and backslashes, as the protocol reads them.
QByteArray removeMessage(const QByteArray &startupId)
{
    QByteArray value = startupId;
    if (value.contains(' ') || value.contains('"') || value.contains('\\')) {
        value.replace("\\", "\\\\").replace("\"", "\\\"");
        value = '"' + value + '"';
    }
    return "remove: ID=" + value;
}

// The message in pieces of 20 bytes, the first of type _NET_STARTUP_INFO_BEGIN,
// the rest _NET_STARTUP_INFO, ending with its NUL byte; sent to the root
// window for everyone who listens there.
void sendStartupMessage(Display *display, const QByteArray &message)
{
    const Window root = DefaultRootWindow(display);
    // The protocol names the sender by a window of its own.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window sender = XCreateWindow(display, root, -100, -100, 1, 1, 0, CopyFromParent, InputOnly,
                                        CopyFromParent, CWOverrideRedirect, &attributes);
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    const QByteArray text = message + '\0';
    for (qsizetype sent = 0; sent < text.size(); sent += 20) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.display = display;
        event.xclient.window = sender;
        event.xclient.message_type = sent == 0 ? begin : more;
        event.xclient.format = 8;
        const auto length = static_cast<std::size_t>(std::min<qsizetype>(20, text.size() - sent));
        std::memcpy(event.xclient.data.b, text.constData() + sent, length);
        XSendEvent(display, root, False, PropertyChangeMask, &event);
    }
    XDestroyWindow(display, sender);
    XFlush(display);
}

Display *x11Display()
{
    const auto *x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->display() : nullptr;
}

} // namespace

void completeStartupNotification()
{
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    if (startupId.isEmpty() || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    sendStartupMessage(display, removeMessage(startupId));
    XCloseDisplay(display);
}

unsigned long startupIdTimestamp(const QString &startupId)
{
    static const QRegularExpression time(QStringLiteral("_TIME([0-9]+)$"));
    const QRegularExpressionMatch match = time.match(startupId);
    return match.hasMatch() ? match.captured(1).toULong() : 0;
}

bool activateWithStartupId(QWidget &window, const QString &startupId)
{
    const unsigned long timestamp = startupIdTimestamp(startupId);
    Display *display = x11Display();
    if (timestamp == 0 || display == nullptr)
        return false;
    const Window target = static_cast<Window>(window.winId());
    const Window root = DefaultRootWindow(display);
    // The user's last action for this window, where the window manager reads
    // it: on the window Qt names for it, else on the window itself.
    const Atom userTimeWindowAtom = XInternAtom(display, "_NET_WM_USER_TIME_WINDOW", False);
    Window userTimeWindow = target;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, target, userTimeWindowAtom, 0, 1, False, XA_WINDOW, &type, &format, &items,
                           &after, &data) == Success
        && data != nullptr) {
        if (type == XA_WINDOW && format == 32 && items == 1)
            userTimeWindow = *reinterpret_cast<Window *>(data);
        XFree(data);
    }
    const long userTime = static_cast<long>(timestamp);
    XChangeProperty(display, userTimeWindow, XInternAtom(display, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(&userTime), 1);

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = target;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1; // a request from an application
    event.xclient.data.l[1] = userTime;
    event.xclient.data.l[2] = 0;
    XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
    XFlush(display);
    return true;
}

} // namespace lumarko
