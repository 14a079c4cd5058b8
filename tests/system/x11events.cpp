// Prints what X11 clients announce on the root window, one line each, for the
// whole-program tests of the hand-over: every startup-notification message
// ("startup remove: ID=...") and every request to activate a window
// ("activate <window> <time>"). Prints "ready" once it listens; runs until
// it is ended.
#include <X11/Xlib.h>

#include <cstdio>
#include <string>

int main()
{
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    // Startup messages are sent with PropertyChangeMask, activation requests
    // with the substructure masks; listening to either receives them.
    XSelectInput(display, root, PropertyChangeMask | SubstructureNotifyMask);
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    const Atom activate = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);

    std::string startup;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != ClientMessage)
            continue;
        const XClientMessageEvent &message = event.xclient;
        if ((message.message_type == begin || message.message_type == more) && message.format == 8) {
            if (message.message_type == begin)
                startup.clear();
            for (const char byte : message.data.b) {
                if (byte == '\0') {
                    std::printf("startup %s\n", startup.c_str());
                    startup.clear();
                    break;
                }
                startup += byte;
            }
        } else if (message.message_type == activate && message.format == 32) {
            std::printf("activate %lu %ld\n", message.window, message.data.l[1]);
        }
        std::fflush(stdout);
    }
}
