// Seeded random play: thousands of clicks, menu choices, keys, time and screen
// changes, with the game's invariants checked after every single input. A
// failure names its seed and input, so it can be replayed.

#include "sim/Sim.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <deque>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace bamso::robust {
namespace {

// Records every repaint request, to prove no element ever asks for a box with a
// negative size to be painted.
struct RepaintWatch : kit::FormObserver {
    int badRects = 0;
    void invalidated(const kit::Rect& r) override
    {
        if (r.width <= 0 || r.height <= 0)
            ++badRects;
    }
};

const std::vector<std::string> kMainMenuItems = {
    "Start2", "MenuOpcjeSoundOff", "MenuOpcjeSoundOn", "MenuOpcjeSpeed", "MenuOpcjeSlow",
    "MenuOpcjeHint", "Legenda1", "MenuHelpPomoc", "MenuHelpAbout", "Reklama1", "N4", "MenuFile"};
const std::vector<std::string> kPopupItems = {"PopupMenu1Use", "PopupMenu1Open", "PopupMenu2Open",
                                              "PopupMenu2Use", "Start1",        "Pomoc1",
                                              "N1"};
const std::vector<std::string> kPresses = {
    "Form1 ButtonStart",        "Form1 Form1",           "AboutBox BitBtnOK",   "AboutBox BitBtnReklama",
    "AboutBox SpeedButton1",    "AboutBox Panel1",       "AboutBox Label2",     "AboutBox Label5",
    "AboutBox Label1",          "AboutBox AboutBox",     "FormReklama Button1", "FormReklama Button2",
    "FormReklama BitBtn2",      "FormReklama FormReklama", "Form1 ImageList",   "Form1 ImagePark"};
const std::vector<std::string> kWindows = {"Form1", "AboutBox", "FormReklama"};
const std::vector<std::string> kKeys = {"F1", "Enter", "Space", "Escape"};
const std::vector<std::string> kHeroPictures = {
    "ImageBamso0", "ImageBamso1", "ImageBamso2", "ImageBamso3",  "ImageBamso4",  "ImageBamso5", "ImageBamso6",
    "ImageBamso7", "ImageBamso8", "ImageBamso9", "ImageBamso10", "ImageBamso11", "ImageBamso12"};

class Monkey {
public:
    explicit Monkey(std::uint32_t seed) : rng_(seed) {}

    // The next input, as a script line.
    std::string next(const sim::Engine& engine)
    {
        const bool started = engine.started() && !engine.ended();
        if (!started)
            return pick(6) == 0 ? workarea() : "start";
        if (engine.boxOpen() && pick(3) != 0)
            return "dismiss";
        if (engine.popup() && pick(4) != 0)
            return "choose " + (pick(3) ? enabledItem(*engine.popup()) : one(kPopupItems));
        const int w = engine.game() ? engine.game()->width() : 640;
        const int h = engine.game() ? engine.game()->height() : 480;
        switch (pick(20)) {
        case 0: case 1: case 2: case 3:
            return "click " + point(w, h);
        case 4:
            return "rclick " + point(w, h);
        case 5:
            return engine.game() ? "rclick " + onAnObject(*engine.game()) : "rclick " + point(w, h);
        case 6:
            return "menu " + one(kMainMenuItems);
        case 7:
            return "key " + one(kKeys) + (pick(2) ? " " + one(kWindows) : "");
        case 8: case 9: case 10: case 11:
            return "advance " + std::to_string(pick(10001));
        case 12:
            return "advance " + std::to_string(pick(400));
        case 13:
            return workarea();
        case 14: {
            static const char* files[] = {"Star.wav", "oklaski.wav", "STAR.WAV"};
            static const char* states[] = {"ok", "missing", "broken"};
            return std::string("soundfile ") + files[pick(3)] + " " + states[pick(3)];
        }
        case 15:
            return "press " + one(kPresses);
        case 16:
            return "activate " + one(kWindows);
        case 17: {
            // Ending the program ends the run; keep it rare.
            static const std::vector<std::string> ends = {"close Form1", "menu MenuFileKoniec1"};
            return pick(100) == 0 ? one(ends) : "close " + one({"AboutBox", "FormReklama"});
        }
        case 18:
            return "cursor " + point(w, h);
        default:
            // Now and then jump to a quest stage, so the later stages get their
            // share of random play too.
            return pick(3) == 0 ? "set Stage " + std::to_string(pick(11)) : "dump";
        }
    }

private:
    // A right click on the middle of a visible object that carries a menu.
    std::string onAnObject(const bamso::TForm1& f)
    {
        std::vector<const kit::Element*> objects;
        for (const kit::Element* e : f.elements())
            if (e->popupMenu() && e->showing() && !e->parent())
                objects.push_back(e);
        if (objects.empty())
            return point(f.width(), f.height());
        const kit::Element& e = *objects[static_cast<std::size_t>(pick(static_cast<int>(objects.size())))];
        const kit::Point origin = f.clientOrigin();
        return std::to_string(origin.x + e.left() + e.width() / 2) + " " +
               std::to_string(origin.y + e.top() + e.height() / 2);
    }
    std::string enabledItem(const kit::Menu& menu)
    {
        std::vector<std::string> names;
        for (const kit::MenuItem* item : menu.items())
            if (item->enabled() && !item->isSeparator() && item->name() != "Koniec1")
                names.push_back(item->name());
        return names.empty() ? one(kPopupItems) : one(names);
    }

    int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    std::string one(const std::vector<std::string>& v) { return v[static_cast<std::size_t>(pick(static_cast<int>(v.size())))]; }
    std::string point(int w, int h)
    {
        // Anywhere on the window, and now and then well off it.
        const int x = pick(w + 200) - 100, y = pick(h + 200) - 100;
        return std::to_string(x) + " " + std::to_string(y);
    }
    std::string workarea()
    {
        const int w = 60 + pick(7681 - 60), h = 90 + pick(4321 - 90);
        return "workarea " + std::to_string(pick(50)) + " " + std::to_string(pick(50)) + " " + std::to_string(w) +
               " " + std::to_string(h);
    }

    std::mt19937 rng_;
};

// Every invariant the game keeps, whatever happens; empty when all hold.
std::string brokenInvariant(sim::Engine& engine, bool afterRefresh)
{
    const bamso::TForm1* f = engine.game();
    if (!f || engine.ended())
        return {};
    const bamso::GameState& s = f->state;
    std::ostringstream why;
    if (s.Stage < 0 || s.Stage > 10)
        why << "Stage " << int(s.Stage) << "; ";
    if (s.Scene < 1 || s.Scene > 4)
        why << "Scene " << int(s.Scene) << "; ";
    if (s.Jars < 0 || s.Jars > 2)
        why << "Jars " << int(s.Jars) << "; ";
    for (auto [name, flag] : {std::pair{"GoingLeft", s.GoingLeft}, std::pair{"Indoors", s.Indoors},
                              std::pair{"MousePhase", s.MousePhase}, std::pair{"SoundOn", s.SoundOn}})
        if (flag > 1)
            why << name << " " << int(flag) << "; ";
    if (s.WalkPhase < 0 || s.WalkPhase > 5)
        why << "WalkPhase " << int(s.WalkPhase) << "; ";
    if (f->LabelScore->text() != std::to_string(s.Score))
        why << "score label " << f->LabelScore->text() << " vs " << int(s.Score) << "; ";
    if (afterRefresh && s.Score != s.Jars * 11 + s.Stage)
        why << "Score " << int(s.Score) << " after a refresh with Jars " << int(s.Jars) << " Stage " << int(s.Stage)
            << "; ";
    const auto& picture = f->ImageBamso->picture();
    if (!picture || std::find(kHeroPictures.begin(), kHeroPictures.end(), picture->source) == kHeroPictures.end())
        why << "hero shows " << (picture ? picture->source : "nothing") << "; ";
    return why.str();
}

// The clock and the event loop: an `advance` ends exactly its time later (or
// where a pause that began within it ends), other inputs move the clock only by
// their pauses, no running timer is left behind the clock, and no error waits
// for its box while the program waits for input. Empty when all hold.
struct ClockBefore {
    std::int64_t now = 0;
    std::int64_t paused = 0;
};

ClockBefore clockOf(sim::Engine& engine)
{
    return {engine.platform().clock.now(), engine.platform().clock.pausedTotal()};
}

std::string brokenTiming(sim::Engine& engine, const std::string& line, const std::string& printed,
                         const ClockBefore& before)
{
    if (!engine.app() || engine.ended())
        return {};
    std::ostringstream why;
    const sim::VirtualClock& clock = engine.platform().clock;
    const std::int64_t moved = clock.now() - before.now;
    const std::int64_t paused = clock.pausedTotal() - before.paused;
    const bool refused = printed.find("\"error\"") != std::string::npos;
    if (line.rfind("advance ", 0) == 0 && !refused) {
        const std::int64_t ms = std::stoll(line.substr(8));
        if (paused == 0 ? moved != ms : moved < ms || moved > ms + paused)
            why << "advance " << ms << " moved the clock " << moved << " with " << paused << " ms of pauses; ";
    } else if (moved != paused) {
        why << "the clock moved " << moved << " with " << paused << " ms of pauses; ";
    }
    for (const kit::Form* form : engine.app()->forms())
        for (const kit::Timer* t : form->timers())
            if (clock.running(*t) && t->interval() > 0 && clock.dueOf(*t) <= clock.now())
                why << t->name() << " was due at " << clock.dueOf(*t) << " and the clock is at " << clock.now() << "; ";
    if (engine.app()->errorsWaiting() != 0)
        why << engine.app()->errorsWaiting() << " error boxes wait while the program waits for input; ";
    return why.str();
}

struct Tally {
    int inputs = 0;
    int programRuns = 0;
    int highestStage = 0;
};

void play(std::uint32_t seed, int inputs, Tally& tally)
{
    auto session = std::make_unique<sim::Sim>();
    ++tally.programRuns;
    Monkey monkey(seed);
    RepaintWatch watch;
    std::deque<std::string> recent;
    kit::Form* watched = nullptr;
    for (int i = 0; i < inputs; ++i) {
        if (session->engine().ended()) {
            // The game window was closed: the next input starts a new program.
            session = std::make_unique<sim::Sim>();
            watched = nullptr;
            ++tally.programRuns;
        }
        sim::Engine& engine = session->engine();
        const std::string line = monkey.next(engine);
        recent.push_back(line);
        if (recent.size() > 12)
            recent.pop_front();
        const ClockBefore clockBefore = clockOf(engine);
        const std::string printed = session->exec(line);
        ++tally.inputs;
        if (engine.game() && !engine.ended())
            tally.highestStage = std::max(tally.highestStage, int(engine.game()->state.Stage));

        if (engine.game() && engine.game() != watched && !engine.ended()) {
            watched = engine.game();
            watched->setObserver(&watch);
        }
        // "Take", "Use" and the window's "Open" end with a score refresh; the
        // keyhole's "Open" does not.
        const bool refreshed = (line == "choose PopupMenu1Use" || line == "choose PopupMenu2Use" ||
                                line == "choose PopupMenu1Open") &&
                               printed.find("\"error\"") == std::string::npos && !engine.boxOpen();
        const std::string broken = brokenInvariant(engine, refreshed) + brokenTiming(engine, line, printed, clockBefore);
        if (!broken.empty() || watch.badRects) {
            std::string trail;
            for (const auto& r : recent)
                trail += "  " + r + "\n";
            FAIL() << "seed " << seed << ", input " << i << ": " << broken
                   << (watch.badRects ? "a repaint of a box with no area; " : "") << "\nlast inputs:\n" << trail;
        }
    }
}

TEST(Monkey, RandomPlayKeepsEveryInvariant)
{
    // Fixed seeds so a failure can be replayed; 20 runs of 5000 inputs.
    Tally tally;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        play(seed, 5000, tally);
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(tally.inputs, 20 * 5000);
    // Random clicks do find the first steps of the quest.
    EXPECT_GE(tally.highestStage, 1);
    std::cout << "monkey: " << tally.inputs << " inputs, " << tally.programRuns << " program runs, 20 seeds, "
              << "highest stage " << tally.highestStage << "\n";
}

// ---- Twin play --------------------------------------------------------------
//
// One script, two machines: on one every sound plays, on the other every open
// fails. A failing sound adds its error box and nothing else, and boxes keep
// the clock and the ticks running; so once the error boxes are dismissed the
// two games must stand exactly alike after every input.

// Lines that lead the walk and the mouse to where sounds play inside ticks:
// indoors in the corridor, the dark chamber, the honey.
const std::vector<std::string> kStoryLines = {
    "set Scene 2", "set Indoors 1",   "call EnterHouse", "call LeaveHouse", "set Stage 8", "set Stage 0",
    "set Jars 2",  "set Stage 10",    "call DoAction",   "set Form1.ImageMouse.left 0", "menu MenuOpcjeSpeed",
    "click 3 51",  "click 630 300",   "advance 3000"};

class Twins {
public:
    Twins() { restart(); }
    void restart()
    {
        fine = std::make_unique<sim::Sim>();
        failing = std::make_unique<sim::Sim>();
        failing->exec("soundfile Star.wav broken\nsoundfile oklaski.wav broken");
    }
    static sim::Json dump(sim::Sim& s)
    {
        const std::string line = s.exec("dump");
        auto parsed = sim::Json::parse(line.substr(0, line.empty() ? 0 : line.size() - 1));
        return parsed ? *parsed : sim::Json();
    }
    // What two dumps disagree on, but for the events; empty when they agree.
    static std::string difference(const sim::Json& fine, const sim::Json& failing, bool withModal)
    {
        std::string why;
        for (const char* key : {"t", "state", "about", "popup", "windows", "elements", "modal"}) {
            if (!withModal && std::string(key) == "modal")
                continue;
            if (fine[key] != failing[key]) {
                why += std::string(key) + ": ";
                if (fine[key].isObject()) {
                    for (const auto& [name, value] : fine[key].members())
                        if (failing[key][name] != value)
                            why += name + " " + value.dump() + " vs " + failing[key][name].dump() + "; ";
                } else {
                    why += fine[key].dump() + " vs " + failing[key].dump() + "; ";
                }
            }
        }
        return why;
    }

    std::unique_ptr<sim::Sim> fine;
    std::unique_ptr<sim::Sim> failing;
};

struct TwinTally {
    int inputs = 0;
    int errorBoxes = 0;
    int boxesAcrossTicks = 0; // error boxes that opened in the middle of an advance
};

void playTwins(std::uint32_t seed, int inputs, TwinTally& tally)
{
    Twins twins;
    Monkey monkey(seed);
    std::mt19937 story(seed);
    std::deque<std::string> recent;
    for (int i = 0; i < inputs; ++i) {
        if (twins.fine->engine().ended() || twins.failing->engine().ended()) {
            ASSERT_EQ(twins.fine->engine().ended(), twins.failing->engine().ended()) << "seed " << seed;
            twins.restart();
        }
        std::string line = monkey.next(twins.fine->engine());
        // The sound files stay as each twin has them.
        if (line.rfind("soundfile", 0) == 0)
            continue;
        if (twins.fine->engine().started() && story() % 4 == 0)
            line = kStoryLines[story() % kStoryLines.size()];
        recent.push_back(line);
        if (recent.size() > 16)
            recent.pop_front();
        twins.fine->exec(line);
        twins.failing->exec(line);
        ++tally.inputs;
        auto trail = [&] {
            std::string t;
            for (const auto& r : recent)
                t += "  " + r + "\n";
            return t;
        };
        sim::Json fine = Twins::dump(*twins.fine);
        sim::Json failing = Twins::dump(*twins.failing);
        ASSERT_EQ(twins.failing->engine().app() ? twins.failing->engine().app()->errorsWaiting() : 0u, 0u)
            << "seed " << seed << ", input " << i << ": an error box waits\nlast inputs:\n" << trail();
        // The box that opens closes a menu that was open.
        bool boxOpened = false;
        for (const sim::Json& e : failing["events"].items())
            boxOpened = boxOpened || e.has("box");
        if (boxOpened && !fine["popup"].isNull() && failing["popup"].isNull()) {
            twins.fine->exec("bogus");
            fine = Twins::dump(*twins.fine);
        }
        std::string why = Twins::difference(fine, failing, false);
        ASSERT_EQ(why, "") << "seed " << seed << ", input " << i << "\nlast inputs:\n" << trail();
        if (boxOpened && line.rfind("advance", 0) == 0)
            ++tally.boxesAcrossTicks;
        // Dismissing the error boxes changes nothing else.
        for (int boxes = 0; failing["modal"]["icon"].asString() == "error"; ++boxes) {
            ASSERT_LT(boxes, 1000);
            twins.failing->exec("dismiss");
            failing = Twins::dump(*twins.failing);
            ++tally.errorBoxes;
        }
        why = Twins::difference(fine, failing, true);
        ASSERT_EQ(why, "") << "seed " << seed << ", input " << i << " after the error boxes\nlast inputs:\n"
                           << trail();
    }
}

TEST(Monkey, AFailingSoundChangesNothingButItsBoxes)
{
    TwinTally tally;
    // Fixed seeds, 10 runs of 1500 inputs; the dumps make each input dear.
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        playTwins(seed, 1500, tally);
        if (HasFatalFailure())
            return;
    }
    // The play does reach sounds that fail inside ticks.
    EXPECT_GE(tally.boxesAcrossTicks, 20);
    std::cout << "twins: " << tally.inputs << " inputs, " << tally.errorBoxes << " error boxes, "
              << tally.boxesAcrossTicks << " opened during an advance\n";
}

} // namespace
} // namespace bamso::robust
