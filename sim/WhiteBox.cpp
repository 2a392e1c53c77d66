/*
 * Implements set and call. set tells a state field from an element property by whether its target
 * has a dot, then routes a WINDOW.ELEMENT.PROPERTY target to the element, menu item or timer of
 * that name, each with its own value checks. call resolves a routine on the game window, or a
 * handler on the about box or billboard, and dispatches it through the application. Each refusal
 * is a message string, and an empty one means success.
 */
#include "sim/WhiteBox.h"

#include "sim/Engine.h"
#include "sim/Routines.h"
#include "sim/StateFields.h"

#include "AboutAnim/AboutAnim.h"
#include "Reklama/Reklama.h"
#include "UnitBamso/UnitBamso.h"

#include <functional>

namespace bamso::sim {

namespace {

// Only exactly 0 or 1 makes a flag; any other number, or a word that is not a number, gives
// nullopt.
std::optional<bool> flag(std::string_view word)
{
    auto n = parseInt(word);
    if (!n || (*n != 0 && *n != 1))
        return std::nullopt;
    return *n == 1;
}

Refusal setStateField(bamso::TForm1& game, const Words& w)
{
    // SoundDir takes the rest of the line as its text, spaces included, so it is handled before
    // the numeric table is searched.
    if (w[1] == "SoundDir") {
        game.state.SoundDir = std::string(w.rest(2));
        return {};
    }
    const StateField* field = findStateField(w[1]);
    if (!field)
        return "no state field " + quoted(w[1]);
    // A value needs exactly three words (set, the field, the number), e.g. "set Score 5".
    auto n = parseInt(w[2]);
    if (w.size() != 3 || !n)
        return "set " + quoted(w[1]) + " takes one number, " + std::string(kNumberRange);
    field->set(game.state, *n);
    return {};
}

// Geometry set from a script obeys what the window's own rules allow: a
// bottom-aligned panel keeps its place and width, labels size to their text,
// and an auto-sized picture keeps its picture's size.
Refusal setGeometry(kit::Element& e, std::string_view prop, std::int32_t v)
{
    auto* panel = e.kind() == kit::ElementKind::Panel ? static_cast<kit::Panel*>(&e) : nullptr;
    // A bottom-aligned panel ignores left, top and width yet still reports success; a new height
    // is laid out again from the form's client size.
    if (panel && panel->align() == kit::Align::Bottom) {
        if (prop == "height") {
            panel->setHeight(v);
            panel->realign(e.form().clientWidth(), e.form().clientHeight());
        }
        return {};
    }
    if (prop == "left")
        e.setLeft(v);
    else if (prop == "top")
        e.setTop(v);
    else if (prop == "width")
        e.setWidth(v);
    else
        e.setHeight(v);
    return {};
}

Refusal setElementProperty(kit::Element& e, std::string_view prop, const Words& w)
{
    // Text is handled before the word count is checked, because it takes the rest of the line and
    // may contain spaces.
    if (prop == "text") {
        const std::string text(w.rest(2));
        if (e.kind() == kit::ElementKind::Label)
            static_cast<kit::Label&>(e).setText(text);
        else if (e.kind() == kit::ElementKind::Memo)
            static_cast<kit::Memo&>(e).setText(text);
        else
            return e.name() + " has no text";
        return {};
    }
    if (w.size() != 3)
        return "set " + quoted(w[1]) + " takes one value";
    if (prop == "left" || prop == "top" || prop == "width" || prop == "height") {
        auto n = parseInt(w[2]);
        if (!n)
            return "set " + quoted(w[1]) + " takes a number, " + std::string(kNumberRange);
        return setGeometry(e, prop, *n);
    }
    // Every remaining property is a 0/1 flag, and the value is checked before the property name,
    // so an unknown property given a bad value reports the value error.
    auto on = flag(w[2]);
    if (!on)
        return "set " + quoted(w[1]) + " takes 0 or 1";
    auto* image = e.kind() == kit::ElementKind::Image ? static_cast<kit::Image*>(&e) : nullptr;
    if (prop == "visible")
        e.setVisible(*on);
    else if (prop == "showHint")
        e.setShowHint(*on);
    else if (prop == "enabled" && e.kind() == kit::ElementKind::Button)
        static_cast<kit::Button&>(e).setEnabled(*on);
    else if (prop == "autoSize" && image)
        image->setAutoSize(*on);
    else if (prop == "stretch" && image)
        image->setStretch(*on);
    else
        return e.name() + " has no property " + std::string(prop);
    return {};
}

Refusal setMenuItemProperty(kit::MenuItem& item, std::string_view prop, const Words& w)
{
    auto on = flag(w[2]);
    if (w.size() != 3 || !on)
        return "set " + quoted(w[1]) + " takes 0 or 1";
    if (prop == "enabled")
        item.setEnabled(*on);
    else if (prop == "checked")
        item.setChecked(*on); // checking a radio item unchecks its group
    else
        return item.name() + " has no property " + std::string(prop);
    return {};
}

Refusal setTimerProperty(kit::Timer& timer, std::string_view prop, const Words& w)
{
    // Both timer properties take a number; enabled is then narrowed to 0 or 1, while interval
    // accepts any number in range.
    auto n = parseInt(w[2]);
    if (w.size() != 3 || !n)
        return "set " + quoted(w[1]) + " takes a number, " + std::string(kNumberRange);
    if (prop == "interval") {
        timer.setInterval(*n);
        return {};
    }
    if (prop != "enabled")
        return timer.name() + " has no property " + std::string(prop);
    if (*n != 0 && *n != 1)
        return "set " + quoted(w[1]) + " takes 0 or 1";
    timer.setEnabled(*n == 1);
    return {};
}

Refusal setProperty(Engine& engine, const Words& w)
{
    // The target must have exactly two dots: "Form1.Timer1.interval" splits into window "Form1",
    // name "Timer1" and property "interval"; one dot or three is refused.
    const std::string_view target = w[1];
    const auto dot1 = target.find('.');
    const auto dot2 = target.find('.', dot1 + 1);
    if (dot2 == std::string_view::npos || target.find('.', dot2 + 1) != std::string_view::npos)
        return "set takes FIELD or WINDOW.ELEMENT.PROPERTY";
    const std::string_view windowName = target.substr(0, dot1);
    const std::string name(target.substr(dot1 + 1, dot2 - dot1 - 1));
    const std::string_view prop = target.substr(dot2 + 1);
    kit::Form* form = engine.window(windowName);
    if (!form)
        return "no window " + std::string(windowName);
    // Elements are looked up before menu items and timers, so a name shared by more than one kind
    // reaches the element.
    if (kit::Element* e = form->element(name))
        return setElementProperty(*e, prop, w);
    if (kit::MenuItem* item = form->menuItem(name))
        return setMenuItemProperty(*item, prop, w);
    if (kit::Timer* timer = form->timer(name))
        return setTimerProperty(*timer, prop, w);
    return "no element " + name + " in " + std::string(windowName);
}

} // namespace

Refusal setCommand(Engine& engine, const Words& w)
{
    if (w.size() < 2)
        return "set takes FIELD or WINDOW.ELEMENT.PROPERTY and a value";
    if (w[1].find('.') != std::string_view::npos)
        return setProperty(engine, w);
    return setStateField(*engine.game(), w);
}

Refusal callCommand(Engine& engine, const Words& w)
{
    if (w.size() < 2 || w.size() > 3)
        return "call takes a routine and at most one argument";
    if (engine.boxesFull())
        return "too many message boxes are open";
    // A name with no dot belongs to Form1; "W.R" splits at its first dot into window W and routine
    // R.
    std::string_view windowName = "Form1";
    std::string_view name = w[1];
    if (const auto dot = name.find('.'); dot != std::string_view::npos) {
        windowName = name.substr(0, dot);
        name = name.substr(dot + 1);
    }
    Handler handler;
    if (windowName == "Form1") {
        // Routines on the game window may take the optional argument; gameRoutine either fills
        // handler or returns its refusal.
        if (auto refusal = gameRoutine(*engine.game(), name, w, handler))
            return refusal;
    } else {
        kit::Form* form = engine.window(windowName);
        if (!form)
            return "no window " + std::string(windowName);
        if (auto* about = dynamic_cast<bamso::TAboutBox*>(form))
            handler = aboutHandler(*about, name);
        else if (auto* billboard = dynamic_cast<bamso::TFormReklama*>(form))
            handler = billboardHandler(*billboard, name);
        if (!handler)
            return "no handler " + std::string(name) + " in " + std::string(windowName);
        // Handlers on the other windows take no argument, so only a two-word "call W.R" passes.
        if (w.size() != 2)
            return std::string(name) + " takes no argument";
    }
    // A call is an event of its own: its errors and owed ticks follow it.
    engine.app()->dispatch(handler);
    return {};
}

} // namespace bamso::sim
