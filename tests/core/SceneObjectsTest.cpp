// The objects a player can act on without a pointer: what keyboard play walks
// through and screen readers name, on every host.

#include "support/FakePlatform.h"
#include "app/Program.h"
#include "toolkit/SceneObjects.h"

#include <gtest/gtest.h>

#include <functional>

namespace bamso::test {
namespace {

std::vector<std::string> names(const std::vector<kit::SceneObject>& objects)
{
    std::vector<std::string> out;
    for (const kit::SceneObject& o : objects)
        out.push_back(o.name);
    return out;
}

// A window 200 × 100: a backdrop, objects with and without menus, one under
// another picture, one half outside the window, and a panel at the bottom.
struct Scene : ::testing::Test {
    FakePlatform platform;
    kit::Application app{platform};
    TestForm form{app};
    kit::Menu& menu = form.makeMenu("M", kit::Menu::Kind::Popup);
    kit::Image& backdrop = form.make<kit::Image>("Backdrop", nullptr, kit::Rect{0, 0, 200, 60});
    kit::Image& lower = form.make<kit::Image>("Lower", nullptr, kit::Rect{120, 10, 20, 10});
    kit::Image& upper = form.make<kit::Image>("Upper", nullptr, kit::Rect{20, 10, 20, 10});
    kit::Image& half = form.make<kit::Image>("Half", nullptr, kit::Rect{60, 30, 20, 20});
    kit::Image& cover = form.make<kit::Image>("Cover", nullptr, kit::Rect{55, 25, 20, 30});
    kit::Image& edge = form.make<kit::Image>("Edge", nullptr, kit::Rect{190, 40, 20, 10});
    kit::Image& buried = form.make<kit::Image>("Buried", nullptr, kit::Rect{150, 30, 10, 10});
    kit::Image& lid = form.make<kit::Image>("Lid", nullptr, kit::Rect{145, 25, 20, 20});
    kit::Image& plain = form.make<kit::Image>("Plain", nullptr, kit::Rect{100, 40, 10, 10});
    kit::Panel& panel = form.make<kit::Panel>("Panel", nullptr, kit::Rect{0, 60, 200, 40});
    kit::Image& trophyB = form.make<kit::Image>("TrophyB", &panel, kit::Rect{100, 5, 20, 20});
    kit::Image& trophyA = form.make<kit::Image>("TrophyA", &panel, kit::Rect{10, 5, 20, 20});
    kit::Image& unearned = form.make<kit::Image>("Unearned", &panel, kit::Rect{50, 5, 20, 20});

    Scene()
    {
        form.setDrawingOrder({&backdrop, &lower, &upper, &half, &cover, &edge, &buried, &lid, &plain});
        for (kit::Image* i : {&lower, &upper, &half, &edge, &buried})
            i->setPopupMenu(&menu);
        upper.setHint("Key");
        lower.setHint("Ladder");
        panel.setPopupMenu(&menu);
        const kit::Picture jar{.source = "Jar", .role = kit::PictureRole::Bitmap, .width = 20, .height = 20};
        trophyA.setPicture(jar);
        trophyA.setHint("Letter");
        trophyB.setPicture(jar);
        trophyB.setHint("Key");
    }
};

TEST_F(Scene, ObjectsWithAMenuComeInReadingOrderNamedByTheirHints)
{
    const auto objects = kit::sceneObjects(form);
    // Upper and Lower share a line, so left comes first; the buried one is
    // under its lid everywhere and cannot be reached by any click.
    EXPECT_EQ(names(objects), (std::vector<std::string>{"Key", "Ladder", "Half", "Edge"}));
    for (const kit::SceneObject& o : objects) {
        EXPECT_TRUE(o.hasMenu);
        EXPECT_EQ(form.elementAt(o.centre), o.element) << o.name << ": a click at its centre must reach it";
    }
}

TEST_F(Scene, APartlyCoveredObjectIsAimedAtWhereItShows)
{
    const auto objects = kit::sceneObjects(form);
    const auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& o) { return o.element == &half; });
    ASSERT_NE(it, objects.end());
    EXPECT_FALSE(cover.bounds().contains(it->centre));
    EXPECT_TRUE(half.bounds().contains(it->centre));
}

TEST_F(Scene, AnObjectHalfOutsideTheWindowIsCutToIt)
{
    const auto objects = kit::sceneObjects(form);
    ASSERT_FALSE(objects.empty());
    EXPECT_EQ(objects.back().element, &edge);
    EXPECT_EQ(objects.back().bounds, (kit::Rect{190, 40, 10, 10}));
}

TEST_F(Scene, HiddenObjectsAndObjectsOnAHiddenParentAreLeftOut)
{
    upper.hide();
    lower.setPopupMenu(nullptr);
    EXPECT_EQ(names(kit::sceneObjects(form)), (std::vector<std::string>{"Half", "Edge"}));
    trophyA.hide();
    EXPECT_EQ(names(kit::panelPictures(form)), (std::vector<std::string>{"Key"}));
    panel.hide();
    EXPECT_TRUE(kit::panelPictures(form).empty());
}

TEST_F(Scene, PanelPicturesAreTheShownOnesLeftToRightInWindowCoordinates)
{
    const auto pictures = kit::panelPictures(form);
    EXPECT_EQ(names(pictures), (std::vector<std::string>{"Letter", "Key"}));
    ASSERT_EQ(pictures.size(), 2U);
    EXPECT_EQ(pictures[0].bounds, (kit::Rect{10, 65, 20, 20}));
    EXPECT_FALSE(pictures[0].hasMenu);
}

// A key sends the player to an object by the window's own click, which the
// object would swallow.
TEST_F(Scene, ASurfaceClickReachesTheWindowWhereAnObjectSwallowsTheClick)
{
    int windowClicks = 0;
    form.onClick = [&] { ++windowClicks; };
    const auto objects = kit::sceneObjects(form);
    ASSERT_FALSE(objects.empty());
    form.leftClick(objects.front().centre);
    EXPECT_EQ(windowClicks, 0);
    form.surfaceClick();
    EXPECT_EQ(windowClicks, 1);
}

// A key opens the menu of the object it is on even where another picture
// covers it and a right click there would not reach it.
TEST_F(Scene, AnObjectsOwnMenuOpensWhereARightClickCannotReachIt)
{
    int popups = 0;
    menu.onPopup = [&] { ++popups; };
    const kit::Point under{155, 35};
    EXPECT_EQ(form.rightClick(under), nullptr) << "the lid takes the click";
    EXPECT_EQ(popups, 0);
    EXPECT_EQ(form.menuOf(buried), &menu);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(form.menuOf(lid), nullptr);
    EXPECT_EQ(form.menuOf(trophyA), &menu) << "a panel's menu serves what lies on it";
}

// What a reader is told of the labels: the showing ones with a text, in
// reading order, a bare number after its caption.
TEST_F(Scene, LabelsAreReadInReadingOrderAfterTheirCaptions)
{
    const kit::Font font{};
    auto& news = form.make<kit::Label>("News", &panel, kit::Rect{40, 10, 50, 13}, "Hello", font);
    auto& score = form.make<kit::Label>("Score", &panel, kit::Rect{150, 12, 7, 9}, "3", font);
    form.make<kit::Label>("Title", nullptr, kit::Rect{80, 2, 30, 13}, "Park", font);
    form.make<kit::Label>("Blank", nullptr, kit::Rect{10, 2, 30, 13}, "", font);
    auto& gone = form.make<kit::Label>("Gone", nullptr, kit::Rect{10, 40, 30, 13}, "Hidden", font);
    score.setSpokenName("Score");
    gone.hide();

    struct Case {
        const char* change;
        std::function<void()> apply;
        std::vector<std::string> read;
    };
    const Case cases[] = {
        {"as built", [] {}, {"Park", "Hello", "Score 3"}},
        {"a new score", [&] { score.setText("4"); }, {"Park", "Hello", "Score 4"}},
        {"the news emptied", [&] { news.setText(""); }, {"Park", "Score 4"}},
        {"the hidden one shown", [&] { gone.show(); }, {"Park", "Hidden", "Score 4"}},
        {"the panel hidden", [&] { panel.hide(); }, {"Park", "Hidden"}},
    };
    for (const Case& c : cases) {
        c.apply();
        std::vector<std::string> read;
        for (const kit::SceneText& t : kit::sceneTexts(form))
            read.push_back(t.text);
        EXPECT_EQ(read, c.read) << c.change;
    }
    panel.show();
    const auto texts = kit::sceneTexts(form);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().element, &score);
    EXPECT_EQ(texts.back().bounds.left, 150);
    EXPECT_EQ(texts.back().bounds.top, 72) << "in window coordinates";
}

// The real game window: at the start only the letter can be acted on; taking
// it moves it to the trophies.
TEST(GameSceneObjects, TheLetterIsTheFirstObjectAndBecomesATrophy)
{
    FakePlatform platform;
    Program program{platform};
    program.create();
    program.showMainWindow();
    TForm1& f = *program.Form1;

    auto objects = kit::sceneObjects(f);
    ASSERT_EQ(objects.size(), 1U);
    EXPECT_EQ(objects[0].element, f.ImageList);
    EXPECT_EQ(objects[0].name, "To read out, click it right mouse button - menu appear");
    EXPECT_EQ(f.rightClick(objects[0].centre), f.PopupMenu1);
    EXPECT_TRUE(kit::panelPictures(f).empty());

    program.app.dispatch([&] { f.PopupMenu1UseClick(); });
    EXPECT_TRUE(kit::sceneObjects(f).empty());
    EXPECT_EQ(names(kit::panelPictures(f)), (std::vector<std::string>{"Letter"}));
    std::vector<std::string> read;
    for (const kit::SceneText& t : kit::sceneTexts(f))
        read.push_back(t.text);
    EXPECT_EQ(read, (std::vector<std::string>{"If you are hungry, look in the human`s house!", "Score 1"}));
}

// Tab reaches the buttons drawn on a window as well, named for a reader when
// they show only a glyph: About's help button, and nothing on the Billboard.
TEST(GameSceneObjects, TabReachesTheDrawnHelpButtonOfAbout)
{
    FakePlatform platform;
    Program program{platform};
    program.create();
    const auto stops = kit::keyboardStops(*program.AboutBox);
    ASSERT_EQ(names(stops), (std::vector<std::string>{"Help"}));
    EXPECT_FALSE(stops[0].hasMenu);
    EXPECT_EQ(program.AboutBox->elementAt(stops[0].centre), program.AboutBox->SpeedButton1);
    EXPECT_TRUE(kit::keyboardStops(*program.FormReklama).empty());
    program.showMainWindow();
    EXPECT_EQ(names(kit::keyboardStops(*program.Form1)), names(kit::sceneObjects(*program.Form1)));
}

} // namespace
} // namespace bamso::test
