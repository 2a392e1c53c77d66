#pragma once

// A popup menu of the game shown as a Qt menu. It is built each time it
// opens, after the game's popup handler has run, so it shows the commands
// enabled and checked as the game left them.

#include "toolkit/Menu.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace bamso::host {

// The Qt menu for a game menu as it stands now. Each action's data holds its
// kit::MenuItem*.
std::unique_ptr<QMenu> buildPopup(const kit::Menu& menu, QWidget* parent);
kit::MenuItem* itemOf(const QAction* action);

// Where a menu of the given size opens for a click at `at`: downwards and to
// the right, unless it would run past the bounds (the game window) and fits
// the other way.
QPoint popupPlace(QPoint at, QSize size, const QRect& bounds);

// Opened by the mouse a menu shows no choice yet; opened by a key, the
// first command that can be chosen is already marked, for Enter to take.
enum class PopupSelection { None, FirstEnabled };

// Shows the menu at a screen point and runs the command chosen, if any, once
// the menu has closed.
void execPopup(const kit::Menu& menu, QPoint globalPos, QWidget* parent,
               PopupSelection selection = PopupSelection::None);

} // namespace bamso::host
