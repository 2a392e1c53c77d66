#pragma once

#include <optional>
#include <string>

namespace bamso::kit {

// How a picture draws: a bitmap is opaque (or keyed by its bottom-left pixel in a
// transparent element); a metafile draws only its own strokes, never a background.
enum class PictureRole { Bitmap, Metafile };

// One cell of a strip whose `count` equal cells are stacked top to bottom,
// copied to the top of a bitmap of the strip's own size (the rest is blank):
// how the About animation shows its frames.
struct StripCell {
    int index = 0;
    int count = 1;

    friend bool operator==(const StripCell&, const StripCell&) = default;
};

// A picture is known by where it comes from, so a copy of a copy still names its
// source ("ImagePark", "ImageBamso12"). The host turns the source into pixels;
// the rules only need the role and the pixel size.
struct Picture {
    std::string source;
    PictureRole role = PictureRole::Bitmap;
    int width = 0;
    int height = 0;
    // Set when the picture shows one cell of its source's strip.
    std::optional<StripCell> cell = std::nullopt;

    friend bool operator==(const Picture&, const Picture&) = default;
};

using OptionalPicture = std::optional<Picture>;

} // namespace bamso::kit
