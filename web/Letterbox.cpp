#include "web/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace bamso::web {

Fit fitViewport(int viewportWidth, int viewportHeight)
{
    const int vw = std::max(1, viewportWidth), vh = std::max(1, viewportHeight);
    Fit f;
    f.scale = std::min({1.0, static_cast<double>(vw) / kSmallestWidth, static_cast<double>(vh) / kSmallestHeight});
    // As much of the viewport as the scale leaves, but never taller than wide.
    f.width = std::max(kSmallestWidth, static_cast<int>(std::floor(vw / f.scale + 1e-9)));
    f.height = std::max(kSmallestHeight, static_cast<int>(std::floor(vh / f.scale + 1e-9)));
    f.height = std::min(f.height, std::max(kSmallestHeight, f.width));
    f.left = std::max(0.0, (vw - f.width * f.scale) / 2);
    f.top = std::max(0.0, (vh - f.height * f.scale) / 2);
    return f;
}

} // namespace bamso::web
