#include "web/PictureCache.h"

#include "app/ArtFiles.h"

#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace bamso::web {

namespace {
int devicePixels(int size, double ratio)
{
    return std::max(1, static_cast<int>(std::lround(size * ratio)));
}

std::string keyOf(const PictureRequest& r)
{
    return r.picture.source + '|' + (r.picture.role == kit::PictureRole::Bitmap ? 'b' : 'm') + '|' +
           std::to_string(r.picture.width) + 'x' + std::to_string(r.picture.height) + '|' +
           std::to_string(r.part.left) + ',' + std::to_string(r.part.top) + ',' + std::to_string(r.part.width) +
           ',' + std::to_string(r.part.height) + '|' + std::to_string(r.width) + 'x' + std::to_string(r.height) +
           '@' + std::to_string(r.ratio) + (r.transparent ? "|keyed" : "") +
           (r.picture.cell ? '#' + std::to_string(r.picture.cell->index) : std::string());
}

// How much of a pixel on the rim of the keyed area is the transparent colour
// blended in by smoothing: the least opacity that explains the pixel as some
// colour laid over the key. Writes the pixel unmixed.
void unmixKey(std::uint8_t* pixel, const std::uint8_t* key)
{
    double alpha = 0;
    for (int c = 0; c < 3; ++c) {
        if (pixel[c] > key[c])
            alpha = std::max(alpha, double(pixel[c] - key[c]) / (255 - key[c]));
        else if (pixel[c] < key[c])
            alpha = std::max(alpha, double(key[c] - pixel[c]) / key[c]);
    }
    if (alpha <= 0) {
        std::fill(pixel, pixel + 4, 0);
        return;
    }
    for (int c = 0; c < 3; ++c)
        pixel[c] = static_cast<std::uint8_t>(std::clamp(std::lround((pixel[c] - key[c]) / alpha + key[c]), 0L, 255L));
    pixel[3] = static_cast<std::uint8_t>(std::lround(alpha * pixel[3]));
}

// Bitmaps of the game know one transparent colour: the bottom-left pixel's.
// The artwork is smoothed where it meets that colour, so the one-pixel rim
// around the keyed area is freed of it too, or it would show as a fringe.
void keyOutBottomLeft(val& context, int w, int h)
{
    val data = context.call<val>("getImageData", 0, 0, w, h);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    val(emscripten::typed_memory_view(px.size(), px.data())).call<void>("set", data["data"]);
    const std::size_t bl = static_cast<std::size_t>(h - 1) * w * 4;
    const std::uint8_t key[4] = {px[bl], px[bl + 1], px[bl + 2], px[bl + 3]};
    std::vector<bool> keyed(static_cast<std::size_t>(w) * h, false);
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        std::uint8_t* p = &px[i * 4];
        if (std::equal(p, p + 4, key)) {
            std::fill(p, p + 4, 0);
            keyed[i] = true;
        }
    }
    auto keyedAt = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && keyed[static_cast<std::size_t>(y) * w + x];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!keyedAt(x, y) && (keyedAt(x - 1, y) || keyedAt(x + 1, y) || keyedAt(x, y - 1) || keyedAt(x, y + 1)))
                unmixKey(&px[(static_cast<std::size_t>(y) * w + x) * 4], key);
    data["data"].call<void>("set", val(emscripten::typed_memory_view(px.size(), px.data())));
    context.call<void>("putImageData", data, 0, 0);
}
} // namespace

PictureCache::PictureCache(std::function<void()> arrived, std::string artRoot)
    : arrived_(std::move(arrived)), artRoot_(std::move(artRoot))
{
}

PictureCache::Art& PictureCache::load(const std::string& file)
{
    if (auto it = art_.find(file); it != art_.end())
        return it->second;
    Art& art = art_[file];
    art.image = val::global("Image").new_();
    auto settle = [this, file](bool ok) {
        Art& a = art_[file];
        a.done = true;
        a.ok = ok;
        if (wanted_.erase(file) && arrived_)
            arrived_();
    };
    listen(art.image, "load", [settle](val) { settle(true); });
    listen(art.image, "error", [settle](val) { settle(false); });
    art.image.set("src", artRoot_ + file);
    return art;
}

void PictureCache::loadTheRest()
{
    for (const std::string& file : allArtFiles())
        load(file);
}

val PictureCache::canvasFor(const PictureRequest& request)
{
    const std::string key = keyOf(request);
    if (auto it = drawn_.find(key); it != drawn_.end()) {
        it->second.layout = layout_;
        return it->second.canvas;
    }
    const std::string file = artFileFor(request.picture.source);
    if (file.empty() || request.part.empty() || request.width <= 0 || request.height <= 0)
        return val::undefined();
    const Art& art = load(file);
    if (!art.done)
        wanted_.insert(file);
    if (!art.ok)
        return val::undefined();
    val canvas = render(request, art);
    drawn_.insert_or_assign(key, Drawn{canvas, layout_});
    return canvas;
}

val PictureCache::render(const PictureRequest& r, const Art& art)
{
    ++renders_;
    const int w = devicePixels(r.width, r.ratio), h = devicePixels(r.height, r.ratio);
    val canvas = createElement("canvas");
    canvas.set("width", w);
    canvas.set("height", h);
    val context = canvas.call<val>("getContext", std::string("2d"));
    const bool bitmap = r.picture.role == kit::PictureRole::Bitmap;
    if (bitmap) {
        context.set("fillStyle", std::string("#ffffff"));
        context.call<void>("fillRect", 0, 0, w, h);
    }
    // The whole picture scaled so that the wanted part fills the canvas.
    const double sx = double(w) / r.part.width, sy = double(h) / r.part.height;
    const double left = -r.part.left * sx, top = -r.part.top * sy;
    const double pw = r.picture.width * sx, ph = r.picture.height * sy;
    if (!r.picture.cell || r.picture.cell->count <= 0) {
        context.call<void>("drawImage", art.image, left, top, pw, ph);
    } else {
        // A cell of a strip: the strip has the bitmap's size and its cells
        // are stacked top to bottom; the cell is copied to the top.
        const int cell = r.picture.height / r.picture.cell->count;
        context.call<void>("save");
        context.call<void>("beginPath");
        context.call<void>("rect", left, top, pw, cell * sy);
        context.call<void>("clip");
        context.call<void>("drawImage", art.image, left, top - r.picture.cell->index * cell * sy, pw, ph);
        context.call<void>("restore");
    }
    if (bitmap && r.transparent)
        keyOutBottomLeft(context, w, h);
    return canvas;
}

void PictureCache::newLayout()
{
    ++layout_;
    std::erase_if(drawn_, [this](const auto& entry) { return entry.second.layout < layout_ - 1; });
}

} // namespace bamso::web
