/*
 * Builds the JSON picture of the program that dump prints: the game-state fields, each form's
 * geometry and visibility, each element, menu item and timer keyed as window.name, and the About
 * box's animation counters. describe reads the live application. asEnded rewrites such a view the
 * way the ended program is reported, and boxJson describes one message box.
 */
#include "sim/Dump.h"

#include "AboutAnim/AboutAnim.h"
#include "UnitBamso/UnitBamso.h"
#include "sim/StateFields.h"

namespace bamso::sim {

namespace {

Json stateJson(const bamso::GameState& s)
{
    Json j = Json::object();
    // Fields come from the stateFields table in its order, and SoundDir is added after them.
    for (const StateField& f : stateFields())
        j.set(f.name, f.get(s));
    j.set("SoundDir", s.SoundDir);
    return j;
}

// Where the picture comes from; a cell of a strip adds its number
// ("ImageSource#7").
std::string pictureName(const kit::Picture& p)
{
    // Only a strip cell carries an index; a whole picture gives just its source.
    return p.cell ? p.source + '#' + std::to_string(p.cell->index) : p.source;
}

Json windowJson(const kit::Form& f)
{
    Json j = Json::object();
    j.set("visible", f.visible());
    j.set("active", f.active());
    j.set("left", f.left());
    j.set("top", f.top());
    j.set("width", f.width());
    j.set("height", f.height());
    j.set("clientWidth", f.clientWidth());
    j.set("clientHeight", f.clientHeight());
    return j;
}

Json elementJson(const kit::Element& e)
{
    Json j = Json::object();
    j.set("visible", e.visible());
    // A memo reports only visibility and text, with no geometry.
    if (e.kind() == kit::ElementKind::Memo) {
        j.set("text", static_cast<const kit::Memo&>(e).text());
        return j;
    }
    j.set("left", e.left());
    j.set("top", e.top());
    j.set("width", e.width());
    j.set("height", e.height());
    switch (e.kind()) {
    case kit::ElementKind::Image: {
        const auto& i = static_cast<const kit::Image&>(e);
        // An image without a picture gets a null value, so the key is always present.
        j.set("picture", i.picture() ? Json(pictureName(*i.picture())) : Json());
        j.set("autoSize", i.autoSize());
        j.set("stretch", i.stretch());
        j.set("transparent", i.transparent());
        j.set("showHint", i.showHint());
        break;
    }
    case kit::ElementKind::Label:
        j.set("text", static_cast<const kit::Label&>(e).text());
        break;
    case kit::ElementKind::Button: {
        const auto& b = static_cast<const kit::Button&>(e);
        j.set("enabled", b.enabled());
        j.set("caption", b.caption());
        break;
    }
    // Other kinds report only visibility and geometry.
    default:
        break;
    }
    return j;
}

void addMenuItems(Json& out, const std::string& window, const std::vector<kit::MenuItem*>& items)
{
    for (const kit::MenuItem* item : items) {
        Json j = Json::object();
        j.set("enabled", item->enabled());
        j.set("checked", item->checked());
        j.set("caption", item->caption());
        // Nested items use the same window-prefixed key as top-level ones, so submenu items sit
        // flat beside them. The recursion walks submenus depth first.
        out.add(window + "." + item->name(), std::move(j));
        addMenuItems(out, window, item->items());
    }
}

void addElements(Json& out, const kit::Form& f)
{
    for (const kit::Element* e : f.elements())
        out.add(f.name() + "." + e->name(), elementJson(*e));
    for (const kit::Menu* m : f.menus())
        addMenuItems(out, f.name(), m->items());
    for (const kit::Timer* t : f.timers()) {
        Json j = Json::object();
        j.set("enabled", t->enabled());
        j.set("interval", t->interval());
        out.add(f.name() + "." + t->name(), std::move(j));
    }
}

Json aboutJson(const bamso::TAboutBox* about)
{
    Json j = Json::object();
    // Without an About form every counter reports zero.
    j.set("FrameNo", about ? about->FrameNo : 0);
    j.set("FrameWidth", about ? about->FrameWidth : 0);
    j.set("FrameHeight", about ? about->FrameHeight : 0);
    // The window holds at most one: each activation's replaces the last one's.
    j.set("workBitmaps", about && about->FrameBitmap ? 1 : 0);
    return j;
}

} // namespace

ProgramView describe(const kit::Application& app)
{
    ProgramView view;
    // Without a game form the state comes from a default GameState, so the state keys are always
    // present.
    const auto* game = dynamic_cast<const bamso::TForm1*>(app.form("Form1"));
    view.state = stateJson(game ? game->state : bamso::GameState{});
    view.windows = Json::object();
    view.elements = Json::object();
    for (const kit::Form* f : app.forms()) {
        view.windows.add(f->name(), windowJson(*f));
        addElements(view.elements, *f);
    }
    view.about = aboutJson(dynamic_cast<const bamso::TAboutBox*>(app.form("AboutBox")));
    return view;
}

ProgramView asEnded(ProgramView view)
{
    // SoundDir is emptied, and the other state fields keep their last values.
    view.state.set("SoundDir", "");
    Json windows = Json::object();
    // Each window is copied into a fresh object with only visible and active forced to false; its
    // geometry stays as last described.
    for (const auto& [name, w] : view.windows.members()) {
        Json ended = w;
        ended.set("visible", false);
        ended.set("active", false);
        windows.set(name, std::move(ended));
    }
    view.windows = std::move(windows);
    return view;
}

Json boxJson(const Box& box)
{
    Json j = Json::object();
    j.set("caption", box.caption);
    j.set("text", box.text);
    // The icon is written as the name iconName gives, not as its raw value.
    j.set("icon", iconName(box.icon));
    return j;
}

} // namespace bamso::sim
