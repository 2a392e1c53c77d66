/*
 * Integer point and rectangle value types for client-pixel geometry. A Rect is a top-left corner
 * plus a size, with right and bottom edges outside it, and contains, united and intersected all
 * treat a zero or negative width or height as empty.
 */
#pragma once

#include <algorithm>

namespace bamso::kit {

// Client pixels at 96 per inch, signed, as the window descriptions give them.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const
    {
        // The right and bottom edges are excluded: {0, 0, 10, 5} contains (9, 4) but not (10, 4).
        return !empty() && p.x >= left && p.x < right() && p.y >= top && p.y < bottom();
    }
    Rect translated(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
    Rect united(const Rect& o) const
    {
        // An empty side is ignored, so uniting with a default Rect gives the other one unchanged.
        if (empty())
            return o;
        if (o.empty())
            return *this;
        const int l = std::min(left, o.left), t = std::min(top, o.top);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    Rect intersected(const Rect& o) const
    {
        const int l = std::max(left, o.left), t = std::max(top, o.top);
        const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rects that only touch or miss give a default, empty Rect: {0, 0, 10, 10} and {10, 0, 5,
        // 5} share no pixel.
        if (r <= l || b <= t)
            return {};
        return {l, t, r - l, b - t};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace bamso::kit
