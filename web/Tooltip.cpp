#include "web/Tooltip.h"

namespace bamso::web {

namespace {
// As long as the desktop waits before it shows a tooltip.
constexpr int kDelay = 700;
} // namespace

Tooltip::Tooltip(val parent, EventLoop& loop) : node_(createElement("div", "tooltip")), loop_(loop)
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
        setStyle(node_, "left", std::to_string(at.x) + "px");
        setStyle(node_, "top", std::to_string(at.y + 20) + "px");
        setStyle(node_, "display", "block");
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
