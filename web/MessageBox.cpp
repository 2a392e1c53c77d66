/*
 * Shows a modal alert box in the DOM and reports when the user closes it. The constructor builds a
 * shield holding the box, which contains a caption bar, an icon with text, and an OK button. It
 * appends the shield to the parent, measures and centres the box, wires the listeners and focuses
 * OK. The OK button, the close box, Escape and Enter all go through dismiss, which runs onDismiss_
 * once. Removing the nodes and giving focus back is left to the destructor, so the owner destroys
 * the object after it has been dismissed.
 */
#include "web/MessageBox.h"

namespace bamso::web {

namespace {
// The classic box icons, drawn small enough to need no artwork files.
const char* iconDrawing(kit::BoxIcon icon)
{
    // Returns fixed SVG markup for the icon; any value outside the three cases gets an empty
    // string.
    switch (icon) {
    case kit::BoxIcon::Warning:
        return "<svg viewBox='0 0 32 32' width='32' height='32' aria-hidden='true'>"
               "<path d='M16 2 L31 29 H1 Z' fill='#ffd800' stroke='#000' stroke-width='1.5'/>"
               "<rect x='14.5' y='10' width='3' height='11' fill='#000'/><rect x='14.5' y='23' width='3' height='3' "
               "fill='#000'/></svg>";
    case kit::BoxIcon::Information:
        return "<svg viewBox='0 0 32 32' width='32' height='32' aria-hidden='true'>"
               "<circle cx='16' cy='16' r='14.5' fill='#fff' stroke='#000080' stroke-width='1.5'/>"
               "<rect x='14' y='13' width='4' height='12' fill='#0000c0'/><circle cx='16' cy='8.5' r='2.2' "
               "fill='#0000c0'/></svg>";
    case kit::BoxIcon::Error:
        return "<svg viewBox='0 0 32 32' width='32' height='32' aria-hidden='true'>"
               "<circle cx='16' cy='16' r='14.5' fill='#e00000' stroke='#600' stroke-width='1.5'/>"
               "<path d='M10 10 L22 22 M22 10 L10 22' stroke='#fff' stroke-width='3.5'/></svg>";
    }
    return "";
}
} // namespace

// Gives the data-icon attribute value; a value outside the enum falls back to "error".
const char* iconName(kit::BoxIcon icon)
{
    switch (icon) {
    case kit::BoxIcon::Warning:
        return "warning";
    case kit::BoxIcon::Information:
        return "information";
    case kit::BoxIcon::Error:
        return "error";
    }
    return "error";
}

// focusBefore_ is read in the initializer list, before ok.focus() at the end changes the active
// element.
MessageBoxPage::MessageBoxPage(val parent, const std::string& caption, const std::string& text, kit::BoxIcon icon,
                               const kit::Rect& area, int depth, std::function<void()> onDismiss)
    : shield_(createElement("div", "modal-shield")), box_(createElement("div", "window messagebox")),
      focusBefore_(document()["activeElement"]), onDismiss_(std::move(onDismiss))
{
    // Stacked boxes need distinct ids: depth 0 gives "messagebox" and depth 2 gives
    // "messagebox-2". The caption, text and OK ids are built from this one, so aria-labelledby and
    // aria-describedby point into this box.
    const std::string id = depth == 0 ? std::string("messagebox") : "messagebox-" + std::to_string(depth);
    box_.set("id", id);
    setAttribute(box_, "role", "alertdialog");
    setAttribute(box_, "aria-modal", "true");
    setAttribute(box_, "aria-labelledby", id + "-caption");
    setAttribute(box_, "aria-describedby", id + "-text");
    setAttribute(box_, "data-icon", iconName(icon));

    val bar = createElement("div", "caption");
    val title = createElement("span", "caption-title");
    title.set("id", id + "-caption");
    title.set("textContent", caption);
    bar.call<void>("append", title);
    val closeBox = createElement("button", "close-box");
    setAttribute(closeBox, "type", "button");
    setAttribute(closeBox, "aria-label", "Close");
    // With tabIndex -1, the close box can still be clicked but is skipped by the keyboard, which
    // leaves OK as the only tab stop.
    closeBox.set("tabIndex", -1);
    closeBox.set("textContent", std::string("\u00d7"));
    bar.call<void>("append", closeBox);
    box_.call<void>("append", bar);

    val body = createElement("div", "messagebox-body");
    val iconNode = createElement("div", "messagebox-icon");
    // The icon is set through innerHTML because it is markup; the caption and text use
    // textContent, so they are never parsed as HTML.
    iconNode.set("innerHTML", std::string(iconDrawing(icon)));
    body.call<void>("append", iconNode);
    val textNode = createElement("div", "messagebox-text");
    textNode.set("id", id + "-text");
    textNode.set("textContent", text);
    body.call<void>("append", textNode);
    box_.call<void>("append", body);

    val buttons = createElement("div", "messagebox-buttons");
    val ok = createElement("button", "messagebox-ok");
    setAttribute(ok, "type", "button");
    ok.set("id", id + "-ok");
    ok.set("textContent", std::string("OK"));
    buttons.call<void>("append", ok);
    box_.call<void>("append", buttons);

    shield_.call<void>("append", box_);
    // The box must be in the document before offsetWidth and offsetHeight are read below, because
    // a detached node measures 0.
    parent.call<void>("append", shield_);

    // Centred over the work area.
    const int width = box_["offsetWidth"].as<int>(), height = box_["offsetHeight"].as<int>();
    // Integer centring: with area.left 0, width 640 and a box 300 wide, left = (640-300)/2 = 170.
    // A box wider than the area gets a negative offset.
    setStyle(box_, "left", std::to_string(area.left + (area.width - width) / 2) + "px");
    setStyle(box_, "top", std::to_string(area.top + (area.height - height) / 2) + "px");

    listeners_.push_back(listen(ok, "click", [this](val) { dismiss(); }));
    listeners_.push_back(listen(closeBox, "click", [this](val) { dismiss(); }));
    listeners_.push_back(listen(box_, "keydown", [this](val event) {
        const std::string key = event["key"].as<std::string>();
        if (key == "Escape" || key == "Enter") {
            event.call<void>("preventDefault");
            dismiss();
        } else if (key == "Tab") {
            // Its one button keeps the focus: nothing beneath the box is reached.
            event.call<void>("preventDefault");
        }
        // The box keeps the keys: nothing beneath it is reached meanwhile.
        event.call<void>("stopPropagation");
    }));
    // The focus stays in the box.
    listeners_.push_back(listen(shield_, "pointerdown", [ok](val event) {
        event.call<void>("preventDefault");
        ok.call<void>("focus");
    }));
    ok.call<void>("focus");
}

MessageBoxPage::~MessageBoxPage()
{
    for (int id : listeners_)
        unlisten(id);
    shield_.call<void>("remove");
    // The earlier element gets focus back only if there was one and it is still in the document.
    if (!focusBefore_.isNull() && !focusBefore_.isUndefined() && focusBefore_["isConnected"].as<bool>())
        focusBefore_.call<void>("focus");
}

void MessageBoxPage::dismiss()
{
    // Repeated clicks or keys call onDismiss_ only once.
    if (dismissed_)
        return;
    dismissed_ = true;
    if (onDismiss_)
        onDismiss_();
}

} // namespace bamso::web
