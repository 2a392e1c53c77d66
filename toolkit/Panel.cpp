/*
 * Constructs panels and keeps a bottom-aligned one across the foot of its container.
 */
#include "Panel.h"

namespace bamso::kit {

Panel::Panel(Form& form, std::string name, Panel* parent, Rect bounds)
    : Element(form, std::move(name), ElementKind::Panel, parent, bounds)
{
}

void Panel::realign(int containerWidth, int containerHeight)
{
    // For a 300 by 200 container and a 40-high panel the bounds become {0, 160, 300, 40}.
    if (align_ == Align::Bottom)
        setBounds({0, containerHeight - height(), containerWidth, height()});
}

} // namespace bamso::kit
