#include "web/PageFit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace bamso::web {

namespace {
// A fingertip's target, in CSS pixels, and the menu bar's own height.
constexpr double kFingerTarget = 40;
constexpr int kMenuBarHeight = 19;

std::string px(double v)
{
    return std::to_string(v) + "px";
}
} // namespace

PageFit::PageFit(val area) : area_(std::move(area))
{
    setStyle(area_, "transform-origin", "0 0");
    update();
}

bool PageFit::update()
{
    val root = document()["documentElement"];
    const Fit fit = fitViewport(root["clientWidth"].as<int>(), root["clientHeight"].as<int>());
    if (fit == fit_ && !area_["style"]["width"].as<std::string>().empty())
        return false;
    fit_ = fit;
    setStyle(area_, "width", px(fit.width));
    setStyle(area_, "height", px(fit.height));
    // A viewport of the smallest size or more is the area itself, as it always was.
    const bool whole = fit.scale == 1.0 && fit.left == 0 && fit.top == 0;
    setStyle(area_, "transform",
             whole ? "none"
                   : "translate(" + px(fit.left) + ", " + px(fit.top) + ") scale(" + std::to_string(fit.scale) + ")");
    // For the style sheet: sizes meant in CSS pixels, in the area's pixels.
    setStyle(root, "--fit-scale", std::to_string(fit.scale));
    setStyle(root, "--menubar-growth", px(menuBarGrowth()));
    setStyle(root, "--finger", px(std::ceil(kFingerTarget / fit.scale)));
    return true;
}

kit::Point PageFit::toArea(double clientX, double clientY) const
{
    return {static_cast<int>(std::floor((clientX - fit_.left) / fit_.scale)),
            static_cast<int>(std::floor((clientY - fit_.top) / fit_.scale))};
}

kit::Point PageFit::eventPoint(const val& event) const
{
    return toArea(event["clientX"].as<double>(), event["clientY"].as<double>());
}

bool PageFit::coarsePointer()
{
    return val::global("window").call<val>("matchMedia", std::string("(pointer: coarse)"))["matches"].as<bool>();
}

int PageFit::menuBarGrowth() const
{
    if (!coarsePointer())
        return 0;
    return std::max(0, static_cast<int>(std::ceil(kFingerTarget / fit_.scale)) - kMenuBarHeight);
}

} // namespace bamso::web
