// The whole game won with the mouse alone: three levels, every object reached
// by walking, every action chosen from its popup menu. Only click, rclick,
// choose, advance and dismiss drive it; dumps only watch, and tell where the
// objects lie. The steps are the walkthrough the whole-game tests share.

#include "SimFixture.h"
#include "support/Walkthrough.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace bamso::simtest {
namespace {

using Outcome = std::vector<std::pair<std::string, int>>;

// Where a right click on an object lands: just inside its top left corner, as
// the game has placed it (in the game window's client area).
struct HitPoint {
    std::int64_t x;
    std::int64_t y;
};

HitPoint hitPoint(const Json& d, const std::string& object)
{
    const Json& e = element(d, "Form1." + object);
    return {e["left"].asInt() + 4, e["top"].asInt() + 4};
}

class Player {
public:
    explicit Player(Session& s) : s_(s) {}

    const Json& look()
    {
        now_ = s_.dump();
        return now_;
    }
    std::int64_t state(const std::string& field) { return look()["state"][field].asInt(); }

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
                s_.quiet(s_.clickMarker(right ? farRight(d) : kFarLeft));
            walkTowards(right ? d["state"]["RightEdge"].asInt() : d["state"]["LeftEdge"].asInt());
        }
        return testing::AssertionFailure() << "never reached scene " << scene;
    }

    // Walks left until the state shows the outcome (the dark chamber's doing).
    testing::AssertionResult walkLeftUntil(const Outcome& outcome)
    {
        s_.quiet(s_.clickMarker(kFarLeft));
        for (int i = 0; i < 600; ++i) {
            const Json& d = look();
            if (std::all_of(outcome.begin(), outcome.end(),
                            [&d](const auto& o) { return d["state"][o.first].asInt() == o.second; }))
                return testing::AssertionSuccess();
            walkTowards(d["state"]["LeftEdge"].asInt());
        }
        return testing::AssertionFailure() << "the outcome never came";
    }

    // Walks to stand just right of the object, clear of the point a right click
    // hits: arriving from the right he stops with HeroX (his left + 23) 11 to 19
    // below the marker, from the left 4 below to 10 above it.
    testing::AssertionResult walkTo(const std::string& object)
    {
        const std::int64_t scene = state("Scene");
        const std::int64_t marker = hitPoint(now_, object).x + 23 + 19 + 4;
        s_.quiet(s_.clickMarker(static_cast<int>(marker)));
        for (int i = 0; i < 200; ++i) {
            walkTowards(marker);
            const Json& d = look();
            if (walking(d))
                continue;
            if (d["state"]["Scene"].asInt() != scene)
                return testing::AssertionFailure() << "walking to " << object << " left the scene";
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "never stood by " << object;
    }

    // A right click on the object and a command from its menu.
    testing::AssertionResult use(const std::string& object, const std::string& item)
    {
        const Json& d = look();
        const Json& hero = element(d, "Form1.ImageBamso");
        const HitPoint at = hitPoint(d, object);
        if (hero["left"].asInt() <= at.x && at.x < hero["left"].asInt() + hero["width"].asInt() &&
            hero["top"].asInt() <= at.y && at.y < hero["top"].asInt() + hero["height"].asInt())
            return testing::AssertionFailure() << "Bamso stands over " << object;
        if (!element(d, "Form1." + object)["visible"].asBool())
            return testing::AssertionFailure() << object << " is not shown";
        s_.quiet("rclick " + s_.screen(static_cast<int>(at.x), static_cast<int>(at.y)));
        if (look()["popup"].isNull())
            return testing::AssertionFailure() << "no menu on " << object;
        const std::string refusal = s_.refusal("choose " + item);
        if (!refusal.empty())
            return testing::AssertionFailure() << item << " on " << object << ": " << refusal;
        return testing::AssertionSuccess();
    }

private:
    static constexpr int kFarLeft = -5; // the marker at the client area's left end
    // and at its right end, a little inside
    static int farRight(const Json& d)
    {
        return static_cast<int>(geometry(d, "Form1")[2]) - 2 * kFrameLeft - 6;
    }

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
    const std::vector<test::WalkStep> level = test::loadWalkthrough();
    ASSERT_FALSE(level.empty());
    Player p(*this);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("level " + str(n));
        ASSERT_EQ(p.state("Stage"), 0);
        ASSERT_EQ(p.state("Jars"), n - 1);
        for (const test::WalkStep& step : level) {
            SCOPED_TRACE(step.story);
            if (step.object.empty()) {
                ASSERT_TRUE(p.walkLeftUntil(step.leadsTo));
            } else {
                if (step.scene != 0) {
                    ASSERT_TRUE(p.walkToScene(step.scene));
                }
                ASSERT_TRUE(p.walkTo(step.object));
                ASSERT_TRUE(p.use(step.object, step.item));
            }
            for (const auto& [field, value] : step.leadsTo) {
                ASSERT_EQ(p.state(field), value) << field;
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
