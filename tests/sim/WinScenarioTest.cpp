// The whole game won with the mouse alone: three levels, every object reached
// by walking, every action chosen from its popup menu. Only click, rclick,
// choose, advance and dismiss drive it; dumps only watch.

#include "SimFixture.h"

#include <algorithm>

namespace simtest {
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

        ASSERT_TRUE(p.walkToScene(1));
        ASSERT_TRUE(p.walkTo(at.letter));
        ASSERT_TRUE(p.use(at.letter, "PopupMenu1Use"));
        ASSERT_EQ(p.state("Stage"), 1);

        ASSERT_TRUE(p.walkToScene(3));
        ASSERT_TRUE(p.walkTo(at.door));
        ASSERT_TRUE(p.use(at.door, "PopupMenu1Open"));
        ASSERT_EQ(p.state("Stage"), 2);

        // Back in the park the key lies waiting.
        ASSERT_TRUE(p.walkToScene(1));
        ASSERT_TRUE(p.walkTo(at.key));
        ASSERT_TRUE(p.use(at.key, "PopupMenu1Use"));
        ASSERT_EQ(p.state("Stage"), 3);

        ASSERT_TRUE(p.walkToScene(3));
        ASSERT_TRUE(p.walkTo(at.door));
        ASSERT_TRUE(p.use(at.door, "PopupMenu1Open"));
        ASSERT_EQ(p.state("Stage"), 4);
        ASSERT_EQ(p.state("Indoors"), 1);

        // The corridor, quickly, before the mouse comes.
        ASSERT_TRUE(p.walkToScene(2));
        ASSERT_TRUE(p.walkTo(at.scroll));
        ASSERT_TRUE(p.use(at.scroll, "PopupMenu2Use"));
        ASSERT_EQ(p.state("Stage"), 5);

        ASSERT_TRUE(p.walkToScene(4));
        ASSERT_TRUE(p.walkTo(at.cheese));
        ASSERT_TRUE(p.use(at.cheese, "PopupMenu2Use"));
        ASSERT_EQ(p.state("Stage"), 6);

        // Out through the keyhole for the ladder.
        ASSERT_TRUE(p.walkToScene(3));
        ASSERT_TRUE(p.walkTo(at.keyhole));
        ASSERT_TRUE(p.use(at.keyhole, "PopupMenu2Open"));
        ASSERT_EQ(p.state("Indoors"), 0);
        ASSERT_TRUE(p.walkTo(at.ladder));
        ASSERT_TRUE(p.use(at.ladder, "PopupMenu1Use"));
        ASSERT_EQ(p.state("Stage"), 7);

        ASSERT_TRUE(p.walkToScene(4));
        ASSERT_TRUE(p.walkTo(at.cheese));
        ASSERT_TRUE(p.use(at.cheese, "PopupMenu2Use"));
        ASSERT_EQ(p.state("Stage"), 8);

        // In again, and through the corridor into the dark chamber.
        ASSERT_TRUE(p.walkToScene(3));
        ASSERT_TRUE(p.walkTo(at.door));
        ASSERT_TRUE(p.use(at.door, "PopupMenu1Open"));
        ASSERT_TRUE(p.walkLeftUntilStage(9));
        ASSERT_EQ(p.state("Scene"), 2);

        // Out again for the candle.
        ASSERT_TRUE(p.walkToScene(3));
        ASSERT_TRUE(p.walkTo(at.keyhole));
        ASSERT_TRUE(p.use(at.keyhole, "PopupMenu2Open"));
        ASSERT_TRUE(p.walkToScene(4));
        ASSERT_TRUE(p.walkTo(at.candle));
        ASSERT_TRUE(p.use(at.candle, "PopupMenu1Use"));
        ASSERT_EQ(p.state("Stage"), 10);

        // In once more; with the candle the chamber shows the honey.
        ASSERT_TRUE(p.walkToScene(3));
        ASSERT_TRUE(p.walkTo(at.door));
        ASSERT_TRUE(p.use(at.door, "PopupMenu1Open"));
        ASSERT_TRUE(p.walkToScene(1));
        ASSERT_TRUE(p.walkTo(at.honey));
        ASSERT_TRUE(p.use(at.honey, "PopupMenu2Use"));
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
} // namespace simtest
