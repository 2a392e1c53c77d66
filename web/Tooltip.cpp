#include "web/Tooltip.h"

#include <algorithm>

namespace bamso::web {

namespace {
// As long as the desktop waits before it shows a tooltip.
constexpr int kDelay = 700;
// Below the pointer's arrow, as the desktop shows it.
constexpr int kBelow = 20;
} // namespace

kit::Point tooltipPlace(kit::Point at, int width, int height, const kit::Rect& area)
{
    kit::Point place{at.x, at.y + kBelow};
    // Shifted left to end at the area's right edge, and over the pointer
    // where there is no room below it: the whole text stays in view.
    place.x = std::max(area.left, std::min(place.x, area.right() - width));
    if (place.y + height > area.bottom())
        place.y = std::max(area.top, at.y - height - 2);
    return place;
}

Tooltip::Tooltip(val parent, EventLoop& loop) : parent_(parent), node_(createElement("div", "tooltip")), loop_(loop)
{
    node_.set("id", std::string("tooltip"));
    setAttribute(node_, "role", "tooltip");
    setStyle(node_, "display", "none");
    parent.call<void>("append", node_);
}

void Tooltip::hint(const std::string& text, kit::Point at)
{
    if (text == text_)
        return;
    hide();
    text_ = text;
    if (text.empty())
        return;
    pending_ = loop_.after(kDelay, [this, at] {
        pending_ = 0;
        node_.set("textContent", text_);
        setStyle(node_, "display", "block");
        const kit::Rect area{0, 0, parent_["clientWidth"].as<int>(), parent_["clientHeight"].as<int>()};
        const kit::Point place =
            tooltipPlace(at, node_["offsetWidth"].as<int>(), node_["offsetHeight"].as<int>(), area);
        setStyle(node_, "left", std::to_string(place.x) + "px");
        setStyle(node_, "top", std::to_string(place.y) + "px");
    });
}

void Tooltip::hide()
{
    if (pending_)
        loop_.cancel(pending_);
    pending_ = 0;
    text_.clear();
    setStyle(node_, "display", "none");
}

} // namespace bamso::web
