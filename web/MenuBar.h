#pragma once

// The game window's menu bar as DOM (role "menubar"): each top item opens its
// drop-down below it; Alt with an underlined letter, or F10 and the arrows,
// reach it from the keyboard, and Escape or a chosen item gives the focus
// back to where it was. A chosen item's command runs from the event loop
// after the menu has closed, as it always did.

#include "toolkit/Menu.h"
#include "web/EventLoop.h"
#include "web/MenuList.h"

#include <memory>
#include <string>
#include <vector>

namespace bamso::web {

class MenuBar {
public:
    MenuBar(const kit::Menu& bar, const std::string& idPrefix, EventLoop& loop);
    ~MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    val node() const { return node_; }
    void sync(const kit::MenuItem& item);
    // Alt and a letter: opens the top item with that mnemonic. False if none has it.
    bool openByMnemonic(char letter);
    // F10: the first top item takes the keyboard focus.
    void focusBar();
    void closeMenus();
    bool menuOpen() const { return open_ >= 0; }

private:
    struct Top {
        kit::MenuItem* item;
        val node;
        std::unique_ptr<MenuList> list;
    };
    void openMenu(int index, bool focusFirst);
    void onKey(val event);
    // The bar takes the focus: where it was is kept to give it back.
    void enter();
    // The bar is done with the focus: back where it was, or to the window.
    void leave();

    val node_;
    EventLoop& loop_;
    std::vector<Top> tops_;
    std::vector<int> listeners_;
    val focusBefore_ = val::null();
    int open_ = -1;
    int focused_ = 0;
};

} // namespace bamso::web
