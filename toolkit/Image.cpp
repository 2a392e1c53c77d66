/*
 * Property setters for a picture element. Each returns early when the value is unchanged, and
 * otherwise makes its change inside Element::change so the form hears of it, with auto-size
 * resizing the box to the picture's pixel size.
 */
#include "Image.h"

namespace bamso::kit {

Image::Image(Form& form, std::string name, Panel* parent, Rect bounds)
    : Element(form, std::move(name), ElementKind::Image, parent, bounds)
{
}

void Image::setPicture(OptionalPicture picture)
{
    if (picture == picture_)
        return;
    change([&] {
        picture_ = std::move(picture);
        fitToPicture();
    });
}

void Image::setStretch(bool on)
{
    if (stretch_ != on)
        change([&] { stretch_ = on; });
}

void Image::setAutoSize(bool on)
{
    if (autoSize_ == on)
        return;
    change([&] {
        autoSize_ = on;
        fitToPicture();
    });
}

void Image::setTransparent(bool on)
{
    if (transparent_ != on)
        change([&] { transparent_ = on; });
}

void Image::setWidth(int v)
{
    // Width requests are dropped only while auto-size is on and a picture is set; without a
    // picture they apply.
    if (!(autoSize_ && picture_))
        Element::setWidth(v);
}

void Image::setHeight(int v)
{
    if (!(autoSize_ && picture_))
        Element::setHeight(v);
}

void Image::fitToPicture()
{
    // Only the size changes; left and top stay where they were.
    if (autoSize_ && picture_)
        setBounds({left(), top(), picture_->width, picture_->height});
}

} // namespace bamso::kit
