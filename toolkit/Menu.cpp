/*
 * Builds menu trees and keeps the form informed. Every state change of an item is reported through
 * the form, and every created item is owned by its menu, linked into its parent item's or the
 * menu's list, and registered with the form.
 */
#include "Menu.h"

#include "Form.h"

namespace bamso::kit {

MenuItem::MenuItem(Form& form, Menu& menu, MenuItem* parent, std::string name, std::string caption)
    : form_(form), menu_(menu), parent_(parent), name_(std::move(name)), caption_(std::move(caption))
{
}

void MenuItem::notify()
{
    form_.menuItemChanged(*this);
}

void MenuItem::setEnabled(bool on)
{
    if (enabled_ == on)
        return;
    enabled_ = on;
    notify();
}

void MenuItem::setChecked(bool on)
{
    if (checked_ == on)
        return;
    checked_ = on;
    notify();
    // Only checking a radio item goes on to clear its checked siblings in the same group.
    if (!on || !radio_)
        return;
    // The siblings are the parent item's sub-items, or the menu's top-level items for a top-level
    // item.
    const auto& siblings = parent_ ? parent_->items_ : menu_.items_;
    for (MenuItem* other : siblings) {
        if (other != this && other->radio_ && other->group_ == group_ && other->checked_) {
            // Set directly, not through setChecked, so unchecking does not recurse; each unchecked
            // sibling still notifies.
            other->checked_ = false;
            other->notify();
        }
    }
}

void MenuItem::choose()
{
    if (!enabled_ || isSeparator())
        return;
    // The handler is handed to the application's dispatch rather than called here.
    if (onClick)
        form_.app().dispatch(onClick);
}

MenuItem& MenuItem::add(std::string name, std::string caption)
{
    // The owning menu creates the sub-item with this item as its parent, so the menu owns it like
    // any other item.
    return menu_.create(this, std::move(name), std::move(caption));
}

MenuItem& Menu::add(std::string name, std::string caption)
{
    return create(nullptr, std::move(name), std::move(caption));
}

MenuItem& Menu::create(MenuItem* parent, std::string name, std::string caption)
{
    owned_.push_back(std::make_unique<MenuItem>(form_, *this, parent, std::move(name), std::move(caption)));
    MenuItem& item = *owned_.back();
    (parent ? parent->items_ : items_).push_back(&item);
    form_.registerMenuItem(item);
    return item;
}

} // namespace bamso::kit
