#include "web/TouchTarget.h"

#include "toolkit/Form.h"
#include "toolkit/SceneObjects.h"

#include <algorithm>
#include <cmath>

namespace bamso::web {

namespace {
// The popup menu a right click at the point opens, as the window routes it.
const kit::Menu* menuAt(const kit::Form& form, kit::Point p)
{
    for (const kit::Element* e = form.elementAt(p); e; e = e->parent())
        if (e->popupMenu())
            return e->popupMenu();
    return nullptr;
}

kit::Point nearestInside(const kit::Rect& r, kit::Point p)
{
    return {std::clamp(p.x, r.left, r.right() - 1), std::clamp(p.y, r.top, r.bottom() - 1)};
}
} // namespace

std::optional<kit::Point> touchTarget(const kit::Form& form, kit::Point p, int reach)
{
    if (menuAt(form, p))
        return p;
    std::optional<kit::Point> best;
    double bestDistance = reach + 0.5;
    for (const kit::SceneObject& object : kit::sceneObjects(form)) {
        const kit::Point q = nearestInside(object.bounds, p);
        const double distance = std::hypot(q.x - p.x, q.y - p.y);
        if (distance >= bestDistance)
            continue;
        bestDistance = distance;
        // Where something else lies over that point, the object's own point.
        best = form.elementAt(q) == object.element ? q : object.centre;
    }
    return best;
}

} // namespace bamso::web
