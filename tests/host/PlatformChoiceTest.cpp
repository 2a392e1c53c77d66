// Which window system the game starts on: native Wayland in a Wayland
// session, with X as the fallback; X outside one; the player's own choice
// always kept.

#include "host/PlatformChoice.h"

#include <gtest/gtest.h>

#include <string>

namespace bamso::test {
namespace {

struct Case {
    const char* what;
    host::SessionDisplays session;
    std::string platform;
};

TEST(PlatformChoice, FollowsTheSessionUnlessThePlayerChose)
{
    const Case cases[] = {
        {"a Wayland compositor is there", {"", "wayland-0", ""}, "wayland;xcb"},
        {"the session says Wayland", {"", "", "wayland"}, "wayland;xcb"},
        {"GNOME on Wayland with XWayland", {"", "wayland-0", "wayland"}, "wayland;xcb"},
        {"an X session", {"", "", "x11"}, ""},
        {"no session type, only X", {"", "", ""}, ""},
        {"the player asked for X", {"xcb", "wayland-0", "wayland"}, ""},
        {"the player asked for Wayland", {"wayland", "", "x11"}, ""},
        {"a test without a display", {"offscreen", "wayland-0", ""}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::platformFor(c.session), c.platform) << c.what;
}

} // namespace
} // namespace bamso::test
