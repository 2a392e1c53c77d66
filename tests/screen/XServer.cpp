/*
 * Reads and drives the X display through an Xlib connection of its own, opened on the default
 * display. It grabs root-window pixels, reads the pointer image through XFixes, sends pointer and
 * key events through XTEST, and destroys or queries other clients' windows. Apart from isOpen and
 * the destructor, the methods use display_ without a null check, so callers check isOpen first.
 * syncQt works on Qt's own xcb connection instead, so a grab here sees what Qt has drawn. Every
 * input method flushes at once, so events reach the server in the order they are called.
 */
#include "XServer.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace bamso::screentest {

// XOpenDisplay returns null on failure; isOpen reports that.
XServer::XServer() : display_(XOpenDisplay(nullptr)) {}

XServer::~XServer()
{
    if (display_)
        XCloseDisplay(display_);
}

QSize XServer::screenSize() const
{
    const int screen = DefaultScreen(display_);
    return {DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

void XServer::syncQt()
{
    // Off the xcb platform there is no X connection to wait for, so this returns at once.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t* c = x11->connection();
    xcb_flush(c);
    // A round trip: the reply comes once every earlier request is done.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

QImage XServer::grab(const QRect& area) const
{
    // The area is clipped to the screen: (-10,0,50,50) on 800x600 becomes (0,0,40,50), so the
    // image can be smaller than asked. An area wholly off screen gives a null image.
    const QRect on = area.intersected(QRect(QPoint(0, 0), screenSize()));
    if (on.isEmpty())
        return {};
    XImage* x = XGetImage(display_, DefaultRootWindow(display_), on.x(), on.y(), unsigned(on.width()),
                          unsigned(on.height()), AllPlanes, ZPixmap);
    if (!x)
        return {};
    QImage image(on.size(), QImage::Format_RGB32);
    // When the server's layout already matches QRgb, rows are copied directly. bytes_per_line is
    // the row stride because rows may be padded.
    const bool plain = x->bits_per_pixel == 32 && x->red_mask == 0xff0000 && x->green_mask == 0xff00 &&
                       x->blue_mask == 0xff && x->byte_order == LSBFirst;
    for (int y = 0; y < on.height() && plain; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* from = reinterpret_cast<const std::uint32_t*>(x->data + std::ptrdiff_t(y) * x->bytes_per_line);
        // The server's fourth byte is replaced by opaque alpha, as Format_RGB32 expects.
        for (int xx = 0; xx < on.width(); ++xx)
            line[xx] = 0xff000000u | from[xx];
    }
    // Only one of the two loops runs, since each tests plain. Here bits 16–23, 8–15 and 0–7 of
    // each pixel value are taken as red, green and blue.
    for (int y = 0; y < on.height() && !plain; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int xx = 0; xx < on.width(); ++xx) {
            const unsigned long p = XGetPixel(x, xx, y);
            line[xx] = qRgb(int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff));
        }
    }
    XDestroyImage(x);
    return image;
}

CursorLook XServer::cursor() const
{
    XFixesCursorImage* c = XFixesGetCursorImage(display_);
    if (!c)
        return {};
    QImage image(int(c->width), int(c->height), QImage::Format_ARGB32);
    for (int y = 0; y < int(c->height); ++y)
        for (int x = 0; x < int(c->width); ++x)
            image.setPixel(x, y, QRgb(c->pixels[y * int(c->width) + x] & 0xffffffffu));
    CursorLook look{image, QPoint(c->xhot, c->yhot)};
    XFree(c);
    return look;
}

void XServer::moveTo(QPoint at) const
{
    // Screen -1 means the pointer's current screen.
    XTestFakeMotionEvent(display_, -1, at.x(), at.y(), CurrentTime);
    XFlush(display_);
}

void XServer::press(int button) const
{
    XTestFakeButtonEvent(display_, unsigned(button), True, CurrentTime);
    XFlush(display_);
}

void XServer::release(int button) const
{
    XTestFakeButtonEvent(display_, unsigned(button), False, CurrentTime);
    XFlush(display_);
}

void XServer::key(unsigned long keysym) const
{
    const unsigned code = XKeysymToKeycode(display_, keysym);
    // Press and release go back to back, so the key is never left held.
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
}

namespace {
// A request about a window that is gone answers BadWindow; that is the
// answer, not a fault of the test.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

void XServer::destroyWindow(unsigned long window) const
{
    XDestroyWindow(display_, window);
    // The sync makes the window gone before any later request on this connection.
    XSync(display_, False);
}

bool XServer::isViewable(unsigned long window) const
{
    // Errors from earlier requests are drained here, so they still reach the previous handler.
    XSync(display_, False);
    auto* before = XSetErrorHandler(ignoreErrors);
    XWindowAttributes a;
    const bool there = XGetWindowAttributes(display_, window, &a) != 0;
    // This sync makes any BadWindow arrive while ignoreErrors is installed, before the old handler
    // returns.
    XSync(display_, False);
    XSetErrorHandler(before);
    // XGetWindowAttributes returns zero on failure, so the attributes are read only when the call
    // succeeded.
    return there && a.map_state == IsViewable;
}

void XServer::click(QPoint at, int button) const
{
    moveTo(at);
    press(button);
    release(button);
}

} // namespace bamso::screentest
