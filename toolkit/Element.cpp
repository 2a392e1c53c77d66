/*
 * Each element setter skips equal values and wraps real changes so that the form repaints the area
 * covered before and after. Boxes are summed up the parent chain into form client coordinates.
 */
#include "Element.h"

#include "Form.h"
#include "Panel.h"

namespace bamso::kit {

Element::Element(Form& form, std::string name, ElementKind kind, Panel* parent, Rect bounds)
    : form_(form), name_(std::move(name)), kind_(kind), parent_(parent), bounds_(bounds)
{
}

void Element::setVisible(bool on)
{
    if (visible_ == on)
        return;
    change([&] { visible_ = on; });
}

bool Element::showing() const
{
    for (const Element* e = this; e; e = e->parent_)
        if (!e->visible_)
            return false;
    return true;
}

std::string Element::effectiveHint() const
{
    // The nearest element with any hint decides: one whose hint is switched off yields empty text,
    // even if a parent further up would show its own.
    for (const Element* e = this; e; e = e->parent_)
        if (!e->hint_.empty())
            return e->showHint_ ? e->hint_ : std::string{};
    return {};
}

void Element::click()
{
    if (takesFocus())
        form_.setFocus(this);
    if (onClick)
        form_.app().dispatch(onClick);
}

Rect Element::clientBounds() const
{
    Rect r = bounds_;
    for (const Element* p = parent_; p; p = p->parent_)
        r = r.translated(p->left(), p->top());
    return r;
}

void Element::setBounds(Rect r)
{
    if (r == bounds_)
        return;
    change([&] { bounds_ = r; });
}

Rect Element::paintedArea() const
{
    if (!showing())
        return {};
    Rect r = clientBounds();
    // Clipped to the parents' boxes, as the host draws it.
    for (const Element* p = parent_; p; p = p->parent_)
        r = r.intersected(p->clientBounds());
    return r;
}

void Element::afterChange(const Rect& before)
{
    form_.invalidate(before);
    form_.invalidate(paintedArea());
    // Only windowed or parented elements are reported to the observer; a top-level graphic element
    // needs just the repaint.
    if (isWindowed() || parent_)
        form_.elementChanged(*this);
}

} // namespace bamso::kit
