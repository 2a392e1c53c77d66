/*
 * Loads SVG artwork into Image objects on demand and draws requested parts of it into device-pixel
 * canvases, keeping each result under a string key. canvasFor runs from key lookup to artwork
 * file, load, render, and then stores the canvas. load starts each file once; its settle callback
 * marks the file done and ok, and calls arrived_ only if the file was in wanted_, so the caller
 * knows to ask again. Each stored canvas carries a layout stamp, and newLayout drops anything
 * older than the previous layout. Transparent bitmaps have their key colour removed by the
 * toolkit's keyOut.
 */
#include "web/PictureCache.h"

#include "app/ArtFiles.h"
#include "toolkit/KeyColour.h"

#include <emscripten/val.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace bamso::web {

namespace {
// Rounds to the nearest pixel, never below 1: 19 at ratio 1.5 is 28.5, which gives 29.
int devicePixels(int size, double ratio)
{
    return std::max(1, static_cast<int>(std::lround(size * ratio)));
}

std::string keyOf(const PictureRequest& r)
{
    // Every request field that changes the drawing is part of the key, so requests that differ in
    // any one of them get separate canvases; the ratio goes in through std::to_string.
    return r.picture.source + '|' + (r.picture.role == kit::PictureRole::Bitmap ? 'b' : 'm') + '|' +
           std::to_string(r.picture.width) + 'x' + std::to_string(r.picture.height) + '|' +
           std::to_string(r.part.left) + ',' + std::to_string(r.part.top) + ',' + std::to_string(r.part.width) +
           ',' + std::to_string(r.part.height) + '|' + std::to_string(r.width) + 'x' + std::to_string(r.height) +
           '@' + std::to_string(r.ratio) + (r.transparent ? "|keyed" : "") +
           (r.picture.cell ? '#' + std::to_string(r.picture.cell->index) : std::string());
}

// The transparent colour of a bitmap: its bottom-left pixel at its own size
// (drawn at another size, smoothing may have blended that pixel). A cell of
// a strip stands at the top of a blank bitmap of the strip's size.
kit::Rgb keyColourOf(const PictureRequest& r, const val& image)
{
    if (r.picture.cell && r.picture.cell->count > 1)
        return {255, 255, 255};
    // Drawn on white at the picture's own size, so the bottom-left pixel is read without blending;
    // max(1, …) guards a zero size.
    const int w = std::max(1, r.picture.width), h = std::max(1, r.picture.height);
    val canvas = createElement("canvas");
    canvas.set("width", w);
    canvas.set("height", h);
    val context = canvas.call<val>("getContext", std::string("2d"));
    context.set("fillStyle", std::string("#ffffff"));
    context.call<void>("fillRect", 0, 0, w, h);
    context.call<void>("drawImage", image, 0, 0, w, h);
    val pixel = context.call<val>("getImageData", 0, h - 1, 1, 1)["data"];
    return {pixel[0].as<std::uint8_t>(), pixel[1].as<std::uint8_t>(), pixel[2].as<std::uint8_t>()};
}

// The toolkit frees the picture of its transparent colour, on the canvas's
// own pixels.
void keyOut(val& context, int w, int h, kit::Rgb key)
{
    // Copies the canvas's RGBA pixels into a C++ buffer with a row stride of w*4, lets the toolkit
    // change them, and writes them back.
    val data = context.call<val>("getImageData", 0, 0, w, h);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    val(emscripten::typed_memory_view(px.size(), px.data())).call<void>("set", data["data"]);
    kit::keyOut({px.data(), w, h, static_cast<std::size_t>(w) * 4}, key);
    data["data"].call<void>("set", val(emscripten::typed_memory_view(px.size(), px.data())));
    context.call<void>("putImageData", data, 0, 0);
}
} // namespace

PictureCache::PictureCache(std::function<void()> arrived, std::string artRoot)
    : arrived_(std::move(arrived)), artRoot_(std::move(artRoot))
{
}

// A file asked for again returns its existing entry, whether it is still loading or finished.
PictureCache::Art& PictureCache::load(const std::string& file)
{
    if (auto it = art_.find(file); it != art_.end())
        return it->second;
    Art& art = art_[file];
    art.image = val::global("Image").new_();
    // Arrival is reported only for files someone asked for while they were loading; files started
    // by loadTheRest settle silently.
    auto settle = [this, file](bool ok) {
        Art& a = art_[file];
        a.done = true;
        a.ok = ok;
        if (wanted_.erase(file) && arrived_)
            arrived_();
    };
    listen(art.image, "load", [settle](val) { settle(true); });
    listen(art.image, "error", [settle](val) { settle(false); });
    // src is set after both listeners are attached, so the load or error event cannot fire before
    // they exist.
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
    // A hit refreshes the layout stamp, so a canvas still in use survives the next newLayout.
    if (auto it = drawn_.find(key); it != drawn_.end()) {
        it->second.layout = layout_;
        return it->second.canvas;
    }
    const std::string file = artFileFor(request.picture.source);
    // An unknown source, an empty part or a non-positive size gives undefined without loading
    // anything.
    if (file.empty() || request.part.empty() || request.width <= 0 || request.height <= 0)
        return val::undefined();
    const Art& art = load(file);
    // While loading, ok is still false, so the file is remembered in wanted_ and undefined is
    // returned below.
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
    // Keying happens after drawing, on the canvas's device pixels.
    if (bitmap && r.transparent)
        keyOut(context, w, h, keyColourOf(r, art.image));
    return canvas;
}

// After the increment, entries stamped below layout_ - 1 go. For example, with layout_ now 5,
// stamps 4 and 5 stay and 3 is erased.
void PictureCache::newLayout()
{
    ++layout_;
    std::erase_if(drawn_, [this](const auto& entry) { return entry.second.layout < layout_ - 1; });
}

} // namespace bamso::web
