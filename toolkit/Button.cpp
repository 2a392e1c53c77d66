/*
 * Keeps a button's caption and enabled flag, changing each only through the element's repaint
 * path, and turns a press into focus plus the click handler.
 */
#include "Button.h"

#include "Form.h"

namespace bamso::kit {

Button::Button(Form& form, std::string name, Panel* parent, Rect bounds, ButtonStyle style, std::string caption)
    : Element(form, std::move(name), ElementKind::Button, parent, bounds), style_(style), caption_(std::move(caption))
{
}

void Button::setCaption(std::string caption)
{
    if (caption != caption_)
        change([&] { caption_ = std::move(caption); });
}

void Button::setEnabled(bool on)
{
    if (enabled_ != on)
        change([&] { enabled_ = on; });
}

void Button::press()
{
    // A disabled button, or one on a hidden parent, swallows the press, whether it comes from a
    // click or a key.
    if (!enabled_ || !showing())
        return;
    if (takesFocus())
        form().setFocus(this);
    if (onClick)
        form().app().dispatch(onClick);
}

} // namespace bamso::kit
