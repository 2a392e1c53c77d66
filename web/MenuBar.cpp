/*
 * Builds the menu bar's DOM from a kit::Menu: a focusable node for each top item, holding its
 * hidden MenuList drop-down, with pointer and key listeners. At most one drop-down is shown at a
 * time; open_ holds its index, or -1 for none, and focused_ holds the top item the arrow keys move
 * from. Each opening goes through openMenu, which closes the previous one first. enter notes where
 * the focus was before the bar took it, and leave gives it back. The listener ids are kept so the
 * destructor can remove them.
 */
#include "web/MenuBar.h"

#include "web/FocusReturn.h"

namespace bamso::web {

MenuBar::MenuBar(const kit::Menu& bar, const std::string& idPrefix, EventLoop& loop)
    : node_(createElement("div", "menubar")), loop_(loop)
{
    setAttribute(node_, "role", "menubar");
    for (kit::MenuItem* top : bar.items()) {
        const int index = static_cast<int>(tops_.size());
        val node = createElement("div", "menubar-item");
        setAttribute(node, "role", "menuitem");
        setAttribute(node, "aria-haspopup", "menu");
        setAttribute(node, "aria-expanded", "false");
        node.set("id", idPrefix + top->name());
        // The first item is the bar's one stop for Tab, whichever was used last.
        node.set("tabIndex", index == 0 ? 0 : -1);
        val caption = captionNode(top->caption());
        caption.set("id", idPrefix + top->name() + "-caption");
        node.call<void>("append", caption);
        // Named by the caption alone, not by the items of the menu inside it.
        setAttribute(node, "aria-label", splitMnemonic(top->caption()).first);
        MenuList::Handlers handlers;
        handlers.chosen = [this](kit::MenuItem& item) {
            closeMenus();
            leave();
            // The command runs on a later turn of the event loop, after the drop-down is hidden
            // and the focus has been given back.
            loop_.post([&item] { item.choose(); });
        };
        handlers.dismissed = [this, index] {
            // A dismissed drop-down leaves the focus on its own top item, not where it was before
            // the bar.
            closeMenus();
            tops_[index].node.call<void>("focus");
        };
        handlers.sideways = [this](int direction) {
            const int n = static_cast<int>(tops_.size());
            // Wraps around: with three top items, open_ 0 and direction -1 give (0 - 1 + 3) % 3 =
            // 2, the last item.
            openMenu((open_ + direction + n) % n, true);
        };
        auto list = std::make_unique<MenuList>(top->items(), idPrefix, std::move(handlers));
        setAttribute(list->node(), "aria-labelledby", idPrefix + top->name() + "-caption");
        setStyle(list->node(), "display", "none");
        node.call<void>("append", list->node());
        node_.call<void>("append", node);
        listeners_.push_back(listen(node, "focus", [this, index](val) { focused_ = index; }));
        listeners_.push_back(listen(node, "pointerdown", [this, index](val event) {
            event.call<void>("preventDefault");
            // enter runs before anything opens, so focusBefore_ holds the focus from before the
            // press.
            enter();
            if (open_ == index)
                closeMenus();
            else
                openMenu(index, false);
        }));
        listeners_.push_back(listen(node, "pointerenter", [this, index](val) {
            // Sliding across the bar switches drop-downs only while one is open; with none open,
            // hovering does nothing.
            if (open_ >= 0 && open_ != index)
                openMenu(index, false);
        }));
        tops_.push_back({top, node, std::move(list)});
    }
    listeners_.push_back(listen(node_, "keydown", [this](val event) { onKey(event); }));
    // Reached by Tab: where the focus came from is where Escape goes back to.
    listeners_.push_back(listen(node_, "focusin", [this](val event) {
        const val from = event["relatedTarget"];
        // A move from one of the bar's own nodes is skipped, so focusBefore_ keeps the place
        // outside the bar.
        if (!from.isNull() && !from.isUndefined() && !node_.call<bool>("contains", from))
            focusBefore_ = from;
    }));
    // A press anywhere else closes an open menu.
    listeners_.push_back(listen(document(), "pointerdown", [this](val event) {
        // Presses inside the bar are left to its own items' handlers.
        if (open_ >= 0 && !node_.call<bool>("contains", event["target"]))
            closeMenus();
    }));
}

MenuBar::~MenuBar()
{
    for (int id : listeners_)
        unlisten(id);
}

void MenuBar::sync(const kit::MenuItem& item)
{
    // Every drop-down is handed the item; the bar does not look up which one holds it.
    for (Top& top : tops_)
        top.list->sync(item);
}

void MenuBar::enter()
{
    const val active = document()["activeElement"];
    // Only a focus outside the bar is recorded, so moving between the bar's own nodes keeps the
    // earlier place.
    if (!node_.call<bool>("contains", active))
        focusBefore_ = active;
}

void MenuBar::leave()
{
    // The focus left on a menu just hidden has fallen to the page's body.
    const val active = document()["activeElement"];
    // If the focus already rests on something else outside the bar, it is left there; a null or
    // body focus counts as lost.
    if (!active.isNull() && !active.strictlyEquals(document()["body"]) && !node_.call<bool>("contains", active))
        return;
    returnFocus(focusBefore_);
    // Nothing to go back to: the window itself, so that its keys still work.
    if (node_.call<bool>("contains", document()["activeElement"]))
        node_["parentElement"].call<void>("focus");
    // Cleared so a later leave without an enter has nothing stale to return to.
    focusBefore_ = val::null();
}

bool MenuBar::openByMnemonic(char letter)
{
    for (int i = 0; i < static_cast<int>(tops_.size()); ++i)
        if (splitMnemonic(tops_[i].item->caption()).second == letter) {
            enter();
            openMenu(i, true);
            return true;
        }
    return false;
}

void MenuBar::focusBar()
{
    enter();
    closeMenus();
    focused_ = 0;
    if (!tops_.empty())
        tops_.front().node.call<void>("focus");
}

void MenuBar::openMenu(int index, bool focusFirst)
{
    // Clears the old item's aria-expanded and "open" class before the new one is marked.
    closeMenus();
    open_ = index;
    focused_ = index;
    Top& top = tops_[index];
    setAttribute(top.node, "aria-expanded", "true");
    top.node["classList"].call<void>("add", std::string("open"));
    setStyle(top.list->node(), "display", "block");
    // From the keyboard the drop-down's first item takes the focus; from the pointer the top item
    // keeps it.
    if (focusFirst)
        top.list->focusFirst();
    else
        top.node.call<void>("focus");
}

void MenuBar::closeMenus()
{
    // Does nothing when no drop-down is open.
    if (open_ < 0)
        return;
    Top& top = tops_[open_];
    setAttribute(top.node, "aria-expanded", "false");
    top.node["classList"].call<void>("remove", std::string("open"));
    setStyle(top.list->node(), "display", "none");
    open_ = -1;
}

void MenuBar::onKey(val event)
{
    // Keys inside an open drop-down are its own; these reach the top items.
    const std::string key = event["key"].as<std::string>();
    const int n = static_cast<int>(tops_.size());
    bool handled = true;
    if (key == "ArrowRight" || key == "ArrowLeft") {
        // Wraps at both ends: with four items, ArrowLeft from item 0 moves to item 3.
        focused_ = (focused_ + (key == "ArrowRight" ? 1 : -1) + n) % n;
        if (open_ >= 0)
            openMenu(focused_, true);
        else
            tops_[focused_].node.call<void>("focus");
    } else if (key == "ArrowDown" || key == "Enter" || key == " ") {
        openMenu(focused_, true);
    } else if (key == "Escape") {
        closeMenus();
        leave();
    } else {
        handled = false;
    }
    // Handled keys are stopped here so listeners above the bar do not act on them too.
    if (handled) {
        event.call<void>("preventDefault");
        event.call<void>("stopPropagation");
    }
}

} // namespace bamso::web
