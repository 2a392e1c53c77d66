#pragma once

#include "Element.h"
#include "Picture.h"

namespace bamso::kit {

// A picture element. Without stretch or auto-size the picture is drawn at its
// natural size from the top-left corner, clipped to the box.
class Image : public Element {
public:
    Image(Form& form, std::string name, Panel* parent, Rect bounds);

    const OptionalPicture& picture() const { return picture_; }
    // Copying a picture: the element shows the same picture; an auto-sized element
    // takes its pixel size at once. Place, visibility, hint and menu stay.
    void setPicture(OptionalPicture picture);
    void copyPictureFrom(const Image& other) { setPicture(other.picture()); }

    bool stretch() const { return stretch_; }
    void setStretch(bool on);
    bool autoSize() const { return autoSize_; }
    // On: take the current picture's size now. Off: keep the current size.
    void setAutoSize(bool on);
    bool transparent() const { return transparent_; }
    void setTransparent(bool on);

    // An auto-sized element with a picture keeps the picture's size.
    void setWidth(int v) override;
    void setHeight(int v) override;

private:
    void fitToPicture();

    OptionalPicture picture_;
    bool stretch_ = false;
    bool autoSize_ = false;
    bool transparent_ = false;
};

} // namespace bamso::kit
