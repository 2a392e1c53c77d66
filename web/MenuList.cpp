/*
 * Builds an accessible DOM menu from toolkit menu items and reports what the user does through the
 * owner's handlers. The constructor makes one row per item, keeps each row in rows_ beside its
 * item pointer, and stores every listener id so that the destructor can remove them before
 * detaching the node. current_ holds the focused row's index; only focusRow sets it, and keyboard
 * stepping and Enter rely on it. sync copies an item's enabled and checked state into its row, and
 * choose drops disabled items before calling the chosen handler. The underlined caption and the
 * letter keys parse mnemonics by the same rules.
 */
#include "web/MenuList.h"

#include <cctype>

namespace bamso::web {

// One pass over the caption: "&&" yields a literal "&", and "&x" drops the ampersand but keeps x.
// Only the first marked letter is recorded, in lower case. For example, "Save &As && &Quit" gives
// the text "Save As & Quit" and the letter 'a'.
std::pair<std::string, char> splitMnemonic(const std::string& caption)
{
    std::string text;
    char letter = 0;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A lone "&" at the very end fails the bounds test, so it is kept as ordinary text.
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] != '&' && !letter)
                letter = static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i])));
        }
        text += caption[i];
    }
    return {text, letter};
}

// Follows splitMnemonic's rules but builds nodes instead: plain runs become text, and the first
// marked letter goes into a <u> in its original case. For example, "E&xit" becomes "E", <u>x</u>,
// "it".
val captionNode(const std::string& caption)
{
    val span = createElement("span", "caption-text");
    std::string plain;
    // Appends the pending text before each <u> and once at the end, so the pieces stay in caption
    // order; an empty run adds no text node.
    auto flush = [&] {
        if (!plain.empty())
            span.call<void>("append", plain);
        plain.clear();
    };
    bool marked = false;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&' && !marked) {
            flush();
            val u = createElement("u");
            u.set("textContent", std::string(1, caption[i + 1]));
            span.call<void>("append", u);
            marked = true;
            ++i;
            continue;
        }
        // After the first mark, any later "&x" only loses its ampersand and is shown plain,
        // without an underline.
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    flush();
    return span;
}

namespace {
// This is only the starting role: sync later turns a plain menuitem into menuitemcheckbox once its
// item becomes checked.
std::string roleOf(const kit::MenuItem& item)
{
    if (item.isSeparator())
        return "separator";
    if (item.radioItem())
        return "menuitemradio";
    // An item that can bear a check mark (the hints switch starts checked).
    if (item.checked() || item.groupIndex() != 0)
        return "menuitemcheckbox";
    return "menuitem";
}
} // namespace

// Separators get no tab stop, mark or listeners, but they still take a slot in rows_, so row
// indexes match DOM order.
MenuList::MenuList(const std::vector<kit::MenuItem*>& items, const std::string& idPrefix, Handlers handlers)
    : node_(createElement("div", "menu")), handlers_(std::move(handlers))
{
    setAttribute(node_, "role", "menu");
    for (kit::MenuItem* item : items) {
        val row = createElement("div", item->isSeparator() ? "menu-separator" : "menu-item");
        setAttribute(row, "role", roleOf(*item));
        row.set("id", idPrefix + item->name());
        if (!item->isSeparator()) {
            row.set("tabIndex", -1);
            val mark = createElement("span", "menu-mark");
            setAttribute(mark, "aria-hidden", "true");
            row.call<void>("append", mark);
            row.call<void>("append", captionNode(item->caption()));
            // This is read before the push_back below, so it equals this row's own index in rows_.
            const int index = static_cast<int>(rows_.size());
            listeners_.push_back(listen(row, "click", [this, item](val event) {
                event.call<void>("stopPropagation");
                choose(*item);
            }));
            // Pointer hover moves the same current_ that the arrow keys use; the comparison avoids
            // refocusing the row on every move.
            listeners_.push_back(listen(row, "pointermove", [this, index](val) {
                if (current_ != index)
                    focusRow(index);
            }));
        }
        node_.call<void>("append", row);
        rows_.push_back({item, row});
        // This must come after the push_back, because sync finds the row by searching rows_.
        sync(*item);
    }
    listeners_.push_back(listen(node_, "keydown", [this](val event) { onKey(event); }));
    // A click beside the items (on a separator) keeps the menu open.
    listeners_.push_back(listen(node_, "pointerdown", [](val event) { event.call<void>("stopPropagation"); }));
}

// Listeners go first, so that no lambda capturing this can run after destruction.
MenuList::~MenuList()
{
    for (int id : listeners_)
        unlisten(id);
    node_.call<void>("remove");
}

void MenuList::sync(const kit::MenuItem& item)
{
    for (Row& row : rows_) {
        if (row.item != &item || item.isSeparator())
            continue;
        setAttribute(row.node, "aria-disabled", item.enabled() ? "false" : "true");
        // The role is read back from the DOM, so a row that sync promoted earlier keeps its
        // checkbox role after it is unchecked.
        const std::string role = row.node.call<std::string>("getAttribute", std::string("role"));
        if (item.checked() && role == "menuitem")
            setAttribute(row.node, "role", "menuitemcheckbox");
        // A plain menuitem gets aria-checked only once it is checked; from then on its role is
        // checkbox, so a later uncheck writes "false".
        if (role != "menuitem" || item.checked())
            setAttribute(row.node, "aria-checked", item.checked() ? "true" : "false");
        // As std::string: embind reads a bare char pointer as Latin-1, which
        // turns the marks' UTF-8 bytes into "â" and two control characters.
        const std::string mark = item.checked() ? (item.radioItem() ? "\u25CF" : "\u2713") : "";
        // firstChild is the menu-mark span that the constructor appended before the caption.
        row.node["firstChild"].set("textContent", mark);
    }
}

// If every row is a separator, or there are no rows, nothing is focused and current_ stays as it
// was.
void MenuList::focusFirst()
{
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if (!rows_[i].item->isSeparator()) {
            focusRow(i);
            return;
        }
}

void MenuList::focusRow(int index)
{
    current_ = index;
    rows_[index].node.call<void>("focus");
}

void MenuList::choose(kit::MenuItem& item)
{
    if (!item.enabled() || item.isSeparator())
        return;
    if (handlers_.chosen)
        handlers_.chosen(item);
}

void MenuList::onKey(val event)
{
    const std::string key = event["key"].as<std::string>();
    const int count = static_cast<int>(rows_.size());
    // Wraps around and skips separators, trying each row at most once. For example, with 4 rows
    // and current_ 0, ArrowUp gives (0-1+4)%4 = 3.
    auto step = [&](int direction) {
        int i = current_;
        for (int n = 0; n < count; ++n) {
            i = (i + direction + count) % count;
            if (!rows_[i].item->isSeparator()) {
                focusRow(i);
                return;
            }
        }
    };
    bool handled = true;
    if (key == "ArrowDown")
        step(1);
    else if (key == "ArrowUp")
        step(-1);
    else if (key == "Home")
        focusFirst();
    else if (key == "Enter" || key == " ") {
        // Enter and Space do nothing until some row has been focused.
        if (current_ >= 0)
            choose(*rows_[current_].item);
    } else if (key == "Escape") {
        if (handlers_.dismissed)
            handlers_.dismissed();
    } else if ((key == "ArrowLeft" || key == "ArrowRight") && handlers_.sideways) {
        handlers_.sideways(key == "ArrowLeft" ? -1 : 1);
    } else if (key.size() == 1 && !event["altKey"].as<bool>() && !event["ctrlKey"].as<bool>()) {
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
        handled = false;
        for (Row& row : rows_)
            if (!row.item->isSeparator() && splitMnemonic(row.item->caption()).second == letter) {
                choose(*row.item);
                handled = true;
                break;
            }
    } else {
        // Of the remaining keys, only Tab is consumed, and it closes the menu; all others keep
        // their default action.
        handled = key == "Tab";
        if (handled && handlers_.dismissed)
            handlers_.dismissed();
    }
    if (handled) {
        event.call<void>("preventDefault");
        event.call<void>("stopPropagation");
    }
}

} // namespace bamso::web
