/*
 * Paints toolkit elements onto a canvas 2D context. Shapes, text and bevels are drawn in logical
 * pixels under a transform scaled by the device ratio; pictures come from the PictureCache already
 * rendered at device size and are drawn under an identity transform at rounded device positions.
 * paintPanel clips to the panel, draws its face and bevels, then its graphic children through
 * paint. The painting methods save and restore the context around their changes, so transform,
 * clip and styles do not reach the next element.
 */
#include "web/CanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace bamso::web {

namespace {
int device(double v, double ratio)
{
    // Rounds a logical coordinate to the nearest device pixel: 13 at ratio 1.5 is 19.5, which
    // rounds to 20.
    return static_cast<int>(std::lround(v * ratio));
}

void scaled(val& context, double ratio)
{
    // Maps logical pixels to device pixels, replacing whatever transform was set; unscaled resets
    // it to identity for pictures already at device size.
    context.call<void>("setTransform", ratio, 0, 0, ratio, 0, 0);
}

void unscaled(val& context)
{
    context.call<void>("setTransform", 1, 0, 0, 1, 0, 0);
}

void fillRect(val& context, const std::string& colour, double x, double y, double w, double h)
{
    context.set("fillStyle", colour);
    context.call<void>("fillRect", x, y, w, h);
}

// A one-pixel raised or lowered edge along the inside of the box.
void bevel(val& context, const kit::Rect& r, kit::Bevel kind)
{
    if (kind == kit::Bevel::None || r.empty())
        return;
    // Raised puts the light edge on top and left and the dark one on bottom and right; lowered
    // swaps them.
    std::string light = "#ffffff", dark = "#808080";
    if (kind == kit::Bevel::Lowered)
        std::swap(light, dark);
    fillRect(context, light, r.left, r.top, r.width, 1);
    fillRect(context, light, r.left, r.top, 1, r.height);
    fillRect(context, dark, r.left, r.bottom() - 1, r.width, 1);
    fillRect(context, dark, r.right() - 1, r.top, 1, r.height);
}

// Black 45-degree lines rising from left to right, eight pixels apart, laid
// on the window so that neighbouring boxes continue one pattern.
void hatch(val& context, const kit::Rect& box, const std::string& colour)
{
    context.call<void>("save");
    context.call<void>("beginPath");
    context.call<void>("rect", box.left, box.top, box.width, box.height);
    context.call<void>("clip");
    context.call<void>("beginPath");
    context.set("strokeStyle", colour);
    context.set("lineWidth", 1);
    // The first line starts on a multiple of 8 at or before the box's top-left corner, so lines
    // fall on the same diagonals in every box: left 10 and top 5 give 15 / 8 = 1, so first is 0.
    const int first = ((box.left + box.top) / 8 - 1) * 8;
    // Lines run until x + y passes the bottom-right corner; each is clipped to the box, and the
    // half-pixel shift on x centres the one-pixel stroke on a pixel column.
    for (int s = first; s <= box.right() + box.bottom() + 8; s += 8) {
        // The line x + y = s.
        context.call<void>("moveTo", s - box.top + 0.5, box.top + 0.0);
        context.call<void>("lineTo", s - box.bottom() + 0.5, box.bottom() + 0.0);
    }
    context.call<void>("stroke");
    context.call<void>("restore");
}
} // namespace

std::string cssFont(const kit::Font& font)
{
    return std::to_string(font.pixelSize) + "px \"" + font.family +
           "\", \"Microsoft Sans Serif\", \"Liberation Sans\", Arial, Arimo, \"Nimbus Sans\", FreeSans, "
           "\"DejaVu Sans\", sans-serif";
}

std::string cssColour(kit::Colour c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

bool CanvasPainter::requestFor(const kit::Image& image, double ratio, PictureRequest& r)
{
    const kit::OptionalPicture& picture = image.picture();
    if (!picture || image.width() <= 0 || image.height() <= 0)
        return false;
    // By default the whole picture is stretched to the element's size at the given ratio.
    r = {*picture, {0, 0, picture->width, picture->height}, image.width(), image.height(), ratio,
         image.transparent()};
    if (!image.stretch()) {
        // Natural size from the top-left corner, clipped to the box.
        r.part = {0, 0, std::min(picture->width, image.width()), std::min(picture->height, image.height())};
        // Example: a 40x30 picture in a 32x64 box takes part {0, 0, 32, 30} and is drawn 32x30.
        r.width = r.part.width;
        r.height = r.part.height;
    }
    return !r.part.empty();
}

void CanvasPainter::paint(val& context, const kit::Element& e, kit::Point origin, double ratio) const
{
    switch (e.kind()) {
    case kit::ElementKind::Image:
        paintImage(context, static_cast<const kit::Image&>(e), origin, ratio);
        break;
    case kit::ElementKind::Shape:
        paintShape(context, static_cast<const kit::Shape&>(e), origin, ratio);
        break;
    case kit::ElementKind::Label:
        paintLabel(context, static_cast<const kit::Label&>(e), origin, ratio);
        break;
    case kit::ElementKind::Button:
        // A windowed button is a DOM button over the canvas; only other buttons are painted here.
        if (!e.isWindowed())
            paintSpeedButton(context, static_cast<const kit::Button&>(e), origin, ratio);
        break;
    case kit::ElementKind::Panel:
    case kit::ElementKind::Memo:
        break;
    }
}

void CanvasPainter::paintPanel(val& context, const kit::Panel& panel, double ratio) const
{
    const kit::Rect box = panel.clientBounds();
    context.call<void>("save");
    scaled(context, ratio);
    context.call<void>("beginPath");
    context.call<void>("rect", box.left, box.top, box.width, box.height);
    context.call<void>("clip");
    fillRect(context, cssColour(panel.colour()), box.left, box.top, box.width, box.height);
    bevel(context, box, panel.outerBevel());
    // The inner bevel sits inside the outer bevel's one pixel and the border: with an outer bevel
    // and a border of 2 it is inset 3 on each side.
    const int inset = (panel.outerBevel() == kit::Bevel::None ? 0 : 1) + panel.borderWidth();
    bevel(context, {box.left + inset, box.top + inset, box.width - 2 * inset, box.height - 2 * inset},
          panel.innerBevel());
    // Children are positioned from the panel's corner: paint adds this origin to their bounds.
    const kit::Point origin{box.left, box.top};
    for (const kit::Element* e : panel.form().graphicChildren(panel))
        if (e->visible())
            paint(context, *e, origin, ratio);
    context.call<void>("restore");
}

void CanvasPainter::paintImage(val& context, const kit::Image& image, kit::Point origin, double ratio) const
{
    PictureRequest request;
    if (!requestFor(image, ratio, request))
        return;
    val canvas = pictures_.canvasFor(request);
    if (canvas.isUndefined())
        return;
    // Device pixels one to one: the picture was drawn at this very size.
    context.call<void>("save");
    unscaled(context);
    context.call<void>("drawImage", canvas, device(origin.x + image.left(), ratio),
                       device(origin.y + image.top(), ratio));
    context.call<void>("restore");
}

void CanvasPainter::paintShape(val& context, const kit::Shape& shape, kit::Point origin, double ratio) const
{
    const kit::Rect box = shape.bounds().translated(origin.x, origin.y);
    if (box.empty())
        return;
    context.call<void>("save");
    scaled(context, ratio);
    context.set("strokeStyle", std::string("#000000"));
    context.set("lineWidth", 1);
    if (shape.type() == kit::ShapeType::Circle) {
        context.call<void>("beginPath");
        // Radii are half a pixel short of the box so the one-pixel outline stays inside it, and
        // never below zero for a box one pixel wide.
        context.call<void>("ellipse", box.left + box.width / 2.0, box.top + box.height / 2.0,
                           std::max(0.0, box.width / 2.0 - 0.5), std::max(0.0, box.height / 2.0 - 0.5), 0, 0,
                           2 * M_PI);
        context.set("fillStyle", cssColour(shape.fillColour()));
        context.call<void>("fill");
        context.call<void>("stroke");
    } else {
        // A rising hatch strokes lines in the fill colour and leaves the background showing
        // between them; any other fill paints the whole box.
        if (shape.fill() == kit::FillStyle::RisingHatch)
            hatch(context, box, cssColour(shape.fillColour()));
        else
            fillRect(context, cssColour(shape.fillColour()), box.left, box.top, box.width, box.height);
        // The outline runs along the inside of the box.
        context.call<void>("strokeRect", box.left + 0.5, box.top + 0.5, box.width - 1, box.height - 1);
    }
    context.call<void>("restore");
}

void CanvasPainter::paintLabel(val& context, const kit::Label& label, kit::Point origin, double ratio) const
{
    if (label.text().empty())
        return;
    const kit::Rect box = label.bounds().translated(origin.x, origin.y);
    context.call<void>("save");
    scaled(context, ratio);
    context.set("font", cssFont(label.font()));
    context.set("fillStyle", cssColour(label.font().colour));
    context.set("textBaseline", std::string("top"));
    std::vector<std::string> lines;
    // Wrapping labels are clipped to their box; a one-line label is not.
    if (label.wordWrap()) {
        context.call<void>("beginPath");
        context.call<void>("rect", box.left, box.top, box.width, box.height);
        context.call<void>("clip");
        std::string line, word;
        auto fits = [&](const std::string& text) {
            return context.call<val>("measureText", text)["width"].as<double>() <= box.width;
        };
        const std::string& text = label.text();
        // The loop runs one step past the end so the last word is placed like any word ended by a
        // space.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != ' ') {
                word += text[i];
                continue;
            }
            const std::string joined = line.empty() ? word : line + ' ' + word;
            // A word starts a new line only when the current line has something and the joined
            // text would be wider than the box; a single word wider than the box stays on its own
            // line and is clipped.
            if (!line.empty() && !fits(joined)) {
                lines.push_back(line);
                line = word;
            } else {
                line = joined;
            }
            word.clear();
        }
        if (!line.empty())
            lines.push_back(line);
    } else {
        // A one-line label is as wide as its text and never loses a letter.
        lines.push_back(label.text());
    }
    // Lines are two pixels further apart than the font's pixel size: 13-pixel text sits 15 pixels
    // apart.
    const int lineHeight = label.font().pixelSize + 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double y = box.top + static_cast<double>(i) * lineHeight;
        context.call<void>("fillText", lines[i], box.left, y);
        if (label.font().underline) {
            const double w = context.call<val>("measureText", lines[i])["width"].as<double>();
            // The underline is one pixel high, the font's pixel size below the line's top, as wide
            // as the measured text.
            fillRect(context, cssColour(label.font().colour), box.left, y + label.font().pixelSize, w, 1);
        }
    }
    context.call<void>("restore");
}

void CanvasPainter::paintSpeedButton(val& context, const kit::Button& button, kit::Point origin, double ratio) const
{
    const kit::Rect box = button.bounds().translated(origin.x, origin.y);
    context.call<void>("save");
    scaled(context, ratio);
    bevel(context, box, kit::Bevel::Raised);
    context.call<void>("restore");
    const kit::OptionalPicture& glyph = button.glyph();
    if (!glyph)
        return;
    // A glyph twice as wide as high holds the normal and the disabled look.
    const bool pair = glyph->width == 2 * glyph->height;
    // Example: a 32x16 glyph is a pair; a disabled button takes part {16, 0, 16, 16}, an enabled
    // one {0, 0, 16, 16}.
    const int w = pair ? glyph->height : glyph->width;
    const kit::Rect part{pair && !button.enabled() ? w : 0, 0, w, glyph->height};
    val canvas = pictures_.canvasFor({*glyph, part, part.width, part.height, ratio, true});
    if (canvas.isUndefined())
        return;
    context.call<void>("save");
    unscaled(context);
    // The glyph is centred in the box in whole logical pixels, then rounded to device pixels.
    context.call<void>("drawImage", canvas, device(box.left + (box.width - w) / 2, ratio),
                       device(box.top + (box.height - glyph->height) / 2, ratio));
    context.call<void>("restore");
}

} // namespace bamso::web
