// Where the page puts a finger's right click: on the object under it, or on
// the nearest object with a popup menu within a fingertip's reach, at the
// point of it nearest the finger; never on one that something else covers
// there.

#include "support/FakePlatform.h"
#include "web/TouchTarget.h"

#include <gtest/gtest.h>

#include <string>

namespace bamso::test {
namespace {

// A window 200 × 100: a backdrop without a menu, a small letter with one, a
// door with one, and a sign lying over the door's left part.
struct Fingers : ::testing::Test {
    FakePlatform platform;
    kit::Application app{platform};
    TestForm form{app};
    kit::Menu& menu = form.makeMenu("M", kit::Menu::Kind::Popup);
    kit::Image& backdrop = form.make<kit::Image>("Backdrop", nullptr, kit::Rect{0, 0, 200, 100});
    kit::Image& letter = form.make<kit::Image>("Letter", nullptr, kit::Rect{100, 40, 14, 10});
    kit::Image& door = form.make<kit::Image>("Door", nullptr, kit::Rect{20, 20, 30, 40});
    kit::Image& sign = form.make<kit::Image>("Sign", nullptr, kit::Rect{10, 30, 15, 10});

    Fingers()
    {
        form.setDrawingOrder({&backdrop, &letter, &door, &sign});
        letter.setPopupMenu(&menu);
        door.setPopupMenu(&menu);
    }

    // The element the right click lands on; none without one.
    std::string hit(kit::Point p, int reach = 16)
    {
        const auto q = web::touchTarget(form, p, reach);
        const kit::Element* e = q ? form.elementAt(*q) : nullptr;
        return e ? e->name() : "none";
    }
};

TEST_F(Fingers, ReachesTheNearestObjectWithAMenu)
{
    struct Case {
        const char* what;
        kit::Point finger;
        const char* lands;
    };
    const Case cases[] = {
        {"on the letter", {105, 45}, "Letter"},
        {"12 pixels right of the letter", {125, 45}, "Letter"},
        {"12 pixels above it", {107, 28}, "Letter"},
        {"diagonally 11 and 11 off its corner", {124, 60}, "Letter"},
        {"beyond reach", {131, 45}, "none"},
        {"between letter and door, nearer the door", {60, 45}, "Door"},
        {"left of the door, on the sign that covers it", {18, 35}, "Door"},
        {"on the sign, where the door is nearest beneath it", {22, 35}, "Door"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hit(c.finger), c.lands) << c.what;
}

TEST_F(Fingers, KeepsThePointWhereAMenuBelongs)
{
    EXPECT_EQ(web::touchTarget(form, {103, 42}, 16), (kit::Point{103, 42}));
    EXPECT_EQ(web::touchTarget(form, {180, 90}, 16), std::nullopt);
    // Next to the letter: the nearest point of it, in line with the finger.
    EXPECT_EQ(web::touchTarget(form, {125, 45}, 16), (kit::Point{113, 45}));
}

TEST_F(Fingers, ReachesNoHiddenObject)
{
    letter.hide();
    EXPECT_EQ(hit({125, 45}), "none");
}

} // namespace
} // namespace bamso::test
