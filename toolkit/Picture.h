#pragma once

#include <optional>
#include <string>

namespace kit {

// How a picture draws: a bitmap is opaque (or keyed by its bottom-left pixel in a
// transparent element); a metafile draws only its own strokes, never a background.
enum class PictureRole { Bitmap, Metafile };

// A picture is known by where it comes from, so a copy of a copy still names its
// source ("ImagePark", "ImageBamso12", "ImageSource#7"). The host turns the source
// into pixels; the rules only need the role and the pixel size.
struct Picture {
    std::string source;
    PictureRole role = PictureRole::Bitmap;
    int width = 0;
    int height = 0;

    friend bool operator==(const Picture&, const Picture&) = default;
};

using OptionalPicture = std::optional<Picture>;

} // namespace kit
