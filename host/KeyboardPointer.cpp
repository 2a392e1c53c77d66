#include "host/KeyboardPointer.h"

namespace bamso::host {

namespace {
// One user-interface thread: one click at a time, perhaps nested.
std::optional<QPoint> clickingAt;
} // namespace

KeyboardPointer::KeyboardPointer(QPoint global) : before_(clickingAt)
{
    clickingAt = global;
}

KeyboardPointer::~KeyboardPointer()
{
    clickingAt = before_;
}

std::optional<QPoint> KeyboardPointer::current()
{
    return clickingAt;
}

} // namespace bamso::host
