#include "host/AssetFiles.h"

#include <array>
#include <charconv>

namespace bamso::host {

namespace {
struct Asset {
    std::string_view source;
    const char* file;
};

constexpr std::array kAssets{
    Asset{"ImagePark", "park.svg"},         Asset{"ImageSchool", "school.svg"},
    Asset{"ImageFarm", "farm.svg"},         Asset{"ImageTown", "town.svg"},
    Asset{"ImageKomorka", "komorka.svg"},   Asset{"ImageKorytarz", "korytarz.svg"},
    Asset{"ImagePiwnica", "piwnica.svg"},   Asset{"ImageKuchnia", "kuchnia.svg"},
    Asset{"ImageList", "list.svg"},         Asset{"ImageDoor", "door.svg"},
    Asset{"ImageKeyhole", "keyhole.svg"},   Asset{"ImageKey", "key.svg"},
    Asset{"ImageScroll", "scroll.svg"},     Asset{"ImageSer", "ser.svg"},
    Asset{"ImageDrabina", "drabina.svg"},   Asset{"ImageCandle", "candle.svg"},
    Asset{"ImageHoney", "honey.svg"},       Asset{"ImageMouse1", "mouse1.svg"},
    Asset{"ImageMouse2", "mouse2.svg"},     Asset{"ImageSource", "about-strip.svg"},
    Asset{"AboutHelpGlyph", "about-help.svg"}, Asset{"AboutSunGlyph", "about-sun.svg"},
    Asset{"OkGlyph", "ok-glyph.svg"},       Asset{"Image1", "billboard.svg"},
};

constexpr std::string_view kHeroPrefix = "ImageBamso";
constexpr int kHeroPictures = 13;
} // namespace

QString assetFileFor(std::string_view source)
{
    for (const Asset& a : kAssets)
        if (a.source == source)
            return QString::fromLatin1(a.file);
    // The hero's thirteen pictures: ImageBamso0 to ImageBamso12.
    if (source.starts_with(kHeroPrefix) && source.size() > kHeroPrefix.size()) {
        const std::string_view digits = source.substr(kHeroPrefix.size());
        int n = -1;
        const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (err == std::errc{} && end == digits.data() + digits.size() && n >= 0 && n < kHeroPictures)
            return QStringLiteral("bamso%1.svg").arg(n);
    }
    return {};
}

} // namespace bamso::host
