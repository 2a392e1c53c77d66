// The whole game won with the mouse alone: three levels, every object reached
// by walking, every action chosen from its popup menu. Only click, rclick,
// choose, advance and dismiss drive it; dumps only watch.

#include "SimFixture.h"

#include <algorithm>

namespace bamso::simtest {
namespace {

// Where an object lies in the game window's client area, by the layout's rules
// for an outer size W x H, and where a right click hits it.
struct Object {
    const char* name;
    std::int64_t left;
    std::int64_t top;
    std::int64_t hitX() const { return left + 4; }
    std::int64_t hitY() const { return top + 4; }
};

struct Scene {
    Object letter, door, key, keyhole, scroll, cheese, ladder, candle, honey;
};

Scene laidOut(std::int64_t W, std::int64_t H)
{
    const std::int64_t panelTop = (H - 44) - 41; // client height less the panel
    const std::int64_t stripTop = (H - 41) / 3;
    return {
        {"ImageList", W / 5 * 4, stripTop / 3 * 2},
        {"ImageDoor", W / 8 * 2, stripTop / 2},
        {"ImageKey", 16, stripTop - 15},
        {"ImageKeyhole", W / 10 * 6, panelTop / 3 * 2},
        {"ImageScroll", W - W / 6, panelTop - H / 4},
        {"ImageSer", W - W / 6, panelTop / 2},
        {"ImageDrabina2", W / 3, stripTop / 2},
        {"ImageCandle", W / 10 * 3, stripTop - 2 * 17},
        {"ImageHoney", W / 2, panelTop / 9 * 5},
    };
}

class Player {
public:
    explicit Player(Session& s) : s_(s) {}

    const Json& look()
    {
        now_ = s_.dump();
        return now_;
    }
    std::int64_t state(const char* field) { return look()["state"][field].asInt(); }

    // Walks left or right across the scene edges until Bamso is in `scene`.
    testing::AssertionResult walkToScene(std::int64_t scene)
    {
        for (int i = 0; i < 600; ++i) {
            const Json& d = look();
            const std::int64_t here = d["state"]["Scene"].asInt();
            if (here == scene)
                return testing::AssertionSuccess();
            const bool right = here < scene;
            if (!walking(d) || i == 0)
                s_.quiet(s_.clickMarker(right ? kFarRight : kFarLeft));
            walkTowards(right ? d["state"]["RightEdge"].asInt() : d["state"]["LeftEdge"].asInt());
        }
        return testing::AssertionFailure() << "never reached scene " << scene;
    }

    // Walks left until the stage becomes `stage` (the dark chamber's doing).
    testing::AssertionResult walkLeftUntilStage(std::int64_t stage)
    {
        s_.quiet(s_.clickMarker(kFarLeft));
        for (int i = 0; i < 600; ++i) {
            const Json& d = look();
            if (d["state"]["Stage"].asInt() == stage)
                return testing::AssertionSuccess();
            walkTowards(d["state"]["LeftEdge"].asInt());
        }
        return testing::AssertionFailure() << "stage " << stage << " never came";
    }

    // Walks to stand just right of the object, clear of the point a right click
    // hits: arriving from the right he stops with HeroX (his left + 23) 11 to 19
    // below the marker, from the left 4 below to 10 above it.
    testing::AssertionResult walkTo(const Object& o)
    {
        const std::int64_t scene = state("Scene");
        const std::int64_t marker = o.hitX() + 23 + 19 + 4;
        s_.quiet(s_.clickMarker(static_cast<int>(marker)));
        for (int i = 0; i < 200; ++i) {
            walkTowards(marker);
            const Json& d = look();
            if (walking(d))
                continue;
            if (d["state"]["Scene"].asInt() != scene)
                return testing::AssertionFailure() << "walking to " << o.name << " left the scene";
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "never stood by " << o.name;
    }

    // A right click on the object and a command from its menu.
    testing::AssertionResult use(const Object& o, const char* item)
    {
        const Json& d = look();
        const Json& hero = element(d, "Form1.ImageBamso");
        if (hero["left"].asInt() <= o.hitX() && o.hitX() < hero["left"].asInt() + hero["width"].asInt() &&
            hero["top"].asInt() <= o.hitY() && o.hitY() < hero["top"].asInt() + hero["height"].asInt())
            return testing::AssertionFailure() << "Bamso stands over " << o.name;
        if (!element(d, std::string("Form1.") + o.name)["visible"].asBool())
            return testing::AssertionFailure() << o.name << " is not shown";
        s_.quiet("rclick " + s_.screen(static_cast<int>(o.hitX()), static_cast<int>(o.hitY())));
        if (look()["popup"].isNull())
            return testing::AssertionFailure() << "no menu on " << o.name;
        const std::string refusal = s_.refusal(std::string("choose ") + item);
        if (!refusal.empty())
            return testing::AssertionFailure() << item << " on " << o.name << ": " << refusal;
        return testing::AssertionSuccess();
    }

private:
    static constexpr int kFarRight = 626; // the marker at the client area's right end
    static constexpr int kFarLeft = -5;   // and at its left end

    static bool walking(const Json& d) { return element(d, "Form1.TimerMove")["enabled"].asBool(); }
    // Lets the steps that cannot yet reach x go by at once, then one at a time
    // (watching only; what happens is the game's).
    void walkTowards(std::int64_t x)
    {
        const std::int64_t heroX = element(now_, "Form1.ImageBamso")["left"].asInt() + 23;
        const std::int64_t steps = std::max<std::int64_t>(1, (x > heroX ? x - heroX : heroX - x) / 15 - 1);
        s_.quiet("advance " + str(steps * element(now_, "Form1.TimerMove")["interval"].asInt()));
    }

    Session& s_;
    Json now_;
};

// What the state shows after a step.
struct Shows {
    const char* field = nullptr;
    std::int64_t value = 0;
};

// One step of a level: go to a scene, stand by an object and choose from its
// menu; or walk left until the stage changes (the dark chamber's doing).
struct Step {
    const char* story;
    std::int64_t scene = 0;           // 0: stay in the scene he is in
    Object Scene::*object = nullptr;  // null: walk left until `shows` holds
    const char* item = nullptr;
    Shows shows{};
    Shows alsoShows{};
};

constexpr Step kLevel[] = {
    {"the letter in the park", 1, &Scene::letter, "PopupMenu1Use", {"Stage", 1}},
    {"the house's door, locked", 3, &Scene::door, "PopupMenu1Open", {"Stage", 2}},
    {"back in the park the key lies waiting", 1, &Scene::key, "PopupMenu1Use", {"Stage", 3}},
    {"the door, unlocked", 3, &Scene::door, "PopupMenu1Open", {"Stage", 4}, {"Indoors", 1}},
    {"the corridor, quickly, before the mouse comes", 2, &Scene::scroll, "PopupMenu2Use", {"Stage", 5}},
    {"the cheese in the kitchen", 4, &Scene::cheese, "PopupMenu2Use", {"Stage", 6}},
    {"out through the keyhole", 3, &Scene::keyhole, "PopupMenu2Open", {"Indoors", 0}},
    {"the ladder outside", 0, &Scene::ladder, "PopupMenu1Use", {"Stage", 7}},
    {"the cheese again, from the farm", 4, &Scene::cheese, "PopupMenu2Use", {"Stage", 8}},
    {"in again", 3, &Scene::door, "PopupMenu1Open"},
    {"through the corridor into the dark chamber", 0, nullptr, nullptr, {"Stage", 9}, {"Scene", 2}},
    {"out again through the keyhole", 3, &Scene::keyhole, "PopupMenu2Open"},
    {"the candle in the town", 4, &Scene::candle, "PopupMenu1Use", {"Stage", 10}},
    {"in once more", 3, &Scene::door, "PopupMenu1Open"},
    {"with the candle the chamber shows the honey", 1, &Scene::honey, "PopupMenu2Use"},
};

class WinScenario : public SimTest {};

TEST_F(WinScenario, ThreeHoneyJarsWinTheGameWithTheMouseAlone)
{
    quiet("workarea 0 0 638 453\nstart");
    const Scene at = laidOut(638, 453);
    Player p(*this);
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + str(level));
        ASSERT_EQ(p.state("Stage"), 0);
        ASSERT_EQ(p.state("Jars"), level - 1);
        for (const Step& step : kLevel) {
            SCOPED_TRACE(step.story);
            if (!step.object) {
                ASSERT_TRUE(p.walkLeftUntilStage(step.shows.value));
            } else {
                if (step.scene != 0) {
                    ASSERT_TRUE(p.walkToScene(step.scene));
                }
                const Object& object = at.*step.object;
                ASSERT_TRUE(p.walkTo(object));
                ASSERT_TRUE(p.use(object, step.item));
            }
            for (const Shows& shows : {step.shows, step.alsoShows}) {
                if (shows.field) {
                    ASSERT_EQ(p.state(shows.field), shows.value) << shows.field;
                }
            }
        }
    }
    const Json& won = p.look();
    EXPECT_EQ(won["modal"]["caption"].asString(), "congratulations");
    EXPECT_EQ(won["modal"]["text"].asString(), "Your`re won !!! Bamso isn`t hungry");
    quiet("dismiss");
    const Json& after = p.look();
    EXPECT_TRUE(after["modal"].isNull());
    EXPECT_EQ(after["state"]["Jars"].asInt(), 0);
    EXPECT_EQ(element(after, "Form1.LabelScore")["text"].asString(), "0");
    for (const char* jar : {"Form1.ImageHoneyScore", "Form1.ImageHoneyScore2", "Form1.ImageHoneyScore3"})
        EXPECT_TRUE(element(after, jar)["visible"].asBool()) << jar;
}

} // namespace
} // namespace bamso::simtest
