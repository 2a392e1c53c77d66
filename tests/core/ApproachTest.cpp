// Walking up to an object by keyboard: a click at the game window's approach
// point makes Bamso stop beside the object, so that it can still be reached
// by the next click (its popup menu), from either side and in any scene.

#include "support/FakePlatform.h"
#include "app/Program.h"
#include "toolkit/SceneObjects.h"

#include <gtest/gtest.h>

namespace bamso::test {
namespace {

struct Approach : ::testing::Test {
    FakePlatform platform;
    Program program{platform};
    TForm1* f = nullptr;

    void SetUp() override
    {
        program.create();
        program.showMainWindow();
        f = program.Form1.get();
    }

    void standAt(int heroLeft)
    {
        f->ImageBamso->setLeft(heroLeft);
        f->state.HeroX = heroLeft + 23;
        f->UpdateScene();
    }

    // A left click on the window's surface at the client point, then the
    // walking timer's ticks until he stops.
    void walkTo(kit::Point p)
    {
        const kit::Point origin = f->clientOrigin();
        platform.cursor = {origin.x + p.x, origin.y + p.y};
        program.app.dispatch([&] { f->FormClick(); });
        for (int i = 0; i < 200 && f->TimerMove->enabled(); ++i)
            program.app.dispatch([&] { f->TimerMoveTimer(); });
    }
};

TEST_F(Approach, BamsoStopsBesideTheObjectFromEitherSideAndItStaysReachable)
{
    struct Case {
        const char* what;
        int scene;        // walked into from the park by the right edge
        bool fromTheLeft; // Bamso starts at the scene's left, else at its right
        const char* object;
    };
    const Case cases[] = {
        {"the letter, from the right", 1, false, "ImageList"},
        {"the letter, from the left", 1, true, "ImageList"},
        {"the farm's door, from the left", 3, true, "ImageDoor"},
        {"the farm's door, from the right", 3, false, "ImageDoor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program.app.dispatch([&] { f->StartLevel(1); });
        // The door shows once the letter is read.
        if (std::string(c.object) == "ImageDoor")
            program.app.dispatch([&] { f->PopupMenu1UseClick(); });
        while (f->state.Scene < c.scene)
            standAt(f->state.RightEdge + 5);
        standAt(c.fromTheLeft ? f->state.LeftEdge + 10 : f->state.RightEdge - 50);
        ASSERT_EQ(f->state.Scene, c.scene);
        const kit::Element* object = f->element(c.object);
        ASSERT_NE(object, nullptr);

        walkTo(f->approachPoint(*object));
        EXPECT_FALSE(f->TimerMove->enabled()) << "he never stops";
        EXPECT_EQ(f->state.Scene, c.scene) << "he walks out of the scene";
        EXPECT_TRUE(f->ImageBamso->bounds().intersected(object->bounds()).empty())
            << "he stands over it, at " << f->ImageBamso->left();
        const auto objects = kit::sceneObjects(*f);
        EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [&](const auto& o) { return o.element == object; }))
            << "it can no longer be reached";
        // Near it: no more than his own width away.
        const int gap = std::max(object->bounds().left - f->ImageBamso->bounds().right(),
                                 f->ImageBamso->left() - object->bounds().right());
        EXPECT_LT(gap, f->ImageBamso->width());
    }
}

} // namespace
} // namespace bamso::test
