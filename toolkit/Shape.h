/*
 * A drawn rectangle or circle element that stores its shape, fill style and fill colour for
 * whatever paints it, along with a plain RGB colour type and a few named colours.
 */
#pragma once

#include "Element.h"

#include <cstdint>

namespace bamso::kit {

enum class ShapeType { Rectangle, Circle };
// Solid fill, or black 45-degree hatch lines rising from left to right over the
// container's background.
enum class FillStyle { Solid, RisingHatch };

// Eight bits per channel; the defaulted == compares all three channels.
struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

namespace colours {
inline constexpr Colour black{0, 0, 0};
inline constexpr Colour red{255, 0, 0};
inline constexpr Colour blue{0, 0, 255};
inline constexpr Colour aqua{0, 255, 255};
inline constexpr Colour silver{192, 192, 192};
inline constexpr Colour white{255, 255, 255};
inline constexpr Colour buttonFace{212, 208, 200};
inline constexpr Colour menu{212, 208, 200};
} // namespace colours

class Shape : public Element {
public:
    // Passes ElementKind::Shape up to Element, so code that switches on kind() can tell shapes
    // apart.
    Shape(Form& form, std::string name, Panel* parent, Rect bounds, ShapeType type, FillStyle fill,
          Colour fillColour)
        : Element(form, std::move(name), ElementKind::Shape, parent, bounds), type_(type), fill_(fill),
          fillColour_(fillColour)
    {
    }
    ShapeType type() const { return type_; }
    FillStyle fill() const { return fill_; }
    Colour fillColour() const { return fillColour_; }

private:
    ShapeType type_;
    FillStyle fill_;
    Colour fillColour_;
};

} // namespace bamso::kit
