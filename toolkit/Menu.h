#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bamso::kit {

class Form;
class Menu;

// One entry of a menu bar, a drop-down or a popup menu. A caption of "-" is a
// separator; "&" marks the mnemonic letter.
class MenuItem {
public:
    MenuItem(Form& form, Menu& menu, MenuItem* parent, std::string name, std::string caption);
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    bool isSeparator() const { return caption_ == "-"; }
    Menu& menu() const { return menu_; }
    MenuItem* parent() const { return parent_; }
    const std::vector<MenuItem*>& items() const { return items_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool checked() const { return checked_; }
    // Checking a radio item unchecks the other radio items of the same group in
    // the same menu; unchecking, or checking a plain item, touches nothing else.
    void setChecked(bool on);
    bool radioItem() const { return radio_; }
    int groupIndex() const { return group_; }
    void setGroup(int group, bool radio)
    {
        group_ = group;
        radio_ = radio;
    }

    std::function<void()> onClick;
    // Choosing the item runs its handler, unless it is disabled. Choosing never
    // changes a check mark by itself.
    void choose();

    MenuItem& add(std::string name, std::string caption);

private:
    friend class Menu;
    void notify();

    Form& form_;
    Menu& menu_;
    MenuItem* parent_;
    std::string name_;
    std::string caption_;
    bool enabled_ = true;
    bool checked_ = false;
    bool radio_ = false;
    int group_ = 0;
    std::vector<MenuItem*> items_;
};

// A menu bar or a popup menu. A popup menu's handler runs each time it is about
// to open, before it shows.
class Menu {
public:
    enum class Kind { Bar, Popup };
    Menu(Form& form, std::string name, Kind kind) : form_(form), name_(std::move(name)), kind_(kind) {}
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    Form& form() const { return form_; }
    const std::vector<MenuItem*>& items() const { return items_; }
    MenuItem& add(std::string name, std::string caption);

    std::function<void()> onPopup;

private:
    friend class MenuItem;
    MenuItem& create(MenuItem* parent, std::string name, std::string caption);

    Form& form_;
    std::string name_;
    Kind kind_;
    std::vector<MenuItem*> items_;
    std::vector<std::unique_ptr<MenuItem>> owned_;
};

} // namespace bamso::kit
