#include "sim/WhiteBox.h"

#include "sim/Engine.h"
#include "sim/StateFields.h"

#include "AboutAnim/AboutAnim.h"
#include "Reklama/Reklama.h"
#include "UnitBamso/UnitBamso.h"

#include <functional>

namespace sim {

namespace {

std::optional<bool> flag(std::string_view word)
{
    auto n = parseInt(word);
    if (!n || (*n != 0 && *n != 1))
        return std::nullopt;
    return *n == 1;
}

Refusal setStateField(bamso::TForm1& game, const Words& w)
{
    if (w[1] == "SoundDir") {
        game.state.SoundDir = std::string(w.rest(2));
        return {};
    }
    const StateField* field = findStateField(w[1]);
    if (!field)
        return "no state field " + quoted(w[1]);
    auto n = parseInt(w[2]);
    if (w.size() != 3 || !n)
        return "set " + quoted(w[1]) + " takes one number";
    field->set(game.state, *n);
    return {};
}

// Geometry set from a script obeys what the window's own rules allow: a
// bottom-aligned panel keeps its place and width, labels size to their text,
// and an auto-sized picture keeps its picture's size.
Refusal setGeometry(kit::Element& e, std::string_view prop, std::int32_t v)
{
    auto* panel = e.kind() == kit::ElementKind::Panel ? static_cast<kit::Panel*>(&e) : nullptr;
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
            return "set " + quoted(w[1]) + " takes a number";
        return setGeometry(e, prop, *n);
    }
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
    auto n = parseInt(w[2]);
    if (w.size() != 3 || !n)
        return "set " + quoted(w[1]) + " takes a number";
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
    if (kit::Element* e = form->element(name))
        return setElementProperty(*e, prop, w);
    if (kit::MenuItem* item = form->menuItem(name))
        return setMenuItemProperty(*item, prop, w);
    if (kit::Timer* timer = form->timer(name))
        return setTimerProperty(*timer, prop, w);
    return "no element " + name + " in " + std::string(windowName);
}

// The handlers of the two information windows by name.
using Handler = std::function<void()>;

std::optional<Handler> aboutHandler(bamso::TAboutBox& a, std::string_view name)
{
    const std::pair<std::string_view, void (bamso::TAboutBox::*)()> table[] = {
        {"Timer1Timer", &bamso::TAboutBox::Timer1Timer},
        {"FormActivate", &bamso::TAboutBox::FormActivate},
        {"Panel1Click", &bamso::TAboutBox::Panel1Click},
        {"BitBtnOKClick", &bamso::TAboutBox::BitBtnOKClick},
        {"BitBtnReklamaClick", &bamso::TAboutBox::BitBtnReklamaClick},
        {"SpeedButton1Click", &bamso::TAboutBox::SpeedButton1Click},
        {"Label5Click", &bamso::TAboutBox::Label5Click},
        {"Label2Click", &bamso::TAboutBox::Label2Click},
    };
    for (const auto& entry : table)
        if (entry.first == name)
            return Handler([&a, fn = entry.second] { (a.*fn)(); });
    return std::nullopt;
}

std::optional<Handler> billboardHandler(bamso::TFormReklama& b, std::string_view name)
{
    const std::pair<std::string_view, void (bamso::TFormReklama::*)()> table[] = {
        {"Button2Click", &bamso::TFormReklama::Button2Click},
        {"Button1Click", &bamso::TFormReklama::Button1Click},
        {"BitBtn2Click", &bamso::TFormReklama::BitBtn2Click},
    };
    for (const auto& entry : table)
        if (entry.first == name)
            return Handler([&b, fn = entry.second] { (b.*fn)(); });
    return std::nullopt;
}

// A routine of the game window with its argument checked against its range.
Refusal gameRoutine(bamso::TForm1& game, std::string_view name, const Words& w, Handler& out)
{
    using Arg = bamso::TForm1::Routine::Arg;
    const auto& routines = game.routines();
    const auto it = std::find_if(routines.begin(), routines.end(), [&](const auto& r) { return r.name == name; });
    if (it == routines.end())
        return "no routine " + std::string(name);
    const bamso::TForm1::Routine& r = *it;
    if (r.arg == Arg::None) {
        if (w.size() != 2)
            return std::string(name) + " takes no argument";
        out = [&r] { r.run(0); };
        return {};
    }
    auto n = parseInt(w[2]);
    if (w.size() != 3 || !n)
        return std::string(name) + " takes one number";
    const bool inRange = r.arg == Arg::LevelKind  ? *n >= 1 && *n <= 4
                         : r.arg == Arg::Byte     ? true
                                                  : *n == 0 || *n == 1;
    if (!inRange)
        return "argument out of range for " + std::string(name);
    // SetHints takes a byte: its low 8 bits.
    const int arg = r.arg == Arg::Byte ? static_cast<std::uint8_t>(*n) : *n;
    out = [&r, arg] { r.run(arg); };
    return {};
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
    std::string_view windowName = "Form1";
    std::string_view name = w[1];
    if (const auto dot = name.find('.'); dot != std::string_view::npos) {
        windowName = name.substr(0, dot);
        name = name.substr(dot + 1);
    }
    Handler handler;
    if (windowName == "Form1") {
        if (auto refusal = gameRoutine(*engine.game(), name, w, handler))
            return refusal;
    } else {
        kit::Form* form = engine.window(windowName);
        if (!form)
            return "no window " + std::string(windowName);
        std::optional<Handler> found;
        if (auto* about = dynamic_cast<bamso::TAboutBox*>(form))
            found = aboutHandler(*about, name);
        else if (auto* billboard = dynamic_cast<bamso::TFormReklama*>(form))
            found = billboardHandler(*billboard, name);
        if (!found)
            return "no handler " + std::string(name) + " in " + std::string(windowName);
        if (w.size() != 2)
            return std::string(name) + " takes no argument";
        handler = std::move(*found);
    }
    // A call is an event of its own: its errors and owed ticks follow it.
    engine.app()->dispatch(handler);
    return {};
}

} // namespace sim
