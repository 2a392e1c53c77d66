/*
 * Builds the lists that keyboard play and screen readers walk over on a form: hit-tested
 * popup-menu objects and buttons, panel pictures, and labels. Objects and buttons come from the
 * drawing order and are clipped to the client area. They are kept only if form.elementAt returns
 * that very element at some point, so the stored centre is a click that lands on it. Every list is
 * stable-sorted, so equal keys keep the order in which they were gathered.
 */
#include "SceneObjects.h"

#include "Form.h"

#include <algorithm>
#include <optional>

namespace bamso::kit {

namespace {

// Integer halves round down: a box at left 10 with width 5 gives x 12.
Point middle(const Rect& r)
{
    return {r.left + r.width / 2, r.top + r.height / 2};
}

// The middle of the visible box if a click there reaches the element;
// otherwise the first point of a coarse grid over it that does. Objects are
// small, so eight steps a side find any uncovered part worth aiming at.
std::optional<Point> reachablePoint(const Form& form, const Element& e, const Rect& visible)
{
    const Point mid = middle(visible);
    if (form.elementAt(mid) == &e)
        return mid;
    // A 40 by 20 box is probed every 5 pixels across and every 2 down; a side under 8 pixels would
    // give a step of 0, so the step is held at 1 and the loop still advances.
    const int stepX = std::max(1, visible.width / 8), stepY = std::max(1, visible.height / 8);
    for (int y = visible.top; y < visible.bottom(); y += stepY)
        for (int x = visible.left; x < visible.right(); x += stepX)
            if (form.elementAt({x, y}) == &e)
                return Point{x, y};
    // An element covered at every probe gets no point, and sceneObjects and keyboardStops leave it
    // out.
    return std::nullopt;
}

// By the middle of each box: top to bottom, and left to right on a line.
bool readingOrder(const SceneObject& a, const SceneObject& b)
{
    const Point ma = middle(a.bounds), mb = middle(b.bounds);
    if (ma.y != mb.y)
        return ma.y < mb.y;
    return ma.x < mb.x;
}

} // namespace

std::string objectName(const Element& element)
{
    if (!element.hint().empty())
        return element.hint();
    // Without a hint, the reader name comes next, and the plain name is the last resort.
    return element.readerName().empty() ? element.name() : element.readerName();
}

std::vector<SceneObject> sceneObjects(const Form& form)
{
    const Rect client{0, 0, form.clientWidth(), form.clientHeight()};
    std::vector<SceneObject> found;
    for (const Element* e : form.drawingOrder()) {
        // Only elements with a popup menu count here; keyboardStops adds the buttons separately.
        if (!e->popupMenu() || !e->showing())
            continue;
        const Rect visible = e->bounds().intersected(client);
        if (visible.empty())
            continue;
        if (auto at = reachablePoint(form, *e, visible))
            found.push_back({.element = e, .name = objectName(*e), .bounds = visible, .centre = *at, .hasMenu = true});
    }
    std::stable_sort(found.begin(), found.end(), readingOrder);
    return found;
}

std::vector<SceneObject> keyboardStops(const Form& form)
{
    // Starting from the menu objects and sorting once lets Tab order interleave them with buttons,
    // rather than listing one group after the other.
    std::vector<SceneObject> found = sceneObjects(form);
    const Rect client{0, 0, form.clientWidth(), form.clientHeight()};
    for (const Element* e : form.drawingOrder()) {
        if (e->kind() != ElementKind::Button || !e->showing())
            continue;
        const Rect visible = e->bounds().intersected(client);
        if (visible.empty())
            continue;
        if (auto at = reachablePoint(form, *e, visible))
            found.push_back({.element = e, .name = objectName(*e), .bounds = visible, .centre = *at, .hasMenu = false});
    }
    std::stable_sort(found.begin(), found.end(), readingOrder);
    return found;
}

std::vector<SceneObject> panelPictures(const Form& form)
{
    std::vector<SceneObject> found;
    for (const Element* e : form.elements()) {
        if (!e->parent() || e->kind() != ElementKind::Image || !e->showing())
            continue;
        if (!static_cast<const Image*>(e)->picture())
            continue;
        // Unlike the clickable lists, there is no clipping or hit test here: the client bounds are
        // taken as they are, and the centre is just their middle.
        const Rect box = e->clientBounds();
        found.push_back({.element = e, .name = objectName(*e), .bounds = box, .centre = middle(box), .hasMenu = false});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const SceneObject& a, const SceneObject& b) { return a.bounds.left < b.bounds.left; });
    return found;
}

std::vector<SceneText> sceneTexts(const Form& form)
{
    std::vector<SceneText> found;
    for (const Element* e : form.elements()) {
        if (e->kind() != ElementKind::Label || !e->showing())
            continue;
        const auto& label = static_cast<const Label&>(*e);
        // Labels whose text() is empty are skipped; what gets stored is spokenText().
        if (label.text().empty())
            continue;
        found.push_back({.element = e, .text = label.spokenText(), .bounds = e->clientBounds()});
    }
    std::stable_sort(found.begin(), found.end(), [](const SceneText& a, const SceneText& b) {
        const Point ma = middle(a.bounds), mb = middle(b.bounds);
        return ma.y != mb.y ? ma.y < mb.y : ma.x < mb.x;
    });
    return found;
}

} // namespace bamso::kit
