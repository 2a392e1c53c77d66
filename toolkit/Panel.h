#pragma once

#include "Element.h"
#include "Shape.h"

#include <vector>

namespace bamso::kit {

enum class Align { None, Bottom };
enum class Bevel { None, Raised, Lowered };

// A container. Its children's places are relative to its client area, and it
// and everything on it cover the graphic elements of its own container.
class Panel : public Element {
public:
    Panel(Form& form, std::string name, Panel* parent, Rect bounds);

    const std::vector<Element*>& children() const { return children_; }
    void adopt(Element& child) { children_.push_back(&child); }

    Align align() const { return align_; }
    void setAlign(Align a) { align_ = a; }
    Bevel outerBevel() const { return outer_; }
    Bevel innerBevel() const { return inner_; }
    void setBevels(Bevel outer, Bevel inner, int borderWidth = 0)
    {
        outer_ = outer;
        inner_ = inner;
        borderWidth_ = borderWidth;
    }
    int borderWidth() const { return borderWidth_; }
    Colour colour() const { return colour_; }
    void setColour(Colour c) { colour_ = c; }

    bool isWindowed() const override { return true; }

    // Alignment keeps the panel at the bottom of its container at full width;
    // only its height is its own.
    void realign(int containerWidth, int containerHeight);

private:
    std::vector<Element*> children_;
    Align align_ = Align::None;
    Bevel outer_ = Bevel::Raised;
    Bevel inner_ = Bevel::None;
    int borderWidth_ = 0;
    Colour colour_ = colours::buttonFace;
};

} // namespace bamso::kit
