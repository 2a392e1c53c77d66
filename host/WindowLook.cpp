#include "host/WindowLook.h"

#include <array>
#include <string_view>

namespace bamso::host {

namespace {
struct NamedLook {
    std::string_view form;
    WindowLook look;
};

// The About window has no close box; its only way out is its Billboard button
// (or Alt+F4), and the pointer is a cross over its bare surface.
constexpr std::array kLooks{
    NamedLook{"AboutBox", {false, Qt::CrossCursor}},
    NamedLook{"FormReklama", {true, Qt::ArrowCursor}},
};
} // namespace

WindowLook windowLookFor(const kit::Form& form)
{
    for (const NamedLook& n : kLooks)
        if (n.form == form.name())
            return n.look;
    return {};
}

} // namespace bamso::host
