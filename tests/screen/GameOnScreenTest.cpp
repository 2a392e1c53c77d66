// The real game on a real X server, played with real pointer events and
// judged by the server's own pixels and pointer shapes:
//  - a whole game to the win box (three levels, the mouse's catch, the dark
//    chamber, a sound that fails), where after every step the screen as the
//    game repainted it equals a full repaint, and a new news sentence shows;
//  - the About animation frame by frame, on opening, replay and reactivation;
//  - the Billboard's five text lines;
//  - the pointer's shape over each kind of element.
// Run by run.sh inside a virtual X server, once per scale factor.

#include "ScreenCheck.h"
#include "ScreenScript.h"
#include "XServer.h"

#include "AboutAnim/AboutAnim.h"
#include "app/Program.h"
#include "host/FormView.h"
#include "host/FormWindow.h"
#include "host/Game.h"
#include "host/PictureCache.h"
#include "host/QtPlatform.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bamso::screentest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The program as main() runs it, with its sounds in a folder of the test's
// own so that one can be spoilt on the way.
class ProgramOnScreen {
public:
    ProgramOnScreen()
    {
        const QString built = QStringLiteral(BAMSO_TEST_BIN_DIR "/SOUND");
        QDir().mkpath(dir.filePath(QStringLiteral("SOUND")));
        for (const QString& name : QDir(built).entryList(QDir::Files))
            QFile::copy(built + QLatin1Char('/') + name, dir.filePath(QStringLiteral("SOUND/") + name));
        platform.setExecutableDir(dir.path().toStdString() + "/");
        program = std::make_unique<Program>(platform);
        program->create();
        program->showMainWindow();
    }
    ~ProgramOnScreen()
    {
        platform.releaseWindows();
        program->shutDown();
    }

    TForm1& game() const { return *program->Form1; }
    TAboutBox& about() const { return *program->AboutBox; }
    TFormReklama& billboard() const { return *program->FormReklama; }
    host::FormView* view(const kit::Form& form) const
    {
        host::FormWindow* w = platform.windowOf(form);
        return w ? &w->view() : nullptr;
    }
    QString soundFile(const char* name) const { return dir.filePath(QStringLiteral("SOUND/") + QLatin1String(name)); }

    QTemporaryDir dir;
    host::QtPlatform platform;
    std::unique_ptr<Program> program;
};

class OnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.isOpen()) << "no X display";
        ASSERT_TRUE(run.dir.isValid());
        scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        script.onFailure = [this] {
            check.save(x.grabAll(), scale.toStdString() + "-failure");
            const GameState& s = g().state;
            return "stage " + std::to_string(s.Stage) + ", scene " + std::to_string(s.Scene) + ", indoors " +
                   std::to_string(s.Indoors) + ", jars " + std::to_string(s.Jars) + ", hero at " +
                   std::to_string(g().ImageBamso->left()) + "; screen saved";
        };
    }

    // ---- where things are, in the server's device pixels
    QPoint at(const kit::Form& form, const kit::Element& e, QPoint offset) const
    {
        const kit::Rect b = e.clientBounds();
        return ScreenCheck::onScreen(*run.view(form), QPoint(b.left, b.top) + offset);
    }
    QPoint middleOf(const kit::Form& form, const kit::Element& e) const
    {
        return at(form, e, QPoint(e.width() / 2, e.height() / 2));
    }
    QRect boxOf(const kit::Form& form, const kit::Element& e) const
    {
        const kit::Rect b = e.clientBounds();
        return ScreenCheck::onScreen(*run.view(form), QRect(b.left, b.top, b.width, b.height));
    }

    // ---- the game's state
    TForm1& g() const { return run.game(); }
    bool walking() const { return g().TimerMove->enabled(); }
    int scene() const { return g().state.Scene; }

    // ---- tasks
    // The screen equals a full repaint; a changed news sentence is seen.
    void checkScreen(const std::string& step)
    {
        script.then("screen after " + step, [this, step] {
            // Scenery drawn in the background replaces its stretched bitmap
            // within moments; the screen is judged once it has.
            run.platform.pictures().finishBackgroundDrawing();
            const std::string news = g().LabelNews->text();
            const QRect newsBox = boxOf(g(), *g().LabelNews) | lastNewsBox;
            if (const std::string why = check.incrementalEqualsFull(scale.toStdString() + "-" + step); !why.empty())
                script.fail(why);
            else if (news != lastNews && !lastScreen.isNull() && !newsBox.isEmpty() &&
                     check.lastScreen().copy(newsBox) == lastScreen.copy(newsBox))
                script.fail("the news \"" + news + "\" does not show");
            lastNews = news;
            lastNewsBox = boxOf(g(), *g().LabelNews);
            lastScreen = check.lastScreen();
            ++checks;
            return true;
        });
    }

    // A left click that puts the marker at `markerLeft` of the client area,
    // high in the outdoor strip.
    void clickMarker(int markerLeft)
    {
        host::FormView& view = *run.view(g());
        // The click rule: marker left = cursor x - window left - 8.
        const QPoint global(g().left() + markerLeft + 8, view.mapToGlobal(QPoint(0, 12)).y());
        const qreal ratio = view.devicePixelRatioF();
        x.click(QPoint(qRound(global.x() * ratio), qRound(global.y() * ratio)));
    }

    void walkToScene(int target)
    {
        auto lastClick = std::make_shared<Clock::time_point>();
        script.then("walk to scene " + std::to_string(target), [this, target, lastClick] {
            // Once there the next click gives him a new goal at once.
            if (scene() == target)
                return true;
            // The first click turns him whatever he was doing.
            const bool first = *lastClick == Clock::time_point();
            if (first || (!walking() && Clock::now() - *lastClick > 300ms)) {
                clickMarker(scene() < target ? g().clientWidth() - 6 : -5);
                *lastClick = Clock::now();
            }
            return false;
        }, 60s);
        checkScreen("scene " + std::to_string(target));
    }

    // Walks to stand just right of the object, clear of the point a right
    // click hits.
    void walkTo(kit::Image* TForm1::*object)
    {
        auto clicked = std::make_shared<std::optional<Clock::time_point>>();
        script.then("walk to an object", [this, object, clicked] {
            const kit::Image& o = *(g().*object);
            if (!*clicked) {
                clickMarker(o.left() + 4 + 23 + 19 + 4);
                *clicked = Clock::now();
                return false;
            }
            return !walking() && Clock::now() - **clicked > 300ms;
        });
        checkScreen("walk");
    }

    // Stops him where he is: a marker just ahead of him.
    void standStill()
    {
        auto clicked = std::make_shared<std::optional<Clock::time_point>>();
        script.then("stand still", [this, clicked] {
            if (!*clicked) {
                clickMarker(g().state.HeroX + 5);
                *clicked = Clock::now();
                return false;
            }
            return !walking() && Clock::now() - **clicked > 100ms;
        });
        checkScreen("standing");
    }

    void walkLeftUntilStage(int stage)
    {
        auto lastClick = std::make_shared<Clock::time_point>();
        script.then("walk left to stage " + std::to_string(stage), [this, stage, lastClick] {
            if (g().state.Stage == stage)
                return true;
            if (!walking() && Clock::now() - *lastClick > 300ms) {
                clickMarker(-5);
                *lastClick = Clock::now();
            }
            return false;
        }, 60s);
        checkScreen("stage " + std::to_string(stage));
    }

    // A right click on the object and a command from its popup menu.
    void use(kit::Image* TForm1::*object, kit::MenuItem* TForm1::*item, int stageAfter = -1)
    {
        auto rclicked = std::make_shared<bool>(false);
        script.then("right click an object", [this, object, rclicked] {
            if (!*rclicked) {
                x.click(at(g(), *(g().*object), QPoint(4, 4)), 3);
                *rclicked = true;
            }
            return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
        });
        checkScreen("menu");
        chooseFromPopup([this, item] { return g().*item; });
        if (stageAfter >= 0)
            script.then("stage " + std::to_string(stageAfter), [this, stageAfter] { return g().state.Stage == stageAfter; });
        checkScreen("action");
    }

    void chooseFromPopup(std::function<kit::MenuItem*()> item)
    {
        auto chosen = std::make_shared<bool>(false);
        script.then("choose from the menu", [this, item, chosen] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (*chosen)
                return menu == nullptr;
            if (!menu)
                return false;
            const QString caption = plain(QString::fromStdString(item()->caption()));
            for (QAction* a : menu->actions())
                if (plain(a->text()) == caption) {
                    x.click(ScreenCheck::onScreen(*menu, menu->actionGeometry(a).center()));
                    *chosen = true;
                    return false;
                }
            script.fail("no item " + caption.toStdString() + " in the menu");
            return false;
        });
    }

    // The game's menu bar: an entry, then an item of its menu.
    void fromMenuBar(kit::MenuItem* TForm1::*entry, kit::MenuItem* TForm1::*item)
    {
        // Clicked again only when a click has had time to open the menu: a
        // second click still on its way when the first one's menu opens would
        // close it again.
        auto clicked = std::make_shared<std::optional<Clock::time_point>>();
        script.then("open a menu of the menu bar", [this, entry, clicked] {
            if (QApplication::activePopupWidget())
                return true;
            if (*clicked && Clock::now() - **clicked < std::chrono::seconds(2))
                return false;
            auto* bar = run.view(g())->window()->findChild<QMenuBar*>();
            const QString caption = plain(QString::fromStdString((g().*entry)->caption()));
            for (QAction* a : bar ? bar->actions() : QList<QAction*>{})
                if (plain(a->text()) == caption) {
                    x.click(ScreenCheck::onScreen(*bar, bar->actionGeometry(a).center()));
                    *clicked = Clock::now();
                }
            return false;
        });
        chooseFromPopup([this, item] { return g().*item; });
    }

    // A message box with the text, seen on the screen, then its button pressed.
    void dismissBox(const std::string& what, std::function<bool(const QString&)> expected)
    {
        script.then("box: " + what, [expected] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box && box->isVisible() && expected(box->text());
        });
        checkScreen("box " + what);
        auto pressed = std::make_shared<bool>(false);
        script.then("dismiss " + what, [this, pressed] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return *pressed;
            if (!*pressed && !box->buttons().isEmpty()) {
                QAbstractButton* ok = box->buttons().front();
                x.click(ScreenCheck::onScreen(*ok, ok->rect().center()));
                *pressed = true;
            }
            return false;
        });
        checkScreen("after box " + what);
    }

    // A left click on the middle of an element of any of the game's windows.
    void clickOn(const std::string& what, const kit::Form& form, const kit::Element& e)
    {
        script.then("click " + what, [this, &form, &e] {
            x.click(middleOf(form, e));
            return true;
        });
    }

    // One run of the About animation as the screen shows it: each new picture
    // in the frame's place, and when it came.
    struct Seen {
        QImage image;
        Clock::time_point when;
    };
    // The run's pictures are read from inside the animation's own tick, once
    // the tick's repaint has reached the server: on a busy machine two ticks
    // may pass between two steps of the script, and a sampler would miss a
    // frame the screen did show. Starts before the action that plays the run,
    // with the picture shown before it.
    void recordAboutRun(std::shared_ptr<std::vector<Seen>> seen)
    {
        script.then("record the About run", [this, seen] {
            kit::Timer& timer = *run.about().Timer1;
            if (!aboutTickHooked) {
                timer.onTimer = [this, tick = timer.onTimer] {
                    // A window shown again by the action: what it shows before the first tick.
                    if (aboutRecording && aboutRecording->empty())
                        recordAboutPicture(*aboutRecording);
                    tick();
                    ++aboutTicks;
                    if (aboutRecording)
                        recordAboutPicture(*aboutRecording);
                };
                aboutTickHooked = true;
            }
            aboutTicks = 0;
            aboutRecording = seen;
            recordAboutPicture(*seen);
            return true;
        });
    }
    void recordAboutPicture(std::vector<Seen>& seen)
    {
        if (!run.view(run.about()) || !run.view(run.about())->isVisible())
            return; // not shown: nothing of it on the screen
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        XServer::syncQt();
        const QImage now = x.grab(boxOf(run.about(), *run.about().ImageTarget));
        if (seen.empty() || seen.back().image != now)
            seen.push_back({now, Clock::now()});
    }
    // Waits for the end of the run being recorded.
    void watchAboutRun(const std::string& what)
    {
        waitFor("the end of the About run for " + what,
                [this] { return aboutTicks > 0 && !run.about().Timer1->enabled(); });
        script.then("stop recording the About run for " + what, [this] {
            recordAboutPicture(*aboutRecording);
            aboutRecording = nullptr;
            return true;
        });
        checkScreen("About after " + what);
    }

    // The frames the strip holds, as the About window draws them.
    std::vector<QImage> aboutFrames()
    {
        host::PictureCache pictures;
        const kit::Image& target = *run.about().ImageTarget;
        const qreal ratio = run.view(run.about())->devicePixelRatioF();
        std::vector<QImage> frames;
        for (int k = 0; k < 45; ++k) {
            const kit::Picture work{.source = "ImageSource", .role = kit::PictureRole::Bitmap, .width = 60, .height = 2700, .cell = kit::StripCell{.index = k, .count = bamso::kAboutFrames}};
            frames.push_back(pictures
                                 .pixmap({work, QRect(0, 0, target.width(), target.height()),
                                          QSize(target.width(), target.height()), ratio, false})
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32));
        }
        return frames;
    }

    // The run shows frames 1 to 44 in order, each for about a tick, after
    // whatever the picture showed before.
    void expectWholeRun(const std::string& what, const std::vector<Seen>& seen, bool blankFirst)
    {
        SCOPED_TRACE(what);
        const std::vector<QImage> frames = aboutFrames();
        // Equal frames of the strip (the figure at rest) look alike on screen.
        std::vector<int> expected;
        for (int k = 1; k <= 44; ++k)
            if (expected.empty() || frames[std::size_t(expected.back())] != frames[std::size_t(k)])
                expected.push_back(k);
        std::vector<int> shown;
        std::vector<Clock::time_point> when;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            int frame = -1;
            for (int k = 44; k >= 0 && frame < 0; --k)
                if (frames[std::size_t(k)] == seen[i].image)
                    frame = k;
            // What it showed before the run: the first picture, or for a window
            // just opening whatever lay there until its first frame.
            if (shown.empty() && (blankFirst ? frame < 0 : i == 0 && frame >= 0))
                continue;
            if (frame < 0) {
                check.save(seen[i].image, what + "-unknown-frame");
                ADD_FAILURE() << "picture " << i << " of the run is no frame of the strip";
                continue;
            }
            if (frame == 0)
                frame = 44; // the same picture as the last
            shown.push_back(frame);
            when.push_back(seen[i].when);
        }
        // Frames equal to their predecessor are never seen as a change.
        std::vector<int> collapsed;
        for (int k : shown)
            if (collapsed.empty() || frames[std::size_t(collapsed.back())] != frames[std::size_t(k)])
                collapsed.push_back(k);
        std::vector<int> expectedClasses;
        for (int k : expected)
            expectedClasses.push_back(k);
        // Identify equal pictures by their first frame number.
        auto firstEqual = [&](int k) {
            for (int j = 1; j <= 44; ++j)
                if (frames[std::size_t(j)] == frames[std::size_t(k)])
                    return j;
            return k;
        };
        for (int& k : collapsed)
            k = firstEqual(k);
        for (int& k : expectedClasses)
            k = firstEqual(k);
        EXPECT_EQ(collapsed, expectedClasses);
        if (when.size() > 2) {
            std::vector<double> gaps;
            for (std::size_t i = 1; i < when.size(); ++i)
                gaps.push_back(std::chrono::duration<double, std::milli>(when[i] - when[i - 1]).count());
            std::sort(gaps.begin(), gaps.end());
            const double median = gaps[gaps.size() / 2];
            // One frame a tick of 100 ms; a loaded machine may be late, but
            // frames never come twice a tick.
            EXPECT_GT(median, 60.0);
            EXPECT_LT(median, 400.0);
        }
    }

    // Rows of text in a box: runs of rows holding any pixel that is not the
    // box's background (its top-left pixel's colour), and where the last ends.
    struct TextRows {
        int count = 0;
        int lastEnd = -1;
        int height = 0;
    };
    static TextRows textRows(const QImage& box)
    {
        TextRows rows{0, -1, box.height()};
        const QRgb ground = box.pixel(0, 0);
        bool inRow = false;
        for (int y = 0; y < box.height(); ++y) {
            bool ink = false;
            for (int xx = 0; xx < box.width() && !ink; ++xx)
                ink = box.pixel(xx, y) != ground;
            if (ink && !inRow)
                ++rows.count;
            if (ink)
                rows.lastEnd = y;
            inRow = ink;
        }
        return rows;
    }

    void waitFor(const std::string& what, std::function<bool()> condition,
                 std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        script.then(what, std::move(condition), limit);
    }

    void runScript()
    {
        script.run();
        // A failure may leave a menu or a box of the game open.
        for (const std::string& f : script.failures())
            ADD_FAILURE() << f;
    }

    XServer x;
    ProgramOnScreen run;
    ScreenCheck check{x, QStringLiteral(BAMSO_SCREEN_ARTIFACTS)};
    ScreenScript script;
    QString scale;
    std::string lastNews;
    QRect lastNewsBox;
    // The About run being recorded from its ticks.
    std::shared_ptr<std::vector<Seen>> aboutRecording;
    bool aboutTickHooked = false;
    int aboutTicks = 0;
    QImage lastScreen;
    int checks = 0;
};

// One step of the quest: walk to a scene (0: stay), stand by an object,
// choose from its menu, and the stage it leads to (-1: unchanged).
struct QuestStep {
    int scene;
    kit::Image* TForm1::*object;
    kit::MenuItem* TForm1::*item;
    int stageAfter;
};

// The two popup menus: for things outdoors and in the house.
constexpr auto kOutdoorUse = &TForm1::PopupMenu1Use;
constexpr auto kOutdoorOpen = &TForm1::PopupMenu1Open;
constexpr auto kIndoorUse = &TForm1::PopupMenu2Use;
constexpr auto kIndoorOpen = &TForm1::PopupMenu2Open;

// The letter sends Bamso to the house, which is locked; the key opens it.
const QuestStep kIntoTheHouse[] = {
    {1, &TForm1::ImageList, kOutdoorUse, 1},
    {3, &TForm1::ImageDoor, kOutdoorOpen, 2},
    {1, &TForm1::ImageKey, kOutdoorUse, 3},
    {3, &TForm1::ImageDoor, kOutdoorOpen, 4},
};
// The scroll's advice, the cheese out of reach, the ladder from the garden,
// the cheese, and in again towards the dark chamber.
const QuestStep kTheCheese[] = {
    {2, &TForm1::ImageScroll, kIndoorUse, 5},     {4, &TForm1::ImageSer, kIndoorUse, 6},
    {3, &TForm1::ImageKeyhole, kIndoorOpen, -1}, {0, &TForm1::ImageDrabina2, kOutdoorUse, 7},
    {4, &TForm1::ImageSer, kIndoorUse, 8},        {3, &TForm1::ImageDoor, kOutdoorOpen, -1},
};
// Out for the candle, in again, and through to the chamber.
const QuestStep kTheCandle[] = {
    {3, &TForm1::ImageKeyhole, kIndoorOpen, -1},
    {4, &TForm1::ImageCandle, kOutdoorUse, 10},
    {3, &TForm1::ImageDoor, kOutdoorOpen, -1},
};

class WholeGame : public OnScreen {
protected:
    template <std::size_t N>
    void play(const QuestStep (&steps)[N])
    {
        for (const QuestStep& step : steps) {
            if (step.scene != 0)
                walkToScene(step.scene);
            walkTo(step.object);
            use(step.object, step.item, step.stageAfter);
        }
    }
    void setApplause(bool playable)
    {
        waitFor(playable ? "mend the applause" : "spoil the applause", [this, playable] {
            QFile::remove(run.soundFile("oklaski.wav"));
            if (playable)
                return QFile::copy(QStringLiteral(BAMSO_TEST_BIN_DIR "/SOUND/oklaski.wav"), run.soundFile("oklaski.wav"));
            QFile f(run.soundFile("oklaski.wav"));
            return f.open(QIODevice::WriteOnly) && f.write("RIFF") == 4;
        });
    }
};

TEST_F(WholeGame, ShowsEveryChangeAsItHappens)
{
    // The rules, not the pace, are under test: Bamso walks a step every
    // 4 ms instead of every 150.
    g().TimerMove->setInterval(4);
    checkScreen("start");
    for (int level = 1; level <= 3; ++level) {
        play(kIntoTheHouse);
        if (level == 1) {
            // The mouse's catch: Bamso waits in the corridor until it has him
            // and the game starts again in the park.
            walkToScene(2);
            standStill();
            waitFor("the mouse catches Bamso", [this] { return g().state.Stage == 0 && g().state.Indoors == 0; }, 90s);
            checkScreen("caught");
            play(kIntoTheHouse);
        }
        play(kTheCheese);
        walkLeftUntilStage(9); // the dark chamber
        play(kTheCandle);
        walkToScene(1);
        walkTo(&TForm1::ImageHoney);
        // The applause for the first jar cannot be played.
        if (level == 1)
            setApplause(false);
        use(&TForm1::ImageHoney, kIndoorUse);
        if (level == 1) {
            dismissBox("sound failure", [](const QString& text) { return text.contains(QLatin1String("oklaski")); });
            setApplause(true);
        }
        if (level < 3)
            waitFor("level " + std::to_string(level) + " done",
                    [this, level] { return g().state.Jars == level && g().state.Stage == 0; });
    }
    dismissBox("won", [](const QString& text) { return text == QLatin1String("Your`re won !!! Bamso isn`t hungry"); });
    waitFor("a new game", [this] { return g().state.Jars == 0; });
    checkScreen("new game");
    runScript();
    EXPECT_GT(checks, 150);
}

TEST_F(OnScreen, TheAboutAnimationAndTheBillboardTextShow)
{
    auto opened = std::make_shared<std::vector<Seen>>();
    auto replayed = std::make_shared<std::vector<Seen>>();
    auto reactivated = std::make_shared<std::vector<Seen>>();
    TAboutBox& about = run.about();
    recordAboutRun(opened);
    fromMenuBar(&TForm1::MenuHelp, &TForm1::MenuHelpAbout);
    watchAboutRun("opening");
    // A click on the panel plays it again.
    recordAboutRun(replayed);
    clickOn("the About panel", about, *about.Version);
    watchAboutRun("replay");
    // Over to the Billboard; its text box shows all of its lines.
    clickOn("Billboard", about, *about.BitBtnReklama);
    waitFor("the Billboard", [this] { return run.view(run.billboard()) && run.view(run.billboard())->isVisible(); });
    checkScreen("Billboard");
    script.then("the Billboard's lines", [this] {
        QWidget* memo = run.view(run.billboard())->widgetFor(*run.billboard().Memo1);
        auto* text = memo ? memo->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport")) : nullptr;
        if (!text)
            text = memo;
        const TextRows rows = textRows(x.grab(ScreenCheck::onScreen(*text, text->rect())));
        const int lines = int(run.billboard().Memo1->lines().size());
        if (rows.count != lines || rows.lastEnd >= rows.height - 1) {
            check.save(x.grab(ScreenCheck::onScreen(*text, text->rect())), "billboard-text");
            script.fail(std::to_string(rows.count) + " rows of text seen of " + std::to_string(lines) +
                        ", the last ending at row " + std::to_string(rows.lastEnd) + " of " +
                        std::to_string(rows.height));
        }
        return true;
    });
    // Shown again, the About window is active again and plays again.
    recordAboutRun(reactivated);
    fromMenuBar(&TForm1::MenuHelp, &TForm1::MenuHelpAbout);
    watchAboutRun("reactivation");
    runScript();
    expectWholeRun("opening", *opened, true);
    expectWholeRun("replay", *replayed, false);
    expectWholeRun("reactivation", *reactivated, false);
}

// The shapes the server shows for Qt's arrow, hand and cross, learnt from a
// window of the test's own.
class PointerShapes : public OnScreen {
protected:
    void learnShapes()
    {
        probe = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
        probe->setGeometry(0, 0, 90, 30);
        const Qt::CursorShape shapes[] = {Qt::ArrowCursor, Qt::PointingHandCursor, Qt::CrossCursor};
        for (int i = 0; i < 3; ++i) {
            auto* cell = new QWidget(probe.get());
            cell->setGeometry(30 * i, 0, 30, 30);
            cell->setCursor(shapes[i]);
        }
        probe->show();
        for (int i = 0; i < 3; ++i) {
            auto last = std::make_shared<CursorLook>();
            auto steady = std::make_shared<int>(0);
            script.then("learn a pointer shape", [this, i, last, steady] {
                if (!probe->isVisible())
                    return false;
                x.moveTo(ScreenCheck::onScreen(*probe, QPoint(30 * i + 15, 15)));
                const CursorLook now = x.cursor();
                *steady = now == *last ? *steady + 1 : 0;
                *last = now;
                if (*steady < 20)
                    return false;
                looks[i] = now;
                return true;
            });
        }
        script.then("put the probe away", [this] {
            probe->hide();
            if (looks[0] == looks[1] || looks[1] == looks[2] || looks[0] == looks[2])
                script.fail("the server shows the same shape for two of arrow, hand and cross");
            return true;
        });
    }

    enum Shape { Arrow, Hand, Cross };
    void expectShape(const std::string& over, std::function<QPoint()> where, Shape shape)
    {
        static const char* const names[] = {"arrow", "hand", "cross"};
        script.then("the pointer over " + over + " is " + names[shape], [this, where, shape] {
            x.moveTo(where());
            return x.cursor() == looks[shape];
        }, std::chrono::seconds(3));
    }

    std::unique_ptr<QWidget> probe;
    CursorLook looks[3];
};

TEST_F(PointerShapes, FollowTheElementUnderThePointer)
{
    learnShapes();
    TForm1& game = g();
    const kit::Form& form = game;
    // Each move comes from a place with another shape, so that a shape left
    // behind by the place before would show.
    expectShape("the letter", [&] { return middleOf(form, *game.ImageList); }, Hand);
    expectShape("START", [&] { return middleOf(form, *game.ButtonStart); }, Arrow);
    expectShape("the letter again", [&] { return middleOf(form, *game.ImageList); }, Hand);
    expectShape("the bare panel", [&] { return at(form, *game.Panel1, QPoint(game.Panel1->width() - 3, 3)); }, Arrow);
    expectShape("the letter, third time", [&] { return middleOf(form, *game.ImageList); }, Hand);
    expectShape("the scenery", [&] { return at(form, *game.ImageUp, QPoint(5, 5)); }, Arrow);

    fromMenuBar(&TForm1::MenuHelp, &TForm1::MenuHelpAbout);
    TAboutBox& about = run.about();
    waitFor("About", [this] { return run.view(run.about()) && run.view(run.about())->isVisible(); });
    expectShape("the e-mail link", [&] { return middleOf(about, *about.Label5); }, Hand);
    expectShape("the About panel", [&] { return middleOf(about, *about.Version); }, Arrow);
    expectShape("the web link", [&] { return middleOf(about, *about.Label2); }, Hand);
    expectShape("the About surface", [&] { return at(about, *about.Panel1, QPoint(-4, -4)); }, Cross);
    expectShape("\"?\"", [&] { return middleOf(about, *about.SpeedButton1); }, Hand);
    expectShape("the About panel again", [&] { return at(about, *about.Panel1, QPoint(3, 3)); }, Arrow);
    expectShape("\"?\" again", [&] { return middleOf(about, *about.SpeedButton1); }, Hand);
    expectShape("OK", [&] { return middleOf(about, *about.BitBtnOK); }, Arrow);
    expectShape("the About surface again", [&] { return at(about, *about.BitBtnOK, QPoint(-3, 3)); }, Cross);
    runScript();
}

} // namespace
} // namespace bamso::screentest

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bamso::host::prepareApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
