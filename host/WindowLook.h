#pragma once

// The frame and pointer of each window, as its form asks for them, in Qt's terms.

#include "toolkit/Form.h"

#include <Qt>

class QWidget;

namespace bamso::host {

// The boxes on a window's frame. No window of the game can be maximised or
// sized by the player: the game window takes the work area, the others have
// fixed sizes.
struct WindowLook {
    bool closeBox = true;
    bool minimiseBox = false;
    bool systemMenu = false;
    Qt::CursorShape surfaceCursor = Qt::ArrowCursor;
};

// A window's look, from its form's frame style, close box and surface pointer.
WindowLook windowLookFor(const kit::Form& form);
// A message box's: a close box only.
WindowLook messageBoxLook();

// The Qt flags for a window of that look. Information windows and boxes are
// dialogs of the game window: no task-bar entries of their own, kept above it.
Qt::WindowFlags windowFlagsFor(const WindowLook& look, bool dialog);

// Tells an X window manager exactly which frame functions the window has
// (the Motif hints): Qt leaves every function allowed, close and minimise
// included, when a window has no box for any. Call once the native window
// exists and before it is shown; does nothing on other window systems.
void restrictFrameFunctions(QWidget& window, const WindowLook& look);

} // namespace bamso::host
