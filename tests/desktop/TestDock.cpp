// A panel for the desktop tests: a magenta strip along one edge of one
// monitor that reserves its space with _NET_WM_STRUT_PARTIAL, as a desktop's
// task bar does. It prints its window id and lives until stdin closes or it
// is killed; the test changes the reserved space with xprop.
//
// usage: bamso-test-dock top|bottom THICKNESS MONITOR_X MONITOR_WIDTH SCREEN_HEIGHT

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s top|bottom THICKNESS MONITOR_X MONITOR_WIDTH SCREEN_HEIGHT\n", argv[0]);
        return 2;
    }
    const bool top = std::strcmp(argv[1], "top") == 0;
    const int thickness = std::atoi(argv[2]);
    const int monitorX = std::atoi(argv[3]);
    const int monitorWidth = std::atoi(argv[4]);
    const int screenHeight = std::atoi(argv[5]);

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0xff00ff;
    const int y = top ? 0 : screenHeight - thickness;
    const Window window = XCreateWindow(display, RootWindow(display, screen), monitorX, y,
                                        static_cast<unsigned>(monitorWidth), static_cast<unsigned>(thickness), 0,
                                        CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
    XStoreName(display, window, "bamso-test-dock");
    // Where it asked to be: along the edge, not where the window manager
    // would place a new window.
    XSizeHints hints{};
    hints.flags = USPosition | USSize | PMinSize | PMaxSize;
    hints.x = monitorX;
    hints.y = y;
    hints.width = hints.min_width = hints.max_width = monitorWidth;
    hints.height = hints.min_height = hints.max_height = thickness;
    XSetWMNormalHints(display, window, &hints);

    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dock), 1);

    // left, right, top, bottom, then the start and end of each edge's span.
    long strut[12] = {};
    if (top) {
        strut[2] = thickness;
        strut[8] = monitorX;
        strut[9] = monitorX + monitorWidth - 1;
    } else {
        strut[3] = thickness;
        strut[10] = monitorX;
        strut[11] = monitorX + monitorWidth - 1;
    }
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
    XMapWindow(display, window);
    XSync(display, False);
    std::printf("0x%lx\n", window);
    std::fflush(stdout);

    // Until the test closes our input (or kills us), keep the connection.
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    XCloseDisplay(display);
    return 0;
}
