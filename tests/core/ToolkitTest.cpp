// The element toolkit's semantics, which every rule of the game relies on.

#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>

namespace bamso::test {
namespace {

// Members are built in the order declared: the application is made from the platform and the form
// from the application, so reordering them would hand each one an unbuilt object.
struct Toolkit : ::testing::Test {
    FakePlatform platform;
    kit::Application app{platform};
    TestForm form{app};
};

// --- timers ---------------------------------------------------------------

struct TimerCase {
    // Describes the case: it is printed when the case fails and becomes the test's name.
    const char* what;
    // When true, the timer is started before the log is cleared, so that start is not counted.
    bool startRunning;
    int startInterval;
    // The single action whose effect on the timer service is checked.
    std::function<void(kit::Timer&)> act;
    // The log entries this action alone should produce; an empty list means the service must not
    // be told anything.
    std::vector<std::string> expected;
};

// Takes the Toolkit fixture, so each case gets its own platform, form and timer log.
class TimerSemantics : public Toolkit, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerSemantics, TellsTheClockOnlyWhatChanges)
{
    const TimerCase& c = GetParam();
    kit::Timer& t = form.makeTimer("T", c.startInterval);
    if (c.startRunning)
        t.start();
    // Clearing here leaves only what `act` caused. For example, "stopping a running timer" starts
    // T, clears the log, stops it, and expects just {"stop T"}.
    platform.timerService.log.clear();
    c.act(t);
    EXPECT_EQ(platform.timerService.log, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimerSemantics,
    ::testing::Values(
        TimerCase{"enabling a stopped timer begins a period", false, 100, [](kit::Timer& t) { t.start(); }, {"start T"}},
        TimerCase{"enabling a running timer changes nothing", true, 100, [](kit::Timer& t) { t.start(); }, {}},
        TimerCase{"stopping a stopped timer changes nothing", false, 100, [](kit::Timer& t) { t.stop(); }, {}},
        TimerCase{"stopping a running timer", true, 100, [](kit::Timer& t) { t.stop(); }, {"stop T"}},
        TimerCase{"a new interval restarts a running timer", true, 150, [](kit::Timer& t) { t.setInterval(100); },
                  {"retime T"}},
        TimerCase{"the same interval changes nothing", true, 100, [](kit::Timer& t) { t.setInterval(100); }, {}},
        TimerCase{"a new interval on a stopped timer is only stored", false, 150,
                  [](kit::Timer& t) { t.setInterval(100); }, {}}),
    [](const auto& info) {
        // CTest names from the case's words ("a new interval restarts ..." -> "a_new_interval_restarts_..."),
        // the same on every run.
        std::string name;
        // The cast to unsigned char keeps std::isalnum defined for bytes above 127.
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// A tick on a stopped timer is dropped. Once started, the same call runs onTimer, so one tick is
// counted out of two calls. Starting keeps the interval given to makeTimer.
TEST_F(Toolkit, AStoppedTimerDeliversNoTick)
{
    kit::Timer& t = form.makeTimer("T", 100);
    int ticks = 0;
    t.onTimer = [&] { ++ticks; };
    t.tick();
    t.start();
    t.tick();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(t.interval(), 100);
}

// --- radio groups -------------------------------------------------------------

struct OptionMenu : Toolkit {
    // Each reference is used by a later member, so the menus and items are made in this order.
    // Elsewhere sits in a second menu so that its group 2 can be told apart from the Options group
    // 2.
    kit::Menu& bar = form.makeMenu("Bar", kit::Menu::Kind::Bar);
    kit::MenuItem& options = bar.add("Options", "Option");
    kit::MenuItem& off = options.add("Off", "Sound OFF");
    kit::MenuItem& on = options.add("On", "Sound ON");
    kit::MenuItem& quick = options.add("Quick", "Quick");
    kit::MenuItem& slow = options.add("Slow", "Slow");
    kit::MenuItem& hints = options.add("Hints", "Hints");
    kit::Menu& other = form.makeMenu("Other", kit::Menu::Kind::Popup);
    kit::MenuItem& elsewhere = other.add("Elsewhere", "Elsewhere");

    OptionMenu()
    {
        // The second argument is true for every item the tests treat as radio; Hints joins group 2
        // with false and is the plain item.
        off.setGroup(1, true);
        on.setGroup(1, true);
        quick.setGroup(2, true);
        slow.setGroup(2, true);
        hints.setGroup(2, false);
        elsewhere.setGroup(2, true);
        // Afterwards the marks are {Off F, On T, Quick F, Slow T, Hints T, Elsewhere T}. Checking
        // Hints and Elsewhere after Slow leaves Slow checked, because one is plain and the other
        // is in another menu.
        for (kit::MenuItem* i : {&on, &slow, &hints, &elsewhere})
            i->setChecked(true);
    }
    // The order is fixed (Off, On, Quick, Slow, Hints, Elsewhere) so that whole states can be
    // compared at once.
    std::vector<bool> marks() const
    {
        return {off.checked(), on.checked(), quick.checked(), slow.checked(), hints.checked(), elsewhere.checked()};
    }
};

TEST_F(OptionMenu, CheckingARadioItemUnchecksOnlyItsOwnGroupInItsOwnMenu)
{
    // Quick clears only Slow: {F,T,F,T,T,T} becomes {F,T,T,F,T,T}. Hints (plain, same number) and
    // Elsewhere (same number, other menu) stay checked. Checking Off then clears On in group 1.
    quick.setChecked(true);
    // Off, On, Quick, Slow, Hints, and a radio item of group 2 in another menu.
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, true, false, true, true}));
    off.setChecked(true);
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, true, false, true, true}));
}

TEST_F(OptionMenu, UncheckingOrCheckingAPlainItemTouchesNothingElse)
{
    // Unchecking a radio item leaves its group with nothing checked; Quick is not checked in its
    // place. That gives {F,T,F,F,T,T}.
    hints.setChecked(false);
    hints.setChecked(true);
    slow.setChecked(false);
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false, false, true, true}));
}

TEST_F(OptionMenu, ChoosingRunsTheHandlerOnlyWhenEnabledAndNeverChecksByItself)
{
    // One enabled choose and one disabled choose give one run. The item stays unchecked, because
    // marking it is left to the handler.
    int runs = 0;
    quick.onClick = [&] { ++runs; };
    quick.choose();
    quick.setEnabled(false);
    quick.choose();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(quick.checked());
}

// --- pictures -----------------------------------------------------------------

const kit::Picture hero{"Hero", kit::PictureRole::Metafile, 50, 69};
// The last two numbers are width and height: Hero's 50 by 69 is the size the auto-sized images
// below take.
const kit::Picture small{"Small", kit::PictureRole::Bitmap, 8, 12};

TEST_F(Toolkit, AnAutoSizedPictureTakesThePictureSizeAndKeepsItsPlace)
{
    // The box starts 46 wide. Setting Hero makes it 50 by 69 at the same 416,153.
    kit::Image& i = form.make<kit::Image>("I", nullptr, kit::Rect{416, 153, 46, 69});
    i.setAutoSize(true);
    i.setPicture(hero);
    EXPECT_EQ(i.bounds(), (kit::Rect{416, 153, 50, 69}));
    // While auto-size is on, both setters are ignored.
    i.setWidth(10);
    i.setHeight(10);
    EXPECT_EQ(i.bounds(), (kit::Rect{416, 153, 50, 69})) << "auto-size keeps the picture's size";
}

TEST_F(Toolkit, SwitchingAutoSizeOnTakesTheSizeAndOffKeepsIt)
{
    kit::Image& i = form.make<kit::Image>("I", nullptr, kit::Rect{5, 6, 69, 105});
    i.setPicture(small);
    // With auto-size off, the picture does not resize the box.
    EXPECT_EQ(i.bounds(), (kit::Rect{5, 6, 69, 105})) << "no auto-size: the box stays";
    // Turning auto-size on takes Small's 8 by 12 at once. Turning it off keeps that size, and
    // setWidth works again.
    i.setAutoSize(true);
    EXPECT_EQ(i.bounds(), (kit::Rect{5, 6, 8, 12}));
    i.setAutoSize(false);
    EXPECT_EQ(i.bounds(), (kit::Rect{5, 6, 8, 12}));
    i.setWidth(69);
    EXPECT_EQ(i.width(), 69);
}

TEST_F(Toolkit, AnAutoSizedElementWithoutAPictureKeepsItsSize)
{
    // With no picture there is no size to take, so auto-size changes nothing and the box can still
    // be resized.
    kit::Image& i = form.make<kit::Image>("I", nullptr, kit::Rect{0, 0, 33, 17});
    i.setAutoSize(true);
    EXPECT_EQ(i.bounds(), (kit::Rect{0, 0, 33, 17}));
    i.setWidth(40);
    EXPECT_EQ(i.width(), 40);
}

TEST_F(Toolkit, CopyingAPictureKeepsTheTargetsPlaceVisibilityHintAndMenu)
{
    kit::Menu& menu = form.makeMenu("M", kit::Menu::Kind::Popup);
    kit::Image& source = form.make<kit::Image>("Source", nullptr, kit::Rect{0, 0, 10, 10});
    source.setPicture(small);
    // The source is hidden too, to show its visibility is not what the target keeps.
    source.hide();
    kit::Image& target = form.make<kit::Image>("Target", nullptr, kit::Rect{30, 40, 41, 17});
    target.setHint("Key");
    target.setPopupMenu(&menu);
    target.hide();
    // Only the picture moves across; the target's own bounds, hidden state, hint and menu are what
    // the checks below expect.
    target.copyPictureFrom(source);
    EXPECT_EQ(target.picture(), source.picture());
    EXPECT_EQ(target.bounds(), (kit::Rect{30, 40, 41, 17}));
    EXPECT_FALSE(target.visible());
    EXPECT_EQ(target.hint(), "Key");
    EXPECT_EQ(target.popupMenu(), &menu);
    // A copy of a copy still names the original source.
    kit::Image& third = form.make<kit::Image>("Third", nullptr, kit::Rect{});
    third.copyPictureFrom(target);
    EXPECT_EQ(third.picture()->source, "Small");
}

// --- routing ------------------------------------------------------------------

struct Routing : Toolkit {
    // Store lies exactly over Object. Panel overlaps the backdrop's lower rows. News and Button
    // are placed relative to the panel, so the button covers 100..149 by 55..74 on the form.
    kit::Menu& objectMenu = form.makeMenu("ObjectMenu", kit::Menu::Kind::Popup);
    kit::Menu& panelMenu = form.makeMenu("PanelMenu", kit::Menu::Kind::Popup);
    kit::Image& backdrop = form.make<kit::Image>("Backdrop", nullptr, kit::Rect{0, 0, 200, 60});
    kit::Image& object = form.make<kit::Image>("Object", nullptr, kit::Rect{10, 10, 20, 20});
    kit::Image& store = form.make<kit::Image>("Store", nullptr, kit::Rect{10, 10, 20, 20});
    kit::Panel& panel = form.make<kit::Panel>("Panel", nullptr, kit::Rect{0, 50, 200, 40});
    kit::Label& news = form.make<kit::Label>("News", &panel, kit::Rect{5, 5, 50, 10}, "", kit::Font{});
    kit::Button& button = form.make<kit::Button>("Button", &panel, kit::Rect{100, 5, 50, 20}, kit::ButtonStyle::Push, "GO");
    std::vector<std::string> clicks;

    Routing()
    {
        // Store is drawn above Object, but it is hidden, so a click at 15,15 is meant for Object.
        form.setDrawingOrder({&backdrop, &object, &store});
        store.hide();
        object.setPopupMenu(&objectMenu);
        panel.setPopupMenu(&panelMenu);
        // Each handler records its name, so the first entry shows which element got the click.
        form.onClick = [this] { clicks.push_back("form"); };
        backdrop.onClick = [this] { clicks.push_back("backdrop"); };
        store.onClick = [this] { clicks.push_back("store"); };
        button.onClick = [this] { clicks.push_back("button"); };
        // Recorded so the tests can see this handler ran before the menu came back from
        // rightClick.
        objectMenu.onPopup = [this] { clicks.push_back("popup handler"); };
    }
};

TEST_F(Routing, ALeftClickGoesToTheTopmostVisibleElement)
{
    struct Case {
        kit::Point at;
        const char* expected; // "" when the click is swallowed
    } cases[] = {
        {{15, 15}, ""},           // the object has no handler: nothing, and no FormClick
        {{100, 20}, "backdrop"},  // the backdrop's own handler
        {{180, 70}, ""},          // the bare panel covers the backdrop
        {{10, 55}, ""},           // the news line covers it too
        {{110, 60}, "button"},    // the button on the panel
        {{190, 95}, "form"},      // below everything: the window's own click
    };
    // The list is cleared for each case, so the first entry belongs to this click alone.
    for (const Case& c : cases) {
        clicks.clear();
        form.leftClick(c.at);
        EXPECT_EQ(clicks.empty() ? "" : clicks.front(), std::string(c.expected)) << c.at.x << "," << c.at.y;
    }
}

TEST_F(Routing, AHiddenElementNeverTakesAClickOrShowsAHint)
{
    // With both images at 15,15 hidden, the click falls through to the backdrop. There is then no
    // menu to open, since the hidden object's menu is skipped too.
    store.hide();
    object.hide();
    form.leftClick({15, 15});
    EXPECT_EQ(clicks, (std::vector<std::string>{"backdrop"}));
    EXPECT_EQ(form.rightClick({15, 15}), nullptr);
}

TEST_F(Routing, ARightClickOpensTheMenuOfTheElementOrItsPanelAfterThePopupHandler)
{
    // rightClick returns the menu it opens. Object's popup handler has already run by the time it
    // returns.
    EXPECT_EQ(form.rightClick({15, 15}), &objectMenu);
    EXPECT_EQ(clicks, (std::vector<std::string>{"popup handler"}));
    // Neither the label nor the button has a menu, so the right-click goes up to their parent
    // panel's.
    EXPECT_EQ(form.rightClick({10, 55}), &panelMenu) << "a label on the panel opens the panel's menu";
    EXPECT_EQ(form.rightClick({110, 60}), &panelMenu) << "so does the button";
    EXPECT_EQ(form.rightClick({100, 20}), nullptr) << "the backdrop carries no menu";
}

TEST_F(Routing, HintsShowOnlyWhereThereIsATextAndItsSwitchIsOn)
{
    // A hint text alone is not enough; setShowHint(true) must be on as well.
    object.setHint("Key");
    EXPECT_EQ(form.hintAt({15, 15}), "");
    object.setShowHint(true);
    EXPECT_EQ(form.hintAt({15, 15}), "Key");
    EXPECT_EQ(form.hintAt({100, 20}), "") << "no hint text on the backdrop";
}

TEST_F(Routing, ADisabledButtonIgnoresItsClick)
{
    // The click is swallowed: it does not fall through to the panel or the form, so nothing at all
    // is recorded.
    button.setEnabled(false);
    form.leftClick({110, 60});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Routing, ABottomAlignedPanelFollowsTheWindowSize)
{
    // Bottom alignment stretches the panel to the new client width, 300, keeps its height of 40,
    // and sets its top to 120 − 40 = 80.
    panel.setAlign(kit::Align::Bottom);
    form.setClientSize(300, 120);
    EXPECT_EQ(panel.bounds(), (kit::Rect{0, 80, 300, 40}));
    // width() and height() give the outer size, here 6 and 44 more than the client area.
    EXPECT_EQ(form.width(), 306);
    EXPECT_EQ(form.height(), 164);
}

// --- errors -------------------------------------------------------------------

TEST_F(Toolkit, AnErrorEndsItsHandlerAndIsShownWhenTheOutermostHandlerHasEnded)
{
    app.setTitle("Zovazo Bamso");
    std::vector<std::string> order;
    // The inner handler's exception ends only the inner handler; the outer one carries on. No box
    // opens until the outermost handler returns.
    app.dispatch([&] {
        app.dispatch([&] {
            order.push_back("inner");
            throw std::runtime_error("cannot open x");
        });
        order.push_back("outer goes on");
        EXPECT_TRUE(platform.boxes.empty());
        // The deferred message waits in line behind the thrown one. Both boxes get the application
        // title as caption and the error icon.
        app.deferError("second failure");
    });
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer goes on"}));
    ASSERT_EQ(platform.boxes.size(), 2U);
    EXPECT_EQ(platform.boxes[0].caption, "Zovazo Bamso");
    EXPECT_EQ(platform.boxes[0].text, "cannot open x");
    EXPECT_EQ(platform.boxes[0].icon, kit::BoxIcon::Error);
    EXPECT_EQ(platform.boxes[1].text, "second failure");
}

TEST_F(Toolkit, AHandlerLeftByAnythingButAnErrorStillEndsItsEvent)
{
    // Something that is no error (a program's end, say) passes through the
    // handlers; the events after it are outermost again.
    struct Leaving {};
    // An exception that is not an error passes through both handlers. The handler depth is still
    // unwound, so inHandler is false afterwards.
    EXPECT_THROW(app.dispatch([&] { app.dispatch([] { throw Leaving{}; }); }), Leaving);
    EXPECT_FALSE(app.inHandler());
    // This is outermost again, so its box opens as soon as it returns, and it is the only one.
    app.dispatch([] { throw std::runtime_error("cannot open x"); });
    ASSERT_EQ(platform.boxes.size(), 1U);
    EXPECT_EQ(platform.boxes[0].text, "cannot open x");
}

TEST_F(Toolkit, EventsOfABoxsOwnLoopShowTheirErrorsOnTopAndTheWaitingHandlersAfterIt)
{
    // A handler fails, then waits in a box. While the box is open its loop runs
    // a tick that fails too: the tick is an outermost event of that loop, so its
    // error box opens as soon as it ends, over the first box. The waiting
    // handler's error comes when it has ended.
    app.setTitle("Zovazo Bamso");
    std::vector<std::string> shown;
    bool tickRun = false;
    // Each box is logged, marked if a handler is still running. The first "you won" box runs one
    // failing tick from inside the box.
    platform.onBox = [&](const Box& box) {
        shown.push_back(box.text + (app.inHandler() ? " (in a handler)" : ""));
        if (box.text == "you won" && !tickRun) {
            tickRun = true;
            app.dispatch([&] { app.deferError("tick failed"); });
            shown.push_back("tick over");
        }
    };
    // The trace goes: "you won" opens; inside it the tick defers "tick failed", which shows when
    // the tick returns; then "tick over"; the handler resumes; and "applause failed" comes last,
    // once the outer handler ends.
    app.dispatch([&] {
        app.deferError("applause failed");
        app.messageBox("congratulations", "you won", kit::BoxIcon::Information);
        shown.push_back("handler goes on");
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"you won", "tick failed", "tick over", "handler goes on",
                                               "applause failed"}));
    // Every error queued is shown by the end, and no handler is left open.
    EXPECT_EQ(app.errorsWaiting(), 0U);
    EXPECT_FALSE(app.inHandler());
}

} // namespace
} // namespace bamso::test
