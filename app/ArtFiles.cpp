/*
 * Maps a picture's source name to its SVG file name, first through a fixed table and then, for
 * ImageBamso followed by a number from 0 to 12, by building bamso<n>.svg. allArtFiles lists the
 * table's files in order followed by the thirteen hero files, 37 names in all.
 */
#include "app/ArtFiles.h"

#include <array>
#include <charconv>

namespace bamso {

namespace {
struct Art {
    std::string_view source;
    const char* file;
};

// The table is searched before the hero rule, so a name listed here takes precedence.
constexpr std::array kArt{
    Art{"ImagePark", "park.svg"},         Art{"ImageSchool", "school.svg"},
    Art{"ImageFarm", "farm.svg"},         Art{"ImageTown", "town.svg"},
    Art{"ImageKomorka", "komorka.svg"},   Art{"ImageKorytarz", "korytarz.svg"},
    Art{"ImagePiwnica", "piwnica.svg"},   Art{"ImageKuchnia", "kuchnia.svg"},
    Art{"ImageList", "list.svg"},         Art{"ImageDoor", "door.svg"},
    Art{"ImageKeyhole", "keyhole.svg"},   Art{"ImageKey", "key.svg"},
    Art{"ImageScroll", "scroll.svg"},     Art{"ImageSer", "ser.svg"},
    Art{"ImageDrabina", "drabina.svg"},   Art{"ImageCandle", "candle.svg"},
    Art{"ImageHoney", "honey.svg"},       Art{"ImageMouse1", "mouse1.svg"},
    Art{"ImageMouse2", "mouse2.svg"},     Art{"ImageSource", "about-strip.svg"},
    Art{"AboutHelpGlyph", "about-help.svg"}, Art{"AboutSunGlyph", "about-sun.svg"},
    Art{"OkGlyph", "ok-glyph.svg"},       Art{"Image1", "billboard.svg"},
};

// The hero's thirteen pictures: ImageBamso0 to ImageBamso12.
constexpr std::string_view kHeroPrefix = "ImageBamso";
constexpr int kHeroPictures = 13;

// Builds the name from the number alone; both callers keep n within 0 to 12.
std::string heroFile(int n)
{
    return "bamso" + std::to_string(n) + ".svg";
}
} // namespace

std::string artFileFor(std::string_view source)
{
    for (const Art& a : kArt)
        if (a.source == source)
            return a.file;
    // The digits must fill the rest of the name: ImageBamso07 gives bamso7.svg, while
    // ImageBamso13, ImageBamso-1 and ImageBamso1x give an empty string.
    if (source.starts_with(kHeroPrefix) && source.size() > kHeroPrefix.size()) {
        const std::string_view digits = source.substr(kHeroPrefix.size());
        int n = -1;
        const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (err == std::errc{} && end == digits.data() + digits.size() && n >= 0 && n < kHeroPictures)
            return heroFile(n);
    }
    // Unknown names, bare ImageBamso among them, give an empty string.
    return {};
}

std::vector<std::string> allArtFiles()
{
    std::vector<std::string> files;
    for (const Art& a : kArt)
        files.emplace_back(a.file);
    for (int n = 0; n < kHeroPictures; ++n)
        files.push_back(heroFile(n));
    return files;
}

} // namespace bamso
