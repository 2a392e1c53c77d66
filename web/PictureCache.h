#pragma once

// The game's pictures drawn from their SVG artwork into canvases of device
// pixels, each once for a given part, size and pixel ratio, and kept while
// the layout lasts. Every picture is drawn straight from its artwork at the
// size it is shown at, so scenery stays sharp however large the window and
// however dense the screen. Bitmaps are opaque on white; a transparent bitmap
// loses the colour of its bottom-left pixel; a metafile draws only itself.

#include "toolkit/Geometry.h"
#include "toolkit/Picture.h"
#include "web/Browser.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace bamso::web {

struct PictureRequest {
    kit::Picture picture;
    // The part of the picture wanted, in its own pixels.
    kit::Rect part;
    // The size in design pixels to draw that part at.
    int width = 0;
    int height = 0;
    double ratio = 1.0;
    // A bitmap drawn without the colour of its bottom-left pixel.
    bool transparent = false;
};

class PictureCache {
public:
    // `arrived` runs (from the browser's dispatch) when artwork that was
    // wanted before it had come has loaded or failed.
    PictureCache(std::function<void()> arrived, std::string artRoot = "art/");

    // A canvas holding the picture at the request's device size; undefined
    // when there is no artwork for it, or when its file has not come yet: a
    // file is loaded when first wanted, so the first frame waits only for
    // the pictures it shows.
    val canvasFor(const PictureRequest& request);
    // Whether some picture drawn has not come yet.
    bool waiting() const { return !wanted_.empty(); }
    // Loads the files nobody has wanted yet, so that they are there when wanted.
    void loadTheRest();

    // The windows have been laid out afresh: what was drawn for the layout
    // before last will not be asked for again.
    void newLayout();
    // How many pictures have been drawn from their artwork so far.
    int renderCount() const { return renders_; }

private:
    struct Art {
        val image = val::undefined();
        bool done = false;
        bool ok = false;
    };
    val render(const PictureRequest& r, const Art& art);
    Art& load(const std::string& file);

    std::function<void()> arrived_;
    std::string artRoot_;
    std::map<std::string, Art> art_;
    std::set<std::string> wanted_; // wanted before they had come
    struct Drawn {
        val canvas;
        int layout;
    };
    std::map<std::string, Drawn> drawn_;
    int layout_ = 0;
    int renders_ = 0;
};

} // namespace bamso::web
