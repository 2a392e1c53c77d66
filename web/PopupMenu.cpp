/*
 * Shows at most one popup menu: open closes any open one, builds a MenuList from the menu's items,
 * places and focuses it. A pointerdown listener on the whole document closes the menu when a press
 * lands outside it. close hides the list at once and returns focus, but leaves destroying the
 * MenuList to a task posted on the event loop, because close can be called from inside the list's
 * own listener. A chosen item's command is also posted, so it runs after the menu is gone.
 */
#include "web/PopupMenu.h"

#include "toolkit/Form.h"
#include "web/FocusReturn.h"

#include <string>

namespace bamso::web {

// Flips only when the menu overflows and there is room the other way. For example, with bounds
// 0..480, at.y 400 and height 120, 520 > 480 and 280 ≥ 0, so y becomes 280.
kit::Point popupPlace(kit::Point at, int width, int height, const kit::Rect& bounds)
{
    if (at.y + height > bounds.bottom() && at.y - height >= bounds.top)
        at.y -= height;
    if (at.x + width > bounds.right() && at.x - width >= bounds.left)
        at.x -= width;
    return at;
}

PopupMenu::PopupMenu(val parent, EventLoop& loop) : parent_(std::move(parent)), loop_(loop)
{
    outside_ = listen(document(), "pointerdown", [this](val event) {
        if (list_ && !list_->node().call<bool>("contains", event["target"]))
            close();
    });
}

PopupMenu::~PopupMenu()
{
    unlisten(outside_);
}

void PopupMenu::open(const kit::Menu& menu, kit::Point at, const kit::Rect& bounds, const std::string& name)
{
    close();
    focusBefore_ = document()["activeElement"];
    const std::string prefix = menu.form().name() + "-";
    MenuList::Handlers handlers;
    handlers.chosen = [this](kit::MenuItem& item) {
        close();
        // The command runs after the menu has gone.
        loop_.post([&item] { item.choose(); });
    };
    handlers.dismissed = [this] { close(); };
    list_ = std::make_unique<MenuList>(menu.items(), prefix, std::move(handlers));
    val node = list_->node();
    node.set("id", prefix + menu.name());
    node["classList"].call<void>("add", std::string("popup"));
    if (!name.empty())
        setAttribute(node, "aria-label", name);
    parent_.call<void>("append", node);
    // Measured after the append, because a detached node reports zero size.
    const int width = node["offsetWidth"].as<int>(), height = node["offsetHeight"].as<int>();
    const kit::Point place = popupPlace(at, width, height, bounds);
    setStyle(node, "left", std::to_string(place.x) + "px");
    setStyle(node, "top", std::to_string(place.y) + "px");
    list_->focusFirst();
}

void PopupMenu::close()
{
    if (!list_)
        return;
    // The list may be telling us from its own listener: it goes once that has ended.
    const bool hadFocus = list_->node().call<bool>("contains", document()["activeElement"]);
    setStyle(list_->node(), "display", "none");
    if (hadFocus)
        returnFocus(focusBefore_);
    focusBefore_ = val::null();
    // list_ is null from here on, so isOpen is false at once. The posted lambda owns the MenuList,
    // which is destroyed once that task has run, after the current listener has returned.
    std::shared_ptr<MenuList> closing(list_.release());
    loop_.post([closing] {});
}

} // namespace bamso::web
