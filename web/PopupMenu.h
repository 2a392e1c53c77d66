#pragma once

// A popup menu opened by the right button: built from the menu's items as
// they are when it opens, placed at the pointer, opening upwards or leftwards
// where it would run past the game window. One at a time. It is named after
// the object it belongs to, and gives the keyboard's focus back where it was
// when it closes.

#include "toolkit/Geometry.h"
#include "toolkit/Menu.h"
#include "web/EventLoop.h"
#include "web/MenuList.h"

#include <memory>
#include <string>

namespace bamso::web {

class PopupMenu {
public:
    PopupMenu(val parent, EventLoop& loop);
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    // Opens the menu with its top-left corner at the page point, within
    // `bounds`; `name` is what a screen reader calls it.
    void open(const kit::Menu& menu, kit::Point at, const kit::Rect& bounds, const std::string& name = {});
    void close();
    bool isOpen() const { return list_ != nullptr; }

private:
    val parent_;
    EventLoop& loop_;
    std::unique_ptr<MenuList> list_;
    val focusBefore_ = val::null();
    int outside_ = -1;
};

// Where a menu of the size opens for a press at `at`: upwards or leftwards
// where it would run past the bounds and there is room the other way.
kit::Point popupPlace(kit::Point at, int width, int height, const kit::Rect& bounds);

} // namespace bamso::web
