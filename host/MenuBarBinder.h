#pragma once

// The window's main menu as a Qt menu bar. Check marks and enabling belong to
// the game: Qt never changes them by itself, and after every command the bar
// is brought back in step with the game's menu.

#include "toolkit/Menu.h"

#include <unordered_map>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace bamso::host {

class MenuBarBinder {
public:
    MenuBarBinder(const kit::Menu& menu, QMenuBar& bar);

    QAction* actionFor(const kit::MenuItem& item) const;
    void sync(const kit::MenuItem& item);
    void syncAll();

private:
    void addItems(QMenu& qmenu, const kit::MenuItem& parent);
    QAction* bind(kit::MenuItem& item, QAction* action);

    std::unordered_map<const kit::MenuItem*, QAction*> actions_;
    std::unordered_map<const kit::MenuItem*, bool> marksTold_;
};

} // namespace bamso::host
