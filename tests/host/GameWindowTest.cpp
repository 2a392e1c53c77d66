// The game window on Qt: where it lies, what the game believes its frame to
// be, its menus, its popup menus and what it repaints.

#include "support/HostFixtures.h"

#include "host/PopupMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>

#include <functional>
#include <string>
#include <vector>

namespace bamso::test {
namespace {

using host::GameWindow;
using host::MenuBarBinder;

QPoint centreOf(const kit::Element& e)
{
    const kit::Rect r = e.clientBounds();
    return {r.left + r.width / 2, r.top + r.height / 2};
}

// What a popup menu showed when it opened: each item's caption and enabling.
struct ShownItem {
    QString text;
    bool enabled;
    friend bool operator==(const ShownItem&, const ShownItem&) = default;
};
struct ShownMenu {
    QString name;
    std::vector<ShownItem> items;
};

// Watches for the popup menu the next right click opens, notes what it shows
// and closes it again without choosing; or chooses the item captioned `choose`.
class PopupWatcher {
public:
    explicit PopupWatcher(QString choose = {}) : choose_(std::move(choose))
    {
        poll_.setInterval(0);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            poll_.stop();
            shown = ShownMenu{menu->objectName(), {}};
            QAction* pick = nullptr;
            for (QAction* a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                shown->items.push_back({a->text(), a->isEnabled()});
                if (a->text() == choose_)
                    pick = a;
            }
            if (pick) {
                menu->setActiveAction(pick);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        poll_.start();
    }
    std::optional<ShownMenu> shown;

private:
    QString choose_;
    QTimer poll_;
};

class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        run.start();
        // The mouse's ticks would only add noise to what is watched here.
        run.form().TimerMouse->stop();
    }
    RunningProgram run;
};

TEST_F(GameWindowTest, CoversTheWorkAreaAndTheGameSeesItsOwnFrameAroundTheClientArea)
{
    // The real frame lies exactly over the work area; the game computes with
    // an outer size of the client area plus its old frame (6 x 44), with the
    // client area 3 pixels in and 41 down from the outer corner, and that
    // client area is the real one, where the player's clicks land.
    GameWindow& w = run.window();
    const QRect area = w.screen()->availableGeometry();
    EXPECT_EQ(w.frameGeometry(), area);

    const TForm1& f = run.form();
    const QWidget& client = run.view();
    EXPECT_EQ(f.clientWidth(), client.width());
    EXPECT_EQ(f.clientHeight(), client.height());
    EXPECT_EQ(f.width(), client.width() + 6);
    EXPECT_EQ(f.height(), client.height() + 44);
    const QPoint origin = client.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(f.clientOrigin().x, origin.x());
    EXPECT_EQ(f.clientOrigin().y, origin.y());
    EXPECT_EQ(f.clientOrigin().x, f.left() + 3);
    EXPECT_EQ(f.clientOrigin().y, f.top() + 41);

    // The layout ran for that size: the ceiling strip spans the outer width and
    // the panel lies along the client area's bottom, as a real widget too.
    EXPECT_EQ(f.ShapeStrop->width(), f.width());
    const QWidget* panel = run.view().widgetFor(*f.Panel1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(0, client.height() - 41, client.width(), 41));
}

TEST_F(GameWindowTest, GoesBackOverTheWorkAreaWhenMoved)
{
    GameWindow& w = run.window();
    const QRect area = w.screen()->availableGeometry();
    w.move(area.x() + 40, area.y() + 30);
    settle();
    EXPECT_EQ(w.frameGeometry(), area);
    EXPECT_EQ(run.form().clientOrigin().x, run.view().mapToGlobal(QPoint(0, 0)).x());
}

TEST_F(GameWindowTest, ALeftClickPutsTheMarkerWhereTheGameAlwaysPutIt)
{
    // The game subtracts the window's place and its old fixed offsets (8, 48)
    // from the cursor: the marker lands 5 left and 7 up from the pointer.
    const std::vector<QPoint> clicks{{300, 120}, {40, 60}, {500, 200}};
    for (const QPoint& at : clicks) {
        QCursor::setPos(run.view().mapToGlobal(at));
        QTest::mouseClick(&run.view(), Qt::LeftButton, {}, at);
        EXPECT_EQ(run.form().ShapeCel->left(), at.x() - 5) << at.x() << "," << at.y();
        EXPECT_EQ(run.form().ShapeCel->top(), at.y() - 7) << at.x() << "," << at.y();
        EXPECT_TRUE(run.form().TimerMove->enabled());
        run.form().TimerMove->stop();
    }
}

TEST_F(GameWindowTest, StartKeepsTheKeyboardFocus)
{
    const QWidget* start = run.view().widgetFor(*run.form().ButtonStart);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), start);
    QTest::mouseClick(&run.view(), Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_EQ(QApplication::focusWidget(), start);
}

struct OptionMarks {
    bool soundOff, soundOn, quick, slow, hints;
    friend bool operator==(const OptionMarks&, const OptionMarks&) = default;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const OptionMarks& m)
{
    return os << "off " << m.soundOff << " on " << m.soundOn << " quick " << m.quick << " slow " << m.slow
              << " hints " << m.hints;
}

TEST_F(GameWindowTest, OptionMenuShowsTheGamesCheckMarksAfterEveryCommand)
{
    // Qt would toggle a checkable action by itself; the marks shown must be
    // the game's after each command, whatever Qt did.
    TForm1& f = run.form();
    MenuBarBinder& menus = run.window().menus();
    auto shown = [&] {
        auto c = [&](kit::MenuItem* item) { return menus.actionFor(*item)->isChecked(); };
        return OptionMarks{c(f.MenuOpcjeSoundOff), c(f.MenuOpcjeSoundOn), c(f.MenuOpcjeSpeed), c(f.MenuOpcjeSlow),
                           c(f.MenuOpcjeHint)};
    };
    struct Step {
        kit::MenuItem* chosen;
        OptionMarks after;
        int moveInterval;
    };
    const std::vector<Step> steps{
        {f.MenuOpcjeSpeed, {false, true, true, false, true}, 100},
        {f.MenuOpcjeSpeed, {false, true, true, false, true}, 100}, // already checked: nothing changes
        {f.MenuOpcjeHint, {false, true, true, false, false}, 100},
        {f.MenuOpcjeSlow, {false, true, false, true, false}, 150},
        {f.MenuOpcjeSoundOff, {true, false, false, true, false}, 150},
        {f.MenuOpcjeSoundOff, {true, false, false, true, false}, 150},
        {f.MenuOpcjeHint, {true, false, false, true, true}, 150},
        {f.MenuOpcjeSoundOn, {false, true, false, true, true}, 150},
    };
    EXPECT_EQ(shown(), (OptionMarks{false, true, false, true, true}));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        menus.actionFor(*steps[i].chosen)->trigger();
        EXPECT_EQ(shown(), steps[i].after) << "step " << i;
        EXPECT_EQ(f.TimerMove->interval(), steps[i].moveInterval) << "step " << i;
    }
}

TEST_F(GameWindowTest, MenuBarKeepsCaptionsAndFollowsEnabling)
{
    TForm1& f = run.form();
    MenuBarBinder& menus = run.window().menus();
    const std::vector<std::pair<kit::MenuItem*, QString>> captions{
        {f.MenuFile, "&File"},       {f.MenuFileKoniec1, "&Close"}, {f.Opcje1, "Option"},
        {f.MenuHelp, "&Help"},       {f.MenuHelpPomoc, "&Help"},    {f.MenuHelpAbout, "&About"},
        {f.MenuOpcjeSlow, "Slow Bamso"}, {f.Legenda1, "Story"},
    };
    for (const auto& [item, caption] : captions)
        EXPECT_EQ(menus.actionFor(*item)->text(), caption) << item->name();
    EXPECT_TRUE(menus.actionFor(*f.N4)->isSeparator());

    // A command the game greys out is greyed here and cannot be chosen.
    f.MenuOpcjeSoundOn->setEnabled(false);
    QAction* soundOn = menus.actionFor(*f.MenuOpcjeSoundOn);
    EXPECT_FALSE(soundOn->isEnabled());
    menus.actionFor(*f.MenuOpcjeSoundOff)->trigger();
    soundOn->trigger();
    EXPECT_EQ(f.state.SoundOn, 0);
    EXPECT_FALSE(soundOn->isChecked());
    f.MenuOpcjeSoundOn->setEnabled(true);
    EXPECT_TRUE(soundOn->isEnabled());
}

TEST_F(GameWindowTest, PopupShowsTheCommandsAsThePopupHandlerLeftThem)
{
    // In the park the letter's menu handler greys "Open", even when it was
    // enabled a moment before the menu opened.
    TForm1& f = run.form();
    f.PopupMenu1Open->setEnabled(true);
    PopupWatcher watcher;
    QTest::mousePress(&run.view(), Qt::RightButton, {}, centreOf(*f.ImageList));
    ASSERT_TRUE(watcher.shown);
    EXPECT_EQ(watcher.shown->name, "PopupMenu1");
    EXPECT_EQ(watcher.shown->items, (std::vector<ShownItem>{{"Take", true}, {"Open", false}}));
}

TEST_F(GameWindowTest, RightClicksOpenTheMenuOfWhatIsUnderThePointer)
{
    TForm1& f = run.form();
    QWidget* start = run.view().widgetFor(*f.ButtonStart);
    QWidget* panel = run.view().widgetFor(*f.Panel1);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(panel, nullptr);
    struct Case {
        const char* what;
        QWidget* widget;
        QPoint at;
        const char* menu; // null: nothing opens
    };
    const kit::Rect score = f.LabelScore->bounds();
    const std::vector<Case> cases{
        {"START button", start, QPoint(5, 5), "PopupMenuMain"},
        {"score label", panel, QPoint(score.left + 1, score.top + 2), "PopupMenuMain"},
        {"bare panel", panel, QPoint(3, 3), "PopupMenuMain"},
        {"letter", &run.view(), centreOf(*f.ImageList), "PopupMenu1"},
        {"hero", &run.view(), centreOf(*f.ImageBamso), nullptr},
        {"backdrop", &run.view(), QPoint(20, 20), nullptr},
    };
    for (const Case& c : cases) {
        PopupWatcher watcher;
        QTest::mousePress(c.widget, Qt::RightButton, {}, c.at);
        QTest::mouseRelease(c.widget, Qt::RightButton, {}, c.at);
        if (c.menu) {
            ASSERT_TRUE(watcher.shown) << c.what;
            EXPECT_EQ(watcher.shown->name, c.menu) << c.what;
        } else {
            EXPECT_FALSE(watcher.shown) << c.what;
        }
    }
}

TEST_F(GameWindowTest, AChosenPopupCommandRuns)
{
    // "Take" on the letter in the park reads it: the stage moves on.
    TForm1& f = run.form();
    ASSERT_EQ(f.state.Stage, 0);
    PopupWatcher watcher("Take");
    QTest::mousePress(&run.view(), Qt::RightButton, {}, centreOf(*f.ImageList));
    ASSERT_TRUE(watcher.shown);
    EXPECT_EQ(f.state.Stage, 1);
}

TEST_F(GameWindowTest, HintsComeFromTheElementUnderThePointerWhileTheyAreOn)
{
    TForm1& f = run.form();
    QWidget* start = run.view().widgetFor(*f.ButtonStart);
    ASSERT_NE(start, nullptr);
    // A tip already up stays up (Qt hides tips after a delay) unless a new
    // hint replaces it.
    const QString none = QStringLiteral("no new tip");
    auto hintAt = [&](QWidget* w, QPoint at) {
        QToolTip::showText(w->mapToGlobal(at), none, w);
        QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &help);
        return QToolTip::text() == none ? QString() : QToolTip::text();
    };
    struct Case {
        const char* what;
        QWidget* widget;
        QPoint at;
        QString withHints, withoutHints;
    };
    const std::vector<Case> cases{
        {"letter", &run.view(), centreOf(*f.ImageList), "To read out, click it right mouse button - menu appear", ""},
        {"START", start, QPoint(5, 5), "Begin", ""},
        {"hero", &run.view(), centreOf(*f.ImageBamso), "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hintAt(c.widget, c.at), c.withHints) << c.what;
    run.window().menus().actionFor(*f.MenuOpcjeHint)->trigger();
    for (const Case& c : cases)
        EXPECT_EQ(hintAt(c.widget, c.at), c.withoutHints) << c.what;
}

// Collects the areas the view and the panel paint.
class PaintRecorder : public QObject {
public:
    QRegion painted;
    std::int64_t area() const
    {
        std::int64_t a = 0;
        for (const QRect& r : painted)
            a += std::int64_t(r.width()) * r.height();
        return a;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* w = static_cast<QWidget*>(watched);
            const QRegion r = static_cast<QPaintEvent*>(event)->region();
            painted += r.translated(w->mapTo(w->window(), QPoint(0, 0)));
        }
        return false;
    }
};

TEST_F(GameWindowTest, AWalkingStepRepaintsOnlyWhatChanged)
{
    // One step moves the hero 15 pixels and swaps his picture: the repaint is
    // the hero's old and new boxes, a small part of the window.
    TForm1& f = run.form();
    QWidget& view = run.view();
    PaintRecorder recorder;
    view.installEventFilter(&recorder);
    run.view().widgetFor(*f.Panel1)->installEventFilter(&recorder);
    settle();
    recorder.painted = QRegion();

    f.ShapeCel->setLeft(f.ImageBamso->left() + 300);
    f.TimerMove->start();
    const kit::Rect before = f.ImageBamso->bounds();
    recorder.painted = QRegion();
    f.TimerMove->tick();
    f.TimerMove->stop();
    f.TimerFazy->stop();
    settle();

    ASSERT_EQ(f.ImageBamso->left(), before.left + 15);
    const std::int64_t whole = std::int64_t(view.width()) * view.height();
    EXPECT_GT(recorder.area(), 0);
    EXPECT_LT(recorder.area(), whole / 20) << "painted " << recorder.area() << " of " << whole;
    EXPECT_TRUE(recorder.painted.contains(QRect(before.left, before.top, before.width, before.height)
                                              .translated(view.mapTo(&run.window(), QPoint(0, 0)))));
}

TEST_F(GameWindowTest, RedrawingTheWindowRendersNoArtworkAgain)
{
    // Every picture shown was rendered when first drawn; drawing the window
    // again is all cache hits.
    (void)run.window().grab();
    const int renders = run.platform.pictures().renderCount();
    if (renders == 0)
        GTEST_SKIP() << "no artwork built into this program";
    (void)run.window().grab();
    (void)run.window().grab();
    EXPECT_EQ(run.platform.pictures().renderCount(), renders);
}

TEST_F(GameWindowTest, ClosingTheGameWindowEndsTheProgram)
{
    // The close only asks the loop to end, after the current event.
    bool stuck = false;
    QTimer::singleShot(0, &run.window(), [&] { run.window().close(); });
    // Should the quit never come, the test must still end.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        stuck = true;
        QCoreApplication::exit(1);
    });
    guard.start(20000);
    // The application's own loop, as main() runs it; the close ends it.
    QApplication::exec();
    EXPECT_FALSE(stuck);
    EXPECT_TRUE(run.window().isVisible()) << "the window stays until the program shuts down";
}

} // namespace
} // namespace bamso::test
