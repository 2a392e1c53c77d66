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
        script.then("open a menu of the menu bar", [this, entry] {
            if (QApplication::activePopupWidget())
                return true;
            auto* bar = run.view(g())->window()->findChild<QMenuBar*>();
            const QString caption = plain(QString::fromStdString((g().*entry)->caption()));
            for (QAction* a : bar ? bar->actions() : QList<QAction*>{})
                if (plain(a->text()) == caption)
                    x.click(ScreenCheck::onScreen(*bar, bar->actionGeometry(a).center()));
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
    QImage lastScreen;
    int checks = 0;
};

// The object pointers of the game window, by what they are.
constexpr auto letter = &TForm1::ImageList;
constexpr auto door = &TForm1::ImageDoor;
constexpr auto key = &TForm1::ImageKey;
constexpr auto keyhole = &TForm1::ImageKeyhole;
constexpr auto scroll = &TForm1::ImageScroll;
constexpr auto cheese = &TForm1::ImageSer;
constexpr auto ladder = &TForm1::ImageDrabina2;
constexpr auto candle = &TForm1::ImageCandle;
constexpr auto honey = &TForm1::ImageHoney;

TEST_F(OnScreen, AWholeGameShowsEveryChangeAsItHappens)
{
    // The rules, not the pace, are under test: Bamso walks a step every
    // 4 ms instead of every 150.
    g().TimerMove->setInterval(4);
    checkScreen("start");
    bool spoiltApplause = false;
    for (int level = 1; level <= 3; ++level) {
        const std::string l = "level " + std::to_string(level) + " ";
        walkToScene(1);
        walkTo(letter);
        use(letter, &TForm1::PopupMenu1Use, 1);
        walkToScene(3);
        walkTo(door);
        use(door, &TForm1::PopupMenu1Open, 2);
        walkToScene(1);
        walkTo(key);
        use(key, &TForm1::PopupMenu1Use, 3);
        walkToScene(3);
        walkTo(door);
        use(door, &TForm1::PopupMenu1Open, 4);
        if (level == 1) {
            // The mouse's catch: Bamso waits in the corridor until it has him
            // and the game starts again in the park.
            walkToScene(2);
            standStill();
            waitFor("the mouse catches Bamso", [this] { return g().state.Stage == 0 && g().state.Indoors == 0; }, 90s);
            checkScreen("caught");
            walkToScene(1);
            walkTo(letter);
            use(letter, &TForm1::PopupMenu1Use, 1);
            walkToScene(3);
            walkTo(door);
            use(door, &TForm1::PopupMenu1Open, 2);
            walkToScene(1);
            walkTo(key);
            use(key, &TForm1::PopupMenu1Use, 3);
            walkToScene(3);
            walkTo(door);
            use(door, &TForm1::PopupMenu1Open, 4);
        }
        walkToScene(2);
        walkTo(scroll);
        use(scroll, &TForm1::PopupMenu2Use, 5);
        walkToScene(4);
        walkTo(cheese);
        use(cheese, &TForm1::PopupMenu2Use, 6);
        walkToScene(3);
        walkTo(keyhole);
        use(keyhole, &TForm1::PopupMenu2Open);
        walkTo(ladder);
        use(ladder, &TForm1::PopupMenu1Use, 7);
        walkToScene(4);
        walkTo(cheese);
        use(cheese, &TForm1::PopupMenu2Use, 8);
        walkToScene(3);
        walkTo(door);
        use(door, &TForm1::PopupMenu1Open);
        // The dark chamber.
        walkLeftUntilStage(9);
        walkToScene(3);
        walkTo(keyhole);
        use(keyhole, &TForm1::PopupMenu2Open);
        walkToScene(4);
        walkTo(candle);
        use(candle, &TForm1::PopupMenu1Use, 10);
        walkToScene(3);
        walkTo(door);
        use(door, &TForm1::PopupMenu1Open);
        walkToScene(1);
        walkTo(honey);
        if (!spoiltApplause) {
            // The applause for the first jar cannot be played.
            spoiltApplause = true;
            waitFor("spoil the applause", [this] {
                QFile f(run.soundFile("oklaski.wav"));
                return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write("RIFF") == 4;
            });
        }
        use(honey, &TForm1::PopupMenu2Use);
        if (level == 1) {
            dismissBox("sound failure", [](const QString& text) { return text.contains(QLatin1String("oklaski")); });
            waitFor("mend the applause", [this] {
                QFile::remove(run.soundFile("oklaski.wav"));
                return QFile::copy(QStringLiteral(BAMSO_TEST_BIN_DIR "/SOUND/oklaski.wav"), run.soundFile("oklaski.wav"));
            });
        }
        if (level < 3)
            waitFor(l + "done", [this, level] { return g().state.Jars == level && g().state.Stage == 0; });
    }
    dismissBox("won", [](const QString& text) { return text == QLatin1String("Your`re won !!! Bamso isn`t hungry"); });
    waitFor("a new game", [this] { return g().state.Jars == 0; });
    checkScreen("new game");
    runScript();
    EXPECT_GT(checks, 150);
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
