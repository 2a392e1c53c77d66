/*
 * Turns a form's frame settings into a WindowLook, then into Qt window flags and, on X, into the
 * Motif window-manager hints property. windowLookFor and messageBoxLook produce a look.
 * windowFlagsFor and restrictFrameFunctions both read it, and the second needs the native window
 * handle.
 */
#include "host/WindowLook.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstdint>
#include <string_view>

namespace bamso::host {

namespace {
// The Motif window manager hints, as window managers still read them.
namespace motif {
constexpr std::uint32_t kHintFunctions = 1U << 0;
constexpr std::uint32_t kHintDecorations = 1U << 1;
constexpr std::uint32_t kFunctionMove = 1U << 2;
constexpr std::uint32_t kFunctionMinimise = 1U << 3;
constexpr std::uint32_t kFunctionClose = 1U << 5;
constexpr std::uint32_t kDecorBorder = 1U << 1;
constexpr std::uint32_t kDecorTitle = 1U << 3;
constexpr std::uint32_t kDecorMenu = 1U << 4;
constexpr std::uint32_t kDecorMinimise = 1U << 5;
} // namespace motif

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name)
{
    // The atom is interned without the only-if-exists flag, so the server creates it when it is
    // missing. A failed request gives XCB_ATOM_NONE, and the reply is released with free() as xcb
    // requires.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return result;
}
} // namespace

WindowLook windowLookFor(const kit::Form& form)
{
    // Only the Main frame style gets minimise and system-menu boxes. Every other style gets
    // neither, whatever else the form says.
    const bool main = form.frameStyle() == kit::FrameStyle::Main;
    return {.closeBox = form.hasCloseBox(),
            .minimiseBox = main,
            .systemMenu = main,
            .surfaceCursor = form.surfacePointer() == kit::PointerShape::Cross ? Qt::CrossCursor : Qt::ArrowCursor};
}

WindowLook messageBoxLook()
{
    return {.closeBox = true, .minimiseBox = false, .systemMenu = false, .surfaceCursor = Qt::ArrowCursor};
}

Qt::WindowFlags windowFlagsFor(const WindowLook& look, bool dialog)
{
    // CustomizeWindowHint turns off Qt's default title-bar buttons, so only the hints added below
    // appear. No maximise hint is ever added.
    Qt::WindowFlags flags = (dialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (look.closeBox)
        flags |= Qt::WindowCloseButtonHint;
    if (look.minimiseBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if (look.systemMenu)
        flags |= Qt::WindowSystemMenuHint;
    return flags;
}

void restrictFrameFunctions(QWidget& window, const WindowLook& look)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    // Moving is allowed: the game window goes back over the work area by itself.
    std::uint32_t functions = motif::kFunctionMove;
    // Border and title are always drawn. The close box adds only the close function, because the
    // decoration set used here has no close bit.
    std::uint32_t decorations = motif::kDecorBorder | motif::kDecorTitle;
    if (look.closeBox)
        functions |= motif::kFunctionClose;
    if (look.minimiseBox) {
        functions |= motif::kFunctionMinimise;
        decorations |= motif::kDecorMinimise;
    }
    if (look.systemMenu)
        decorations |= motif::kDecorMenu;
    // The property holds five 32-bit words: flags naming the valid fields, then functions, then
    // decorations, then two fields left zero. With both a close box and a minimise box, functions
    // is move, minimise and close.
    const std::array<std::uint32_t, 5> hints{motif::kHintFunctions | motif::kHintDecorations, functions, decorations,
                                             0, 0};
    const xcb_atom_t hintsAtom = atom(connection, "_MOTIF_WM_HINTS");
    // The atom also serves as the property type, and REPLACE overwrites any hints already set.
    // winId() creates the native window if there is none yet.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), hintsAtom,
                        hintsAtom, 32, static_cast<std::uint32_t>(hints.size()), hints.data());
    // Flushing sends the request to the server at once, so it arrives before the window is mapped.
    xcb_flush(connection);
}

} // namespace bamso::host
