/*
 * Measures on X the margins that a window manager's frame adds around a client window, using the
 * window tree rather than reported extents. The QWidget overload only checks that the widget is
 * shown and forwards to the QWindow overload. That overload climbs the parents to the outermost
 * frame, reads both geometries and the client's root position, and converts the four gaps to
 * logical pixels.
 */
#include "host/X11Frame.h"

#include "host/XcbReply.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cmath>

namespace bamso::host {

std::optional<QMargins> measuredFrameMargins(QWidget& window)
{
    if (!window.isVisible() || !window.windowHandle())
        return std::nullopt;
    return measuredFrameMargins(*window.windowHandle());
}

std::optional<QMargins> measuredFrameMargins(QWindow& window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !window.isVisible())
        return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const auto client = static_cast<xcb_window_t>(window.winId());

    // The frame is the client's ancestor just below the root.
    xcb_window_t frame = client;
    xcb_window_t root = XCB_WINDOW_NONE;
    // Each pass asks for the current window's parent and stops when that parent is the root, so
    // frame ends as the outermost ancestor below the root.
    for (;;) {
        XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr));
        if (!tree)
            return std::nullopt;
        root = tree->root;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        frame = tree->parent;
    }
    // A client whose parent is the root has no frame window, so there is nothing to measure.
    if (frame == client)
        return std::nullopt;

    XcbReply<xcb_get_geometry_reply_t> outer(xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr));
    XcbReply<xcb_get_geometry_reply_t> inner(xcb_get_geometry_reply(c, xcb_get_geometry(c, client), nullptr));
    XcbReply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, client, root, 0, 0), nullptr));
    if (!outer || !inner || !at)
        return std::nullopt;
    // The frame window's own X border is part of the frame too.
    const int border = outer->border_width;
    const int outerWidth = outer->width + 2 * border;
    const int outerHeight = outer->height + 2 * border;
    // The frame's x and y are root-relative because its parent is the root. Example: frame at
    // 100,50, 800 wide with border 0, client at 104,80 and 792 wide, gives left 4, top 30, and
    // right 100+800-(104+792)=4.
    const int left = at->dst_x - outer->x;
    const int top = at->dst_y - outer->y;
    const int right = outer->x + outerWidth - (at->dst_x + inner->width);
    const int bottom = outer->y + outerHeight - (at->dst_y + inner->height);
    // A negative gap means the client reaches past its frame, so no margins are given rather than
    // wrong ones.
    if (left < 0 || top < 0 || right < 0 || bottom < 0)
        return std::nullopt;
    // Device pixels to Qt's: whole logical pixels, rounded up, so that the
    // frame never reaches past the work area.
    const qreal ratio = window.devicePixelRatio();
    // The 0.01 slack keeps float error from pushing an exact value up a whole pixel. At ratio 1.5,
    // 6 device pixels give ceil(3.99)=4, and 5 give ceil(3.32)=4.
    const auto logical = [ratio](int px) { return static_cast<int>(std::ceil(px / ratio - 0.01)); };
    return QMargins(logical(left), logical(top), logical(right), logical(bottom));
}

} // namespace bamso::host
