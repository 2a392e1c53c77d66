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

namespace robust {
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
        const std::string broken = brokenInvariant(engine, refreshed);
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

} // namespace
} // namespace robust
