#pragma once

// A key that stands in for a click. The game's click rule asks the platform
// where the pointer is; while a key clicks, the answer is the point the key
// clicked, not wherever the mouse happens to rest.

#include <QPoint>

#include <optional>

namespace bamso::host {

class KeyboardPointer {
public:
    // The pointer is at `global` (logical screen pixels) while this lives.
    explicit KeyboardPointer(QPoint global);
    ~KeyboardPointer();
    KeyboardPointer(const KeyboardPointer&) = delete;
    KeyboardPointer& operator=(const KeyboardPointer&) = delete;

    // Where a key is clicking now, if one is.
    static std::optional<QPoint> current();

private:
    std::optional<QPoint> before_;
};

} // namespace bamso::host
