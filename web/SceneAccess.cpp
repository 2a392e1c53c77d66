#include "web/SceneAccess.h"

#include "web/FocusReturn.h"
#include "web/PopupMenu.h"
#include "web/Tooltip.h"
#include "web/WebPlatform.h"

#include <algorithm>

namespace bamso::web {

namespace {
// Focus marks: yellow on black, seen on the sky, the walls and the dark
// chamber alike. The buttons themselves are see-through and let the pointer
// through, so that the canvas beneath is what the eye and the mouse meet.
constexpr const char* kAccessStyles = R"css(
.scene-layer { position: absolute; left: 0; top: 0; pointer-events: none; }
.scene-layer:focus-visible { outline: 2px dashed #ffff00; outline-offset: -3px; }
.scene-object { position: absolute; margin: 0; padding: 0; border: 0; background: transparent;
  color: transparent; pointer-events: none; overflow: hidden; font-size: 1px; }
.scene-object:focus { outline: 2px solid #ffff00; box-shadow: 0 0 0 4px #000000; }
.label-link { position: absolute; color: transparent; pointer-events: none; white-space: nowrap;
  text-decoration: none; overflow: hidden; }
.label-link:focus { outline: 2px solid #ffff00; box-shadow: 0 0 0 4px #000000; }
.access-hidden { position: absolute; width: 1px; height: 1px; margin: 0; padding: 0; overflow: hidden;
  clip-path: inset(50%); white-space: nowrap; list-style: none; }
)css";

// Where the pointer stands while the layer's buttons open a menu or walk.
constexpr int kGroundY = 12;
} // namespace

void installAccessStyles()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    val sheet = val::global("CSSStyleSheet").new_();
    sheet.call<void>("replaceSync", std::string(kAccessStyles));
    val sheets = val::array();
    sheets.call<void>("push", sheet);
    document().set("adoptedStyleSheets", document()["adoptedStyleSheets"].call<val>("concat", sheets));
}

SceneAccess::SceneAccess(kit::Form& form, WebPlatform& platform, val canvas, val news)
    : form_(form), platform_(platform), layer_(createElement("div", "scene-layer")), place_(createElement("span")),
      trophies_(createElement("ul", "access-hidden"))
{
    installAccessStyles();
    layer_.set("id", form_.name() + "-scene");
    layer_.set("tabIndex", -1);
    setAttribute(layer_, "role", "group");
    canvas.call<void>("after", layer_);
    place_.set("id", form_.name() + "-place");
    news.call<void>("append", place_);
    trophies_.set("id", form_.name() + "-trophies");
    setAttribute(trophies_, "aria-label", "Trophies");
    layer_.call<void>("after", trophies_);
    sync();
}

SceneAccess::~SceneAccess()
{
    for (int id : listeners_)
        unlisten(id);
    layer_.call<void>("remove");
    trophies_.call<void>("remove");
    place_.call<void>("remove");
}

void SceneAccess::sync()
{
    setBox(layer_, 0, 0, form_.clientWidth(), form_.clientHeight());
    if (const std::string name = form_.placeName(); name != placeName_) {
        placeName_ = name;
        setAttribute(layer_, "aria-label", name);
        place_.set("textContent", name);
    }

    const std::vector<kit::SceneObject> seen = kit::sceneObjects(form_);
    const val focused = document()["activeElement"];
    bool lostFocus = false;
    // Gone objects go first; the rest keep their buttons (and the focus).
    std::erase_if(objects_, [&](Object& o) {
        const bool kept = std::any_of(seen.begin(), seen.end(), [&](const auto& s) { return s.element == o.element; });
        if (!kept) {
            if (o.node.strictlyEquals(focused)) {
                lostFocus = true;
                lostElement_ = o.element;
            }
            o.node.call<void>("remove");
        }
        return !kept;
    });
    std::vector<Object> ordered;
    for (const kit::SceneObject& s : seen) {
        auto it =
            std::find_if(objects_.begin(), objects_.end(), [&](const Object& o) { return o.element == s.element; });
        if (it == objects_.end()) {
            addObject(s);
            ordered.push_back(std::move(objects_.back()));
            objects_.pop_back();
        } else {
            it->seen = s;
            ordered.push_back(std::move(*it));
            objects_.erase(it);
        }
        place(ordered.back());
    }
    objects_ = std::move(ordered);
    // The buttons in reading order, which Tab follows; moved only when it changed.
    val child = layer_["firstElementChild"];
    bool inOrder = true;
    for (const Object& o : objects_) {
        if (!o.node.strictlyEquals(child)) {
            inOrder = false;
            break;
        }
        child = child["nextElementSibling"];
    }
    if (!inOrder) {
        for (const Object& o : objects_)
            layer_.call<void>("append", o.node);
        returnFocus(focused);
    }
    // The object the keyboard stood on is gone (taken, or out of the scene):
    // the scene itself holds the focus, so the next Tab goes on from there.
    if (lostFocus)
        layer_.call<void>("focus");
    // It shows again (Bamso walked past it): the focus goes back to it, if
    // the scene still holds it.
    if (lostElement_ && !lostFocus) {
        if (!layer_.strictlyEquals(document()["activeElement"]))
            lostElement_ = nullptr;
        for (const Object& o : objects_)
            if (o.element == lostElement_) {
                o.node.call<void>("focus");
                lostElement_ = nullptr;
            }
    }
    syncTrophies();
}

void SceneAccess::addObject(const kit::SceneObject& seen)
{
    val node = createElement("button", "scene-object");
    setAttribute(node, "type", "button");
    node.set("id", form_.name() + "-object-" + seen.element->name());
    if (seen.hasMenu)
        setAttribute(node, "aria-haspopup", "menu");
    const kit::Element* element = seen.element;
    listeners_.push_back(listen(node, "click", [this, element](val event) {
        event.call<void>("preventDefault");
        walkTo(form_.approachPoint(*element));
    }));
    listeners_.push_back(listen(node, "keydown", [this, element](val event) {
        const std::string key = event["key"].as<std::string>();
        if (key == "ContextMenu" || (key == "F10" && event["shiftKey"].as<bool>())) {
            event.call<void>("preventDefault");
            event.call<void>("stopPropagation");
            openMenu(element);
        }
    }));
    layer_.call<void>("append", node);
    objects_.push_back({element, node, seen});
}

void SceneAccess::place(Object& object)
{
    const kit::Rect& b = object.seen.bounds;
    setBox(object.node, b.left, b.top, b.width, b.height);
    if (object.node["textContent"].as<std::string>() != object.seen.name) {
        object.node.set("textContent", object.seen.name);
        setAttribute(object.node, "aria-label", object.seen.name);
    }
}

void SceneAccess::syncTrophies()
{
    std::vector<std::string> names;
    for (const kit::SceneObject& p : kit::panelPictures(form_))
        names.push_back(p.name);
    if (names == trophyNames_)
        return;
    trophyNames_ = names;
    trophies_.set("textContent", std::string());
    for (const std::string& name : names) {
        val item = createElement("li");
        item.set("textContent", name);
        trophies_.call<void>("append", item);
    }
}

kit::Point SceneAccess::pagePoint(kit::Point client) const
{
    const kit::Point origin = form_.clientOrigin();
    return {origin.x + client.x, origin.y + client.y};
}

void SceneAccess::walkTo(kit::Point p)
{
    const kit::Point page = pagePoint(p);
    platform_.loop().post([this, page] {
        platform_.tooltip().hide();
        // The scene's own ground takes the click, not the object: a click on
        // an object does nothing, one beside it walks there.
        platform_.pointAt(page);
        if (form_.onClick)
            form_.app().dispatch(form_.onClick);
    });
}

void SceneAccess::openMenu(const kit::Element* element)
{
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const Object& o) { return o.element == element; });
    if (it == objects_.end())
        return;
    const kit::Point centre = it->seen.centre;
    const std::string name = it->seen.name;
    const kit::Point page = pagePoint(centre);
    platform_.loop().post([this, centre, page, name] {
        platform_.tooltip().hide();
        platform_.pointAt(page);
        if (const kit::Menu* menu = form_.rightClick(centre)) {
            const kit::Rect bounds{form_.left(), form_.top(), form_.width(), form_.height()};
            platform_.popup().open(*menu, page, bounds, name);
        }
    });
}

bool SceneAccess::key(const val& event)
{
    const std::string key = event["key"].as<std::string>();
    if (key != "ArrowLeft" && key != "ArrowRight")
        return false;
    if (event["altKey"].as<bool>() || event["ctrlKey"].as<bool>() || event["metaKey"].as<bool>())
        return false;
    // Past the edge on that side, as a click at the window's edge sends him.
    walkTo({key == "ArrowLeft" ? 1 : form_.clientWidth() - 2, kGroundY});
    return true;
}

} // namespace bamso::web
