#pragma once

// Draws the graphic elements of a window (pictures, shapes, labels and speed
// buttons) and the panels beneath their controls onto a 2D canvas of device
// pixels, the way the game's toolkit drew them.

#include "toolkit/Form.h"
#include "web/PictureCache.h"

#include <string>

namespace bamso::web {

// The font stack standing in for the old "MS Sans Serif".
std::string cssFont(const kit::Font& font);
std::string cssColour(kit::Colour colour);

class CanvasPainter {
public:
    explicit CanvasPainter(PictureCache& pictures) : pictures_(pictures) {}

    // Draws the element in its box; `origin` is its container's place in the
    // window's client area. Hidden elements are the caller's to skip.
    void paint(val& context, const kit::Element& e, kit::Point origin, double ratio) const;
    // The panel's face, bevels and the graphic elements on it.
    void paintPanel(val& context, const kit::Panel& panel, double ratio) const;

    // What a picture element asks of the cache; false when it has no picture.
    static bool requestFor(const kit::Image& image, double ratio, PictureRequest& request);

private:
    void paintImage(val& context, const kit::Image& image, kit::Point origin, double ratio) const;
    void paintShape(val& context, const kit::Shape& shape, kit::Point origin, double ratio) const;
    void paintLabel(val& context, const kit::Label& label, kit::Point origin, double ratio) const;
    void paintSpeedButton(val& context, const kit::Button& button, kit::Point origin, double ratio) const;

    PictureCache& pictures_;
};

} // namespace bamso::web
