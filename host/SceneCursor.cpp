/*
 * Tracks where the keyboard is in a form's scene, either on an element among the toolkit's
 * keyboard stops or on a free marker point. The stops are fetched anew on every call, so the
 * object's centre and bounds always follow the current layout. target and markBox pick the first
 * of these that applies: the focused stop, the held element, or the marker (with a default when
 * none is placed). Moving the marker clears the object and starts from the current target.
 */
#include "host/SceneCursor.h"

#include <algorithm>

namespace bamso::host {

namespace {
// Finds the stop by element pointer; none when the element is no longer among the stops.
std::optional<kit::SceneObject> entryFor(const std::vector<kit::SceneObject>& objects, const kit::Element* e)
{
    auto it = std::find_if(objects.begin(), objects.end(), [e](const kit::SceneObject& o) { return o.element == e; });
    if (it == objects.end())
        return std::nullopt;
    return *it;
}
} // namespace

std::optional<kit::SceneObject> SceneCursor::focused() const
{
    if (!object_)
        return std::nullopt;
    return entryFor(kit::keyboardStops(form_), object_);
}

void SceneCursor::enter(bool forward)
{
    const std::vector<kit::SceneObject> objects = kit::keyboardStops(form_);
    if (objects.empty()) {
        object_ = nullptr;
        return;
    }
    // With no stops the object is cleared, so target and markBox fall back to the marker.
    object_ = forward ? objects.front().element : objects.back().element;
}

bool SceneCursor::step(bool forward)
{
    const std::vector<kit::SceneObject> objects = kit::keyboardStops(form_);
    auto it = std::find_if(objects.begin(), objects.end(),
                           [this](const kit::SceneObject& o) { return o.element == object_; });
    if (it == objects.end()) {
        // From the marker (or a vanished object) Tab starts over.
        if (objects.empty())
            return false;
        object_ = forward ? objects.front().element : objects.back().element;
        return true;
    }
    // At either end the object stays where it is and false is returned.
    if (forward ? std::next(it) == objects.end() : it == objects.begin())
        return false;
    object_ = (forward ? std::next(it) : std::prev(it))->element;
    return true;
}

kit::Point SceneCursor::markerOrDefault() const
{
    if (marker_)
        return *marker_;
    // The middle of the upper strip, where a first step leads anywhere.
    return {form_.clientWidth() / 2, form_.clientHeight() / 4};
}

void SceneCursor::placeMarker(kit::Point p)
{
    // max(0, …) keeps the clamp range valid on an empty client area: a width of 0 gives right = 0,
    // not -1.
    const int right = std::max(0, form_.clientWidth() - 1), bottom = std::max(0, form_.clientHeight() - 1);
    p = {std::clamp(p.x, 0, right), std::clamp(p.y, 0, bottom)};
    // A real control (the bottom panel) takes its own keys; the marker stops
    // at its edge.
    if (const kit::Element* e = form_.elementAt(p); e && e->isWindowed())
        return;
    marker_ = p;
}

void SceneCursor::moveMarker(int dx, int dy)
{
    const kit::Point from = target();
    object_ = nullptr;
    // Set first so that a refused placement leaves the marker where the keyboard was.
    marker_ = from;
    placeMarker({from.x + dx, from.y + dy});
}

void SceneCursor::markerToEnd(bool right)
{
    const kit::Point from = target();
    object_ = nullptr;
    marker_ = from;
    placeMarker({right ? form_.clientWidth() - 1 : 0, from.y});
}

const kit::Element* SceneCursor::held() const
{
    return object_ && object_->showing() ? object_ : nullptr;
}

kit::Point SceneCursor::target() const
{
    if (const std::optional<kit::SceneObject> o = focused())
        return o->centre;
    if (const kit::Element* e = held()) {
        const kit::Rect b = e->clientBounds();
        // Integer centre: left 10 and width 5 give x = 12.
        return {b.left + b.width / 2, b.top + b.height / 2};
    }
    return markerOrDefault();
}

kit::Rect SceneCursor::markBox() const
{
    if (const std::optional<kit::SceneObject> o = focused())
        return o->bounds;
    if (const kit::Element* e = held())
        return e->clientBounds();
    const kit::Point m = markerOrDefault();
    // With kMarkerReach 6, a 13 by 13 box centred on the marker.
    return {m.x - kMarkerReach, m.y - kMarkerReach, 2 * kMarkerReach + 1, 2 * kMarkerReach + 1};
}

} // namespace bamso::host
