#pragma once

// One drop-down or popup menu as a DOM list (role "menu") of the game's menu
// items: mnemonics underlined, check marks and disabled items shown as the
// items say, reachable by pointer and keyboard. Choosing an enabled item hands
// it to the owner; the list decides nothing about the game.

#include "toolkit/Menu.h"
#include "web/Browser.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bamso::web {

// The caption without its "&", and the mnemonic letter (lower case; 0 for none).
std::pair<std::string, char> splitMnemonic(const std::string& caption);
// A node showing the caption with its mnemonic letter underlined.
val captionNode(const std::string& caption);

class MenuList {
public:
    struct Handlers {
        std::function<void(kit::MenuItem&)> chosen;
        // Escape, or the list was left.
        std::function<void()> dismissed;
        // Left or right arrow: the menu bar moves to its neighbour.
        std::function<void(int direction)> sideways;
    };
    // Ids of the items are the prefix followed by the item's name.
    MenuList(const std::vector<kit::MenuItem*>& items, const std::string& idPrefix, Handlers handlers);
    ~MenuList();
    MenuList(const MenuList&) = delete;
    MenuList& operator=(const MenuList&) = delete;

    val node() const { return node_; }
    // Shows the item's enabled and checked states afresh.
    void sync(const kit::MenuItem& item);
    void focusFirst();

private:
    struct Row {
        kit::MenuItem* item;
        val node;
    };
    void onKey(val event);
    void focusRow(int index);
    void choose(kit::MenuItem& item);

    val node_;
    std::vector<Row> rows_;
    Handlers handlers_;
    std::vector<int> listeners_;
    int current_ = -1;
};

} // namespace bamso::web
