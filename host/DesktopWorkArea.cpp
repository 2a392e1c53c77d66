/*
 * Reads the current desktop's EWMH work area straight from the X server over xcb, turns it from
 * device into logical pixels for one screen, and watches the root window for changes to it.
 * workAreaOf falls back to Qt's availableGeometry in several cases: off X, with a single screen,
 * when the desktop publishes nothing usable, or when that area does not overlap the screen.
 * WorkAreaWatch owns a native event filter that runs its callback when either of the two atoms it
 * tracks changes on a property.
 */
#include "host/DesktopWorkArea.h"

#include "host/XcbReply.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

namespace bamso::host {

namespace {
xcb_connection_t* x11Connection()
{
    // Null when there is no QGuiApplication or the platform is not X11, which sends every caller
    // to its fallback.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, std::string_view name)
{
    XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t rootWindow(xcb_connection_t* c)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen ? screen->root : xcb_window_t{XCB_WINDOW_NONE};
}

std::optional<std::uint32_t> cardinal(xcb_connection_t* c, xcb_window_t root, std::string_view name)
{
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom(c, name), XCB_ATOM_CARDINAL, 0, 1), nullptr));
    // Only a 32-bit value with at least one full item counts; otherwise the caller's default
    // applies.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

// The current desktop's work area in device pixels, if a window manager
// publishes one.
std::optional<QRect> desktopWorkArea(xcb_connection_t* c)
{
    const xcb_window_t root = rootWindow(c);
    // Without _NET_CURRENT_DESKTOP, the first desktop's area is read.
    const std::uint32_t desktop = cardinal(c, root, "_NET_CURRENT_DESKTOP").value_or(0);
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom(c, "_NET_WORKAREA"), XCB_ATOM_CARDINAL, 4 * desktop, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 16)
        return std::nullopt;
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return QRect(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]));
}
} // namespace

QRect workAreaOf(const QScreen& screen)
{
    xcb_connection_t* c = x11Connection();
    if (!c || QGuiApplication::screens().size() < 2)
        return screen.availableGeometry();
    const std::optional<QRect> area = desktopWorkArea(c);
    if (!area)
        return screen.availableGeometry();
    // The screen's top left corner is the same in device and logical pixels;
    // its extent is scaled by its ratio.
    const QRect logical = screen.geometry();
    const qreal ratio = screen.devicePixelRatio();
    const QRect device(logical.topLeft(), QSize(static_cast<int>(std::lround(logical.width() * ratio)),
                                                static_cast<int>(std::lround(logical.height() * ratio))));
    const QRect clipped = device & *area;
    if (clipped.isEmpty())
        return screen.availableGeometry();
    // Start edges round up and end edges round down, so the logical rectangle never reaches past
    // the device area, and the 0.01 slack keeps exact multiples from tipping over. Example: at
    // ratio 1.5, a panel reserving 45 device pixels on top gives 45 / 1.5 = 30, while 46 would
    // give ceil(30.66) = 31.
    const auto toLogical = [&](int offset) { return static_cast<int>(std::ceil(offset / ratio - 0.01)); };
    const auto toLogicalEnd = [&](int offset) { return static_cast<int>(std::floor(offset / ratio + 0.01)); };
    const QPoint from(logical.x() + toLogical(clipped.left() - device.left()),
                      logical.y() + toLogical(clipped.top() - device.top()));
    const QPoint to(logical.x() + toLogicalEnd(clipped.right() + 1 - device.left()),
                    logical.y() + toLogicalEnd(clipped.bottom() + 1 - device.top()));
    // `to` is one past the last logical pixel, so the inclusive QRect ends one pixel before it.
    return QRect(from, to - QPoint(1, 1));
}

class WorkAreaWatch::Filter : public QAbstractNativeEventFilter {
public:
    Filter(xcb_connection_t* c, std::function<void()> changed)
        : workArea_(atom(c, "_NET_WORKAREA")), desktop_(atom(c, "_NET_CURRENT_DESKTOP")), changed_(std::move(changed))
    {
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The high bit marks an event sent by another client, so it is masked off before the type
        // is compared.
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
            if (property->atom == workArea_ || property->atom == desktop_)
                changed_();
        }
        // Always false, so the event still goes on to Qt.
        return false;
    }

private:
    xcb_atom_t workArea_;
    xcb_atom_t desktop_;
    std::function<void()> changed_;
};

WorkAreaWatch::WorkAreaWatch(std::function<void()> changed)
{
    // Qt already listens to the root window's properties.
    if (xcb_connection_t* c = x11Connection()) {
        filter_ = new Filter(c, std::move(changed));
        QCoreApplication::instance()->installNativeEventFilter(filter_);
    }
}

WorkAreaWatch::~WorkAreaWatch()
{
    if (filter_) {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(filter_);
        delete filter_;
    }
}

} // namespace bamso::host
