#pragma once

// The real frame a window manager put around one of our windows on X,
// measured from the window tree: some window managers report frame extents
// that differ from the frame they draw (xfwm4 leaves out its borders on a
// window that cannot be resized), and the game window's outer frame must lie
// exactly over the work area.

#include <QMargins>

#include <optional>

class QWidget;
class QWindow;

namespace bamso::host {

// The frame's margins around the client area in Qt's logical pixels, or
// nothing when not on X or when no window manager framed the window.
std::optional<QMargins> measuredFrameMargins(QWidget& window);
std::optional<QMargins> measuredFrameMargins(QWindow& window);

} // namespace bamso::host
