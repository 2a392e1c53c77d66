// What the player sees of the pictures, the help and the popup menus, read
// from the X server's pixels after real input:
//  - no pixel of about the transparent colour on the mouse, the trophies or
//    the About window;
//  - the About frame as sharp as its artwork drawn at the screen's scale;
//  - one click on an entry of the help's index opens its page;
//  - F1 shows the help again after its window was destroyed from outside;
//  - a closed popup menu is off the screen 100 ms into the honey's pause.
// Run by run.sh inside a virtual X server, once per scale factor.

#include "ScreenCheck.h"
#include "ScreenScript.h"
#include "XServer.h"

#include "AboutAnim/AboutAnim.h"
#include "app/Program.h"
#include "host/AssetFiles.h"
#include "host/FormView.h"
#include "host/FormWindow.h"
#include "host/QtPlatform.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEngineCore>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace bamso::screentest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The game's pause, as the program holds it: when it began, and the screen
// in a box a moment into it, read by a thread of the test's own while the
// game's thread stands still.
class PauseWatch {
public:
    void watch(QRect box, std::chrono::milliseconds into)
    {
        std::lock_guard lock(m_);
        box_ = box;
        into_ = into;
        seen_.reset();
    }
    // Called by the game's thread as its pause begins; the pause lasts `ms`.
    void began(int ms)
    {
        std::unique_lock lock(m_);
        if (box_.isEmpty())
            return;
        const Clock::time_point start = Clock::now();
        const Clock::time_point end = start + std::chrono::milliseconds(ms);
        const QRect box = box_;
        const auto at = start + into_;
        // The reading happens while the caller sleeps its pause.
        reader_ = std::thread([this, box, at, end] {
            XServer x;
            std::this_thread::sleep_until(at);
            QImage image = x.grab(box);
            const bool inPause = Clock::now() < end;
            std::lock_guard lock(m_);
            seen_ = Seen{std::move(image), inPause};
        });
        box_ = QRect();
    }
    struct Seen {
        QImage image;
        bool inPause;
    };
    std::optional<Seen> seen()
    {
        if (reader_.joinable())
            reader_.join();
        std::lock_guard lock(m_);
        return seen_;
    }
    ~PauseWatch()
    {
        if (reader_.joinable())
            reader_.join();
    }

private:
    std::mutex m_;
    QRect box_;
    std::chrono::milliseconds into_{0};
    std::thread reader_;
    std::optional<Seen> seen_;
};

class WatchedPlatform : public host::QtPlatform {
public:
    void sleep(int ms) override
    {
        pause.began(ms);
        host::QtPlatform::sleep(ms);
    }
    PauseWatch pause;
};

// The program as main() runs it, with its sounds and help beside it.
class Program1 {
public:
    Program1()
    {
        const QString built = QStringLiteral(BAMSO_TEST_BIN_DIR "/SOUND");
        QDir().mkpath(dir.filePath(QStringLiteral("SOUND")));
        for (const QString& name : QDir(built).entryList(QDir::Files))
            QFile::copy(built + QLatin1Char('/') + name, dir.filePath(QStringLiteral("SOUND/") + name));
        QDir().mkpath(dir.filePath(QStringLiteral("reader")));
        for (const char* name : {"Bamso.qhc", "Bamso.qch"})
            for (const QString& to : {dir.filePath(QLatin1String(name)), dir.filePath(QStringLiteral("reader/") + QLatin1String(name))})
                QFile::copy(QStringLiteral(BAMSO_TEST_BIN_DIR "/") + QLatin1String(name), to);
        platform.setExecutableDir(dir.path().toStdString() + "/");
        program = std::make_unique<Program>(platform);
        program->create();
        program->showMainWindow();
    }
    ~Program1()
    {
        platform.releaseWindows();
        program->shutDown();
    }
    QTemporaryDir dir;
    WatchedPlatform platform;
    std::unique_ptr<Program> program;
};

// What a player sees as the transparent colour (#FF00FF): within this in
// each of red, green and blue. The specks once left at the mouse's whiskers
// (#D405CF) were 48 from it.
constexpr int kNearKey = 56;

bool nearKey(QRgb p)
{
    return 255 - qRed(p) <= kNearKey && qGreen(p) <= kNearKey && 255 - qBlue(p) <= kNearKey;
}

class FinishOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.isOpen()) << "no X display";
        ASSERT_TRUE(run.dir.isValid());
        scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toStdString();
    }

    TForm1& g() const { return *run.program->Form1; }
    TAboutBox& about() const { return *run.program->AboutBox; }
    host::FormView* view(const kit::Form& form) const
    {
        host::FormWindow* w = run.platform.windowOf(form);
        return w ? &w->view() : nullptr;
    }
    QRect boxOf(const kit::Form& form, const kit::Element& e) const
    {
        const kit::Rect b = e.clientBounds();
        return ScreenCheck::onScreen(*view(form), QRect(b.left, b.top, b.width, b.height));
    }
    bool shown(const kit::Form& form) const { return view(form) && view(form)->isVisible(); }

    QMainWindow* helpWindow() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("BamsoHelpWindow"))
                return qobject_cast<QMainWindow*>(w);
        return nullptr;
    }
    QTextBrowser* helpBrowser() const
    {
        QMainWindow* w = helpWindow();
        return w ? w->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser")) : nullptr;
    }
    // The help window as the server shows it: there, mapped, drawn.
    bool helpOnScreen() const
    {
        QMainWindow* w = helpWindow();
        return w && w->isVisible() && x.isViewable(w->winId());
    }

    void waitFor(const std::string& what, ScreenScript::Poll poll, std::chrono::milliseconds limit = 20s)
    {
        script.then(what, std::move(poll), limit);
    }
    void runScript()
    {
        script.run();
        for (const std::string& f : script.failures())
            ADD_FAILURE() << f;
    }

    XServer x;
    Program1 run;
    ScreenCheck check{x, QStringLiteral(BAMSO_SCREEN_ARTIFACTS)};
    ScreenScript script;
    std::string scale;
};

TEST_F(FinishOnScreen, NoPictureShowsItsTransparentColour)
{
    // The mouse in both its frames and every trophy over the scene, and the
    // About window with its glyphs, as the rules show them.
    g().TimerMouse->stop();
    g().ImageMouse->setLeft(g().clientWidth() / 3);
    kit::Image* trophies[] = {g().ImageKeyScore, g().ImageListScore, g().ImageScrollScore, g().ImageDrabinaScore,
                              g().ImageSerScore, g().ImageCandleScore};
    kit::Image* sources[] = {g().ImageKey, g().ImageList, g().ImageScroll, g().ImageDrabina, g().ImageSer,
                             g().ImageCandle};
    for (std::size_t i = 0; i < std::size(trophies); ++i) {
        trophies[i]->copyPictureFrom(*sources[i]);
        trophies[i]->show();
    }
    g().MenuHelpAboutClick();
    for (kit::Image* frame : {g().ImageMouse1, g().ImageMouse2}) {
        auto shownAt = std::make_shared<std::optional<Clock::time_point>>();
        script.then("the mouse and the trophies drawn", [this, frame, shownAt] {
            if (!*shownAt) {
                g().ImageMouse->copyPictureFrom(*frame);
                g().ImageMouse->show();
                *shownAt = Clock::now();
                return false;
            }
            run.platform.pictures().finishBackgroundDrawing();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            XServer::syncQt();
            return shown(about()) && Clock::now() - **shownAt > 300ms;
        });
        script.then("no pixel near the transparent colour", [this, trophies] {
            std::vector<std::pair<std::string, QRect>> boxes{{"the mouse", boxOf(g(), *g().ImageMouse)},
                                                             {"the About window", view(about())->window()->frameGeometry()}};
            for (kit::Image* t : trophies)
                boxes.emplace_back(t->name(), boxOf(g(), *t));
            const qreal ratio = view(about())->devicePixelRatioF();
            boxes[1].second = QRect(boxes[1].second.topLeft() * ratio, boxes[1].second.size() * ratio);
            for (const auto& [what, box] : boxes) {
                const QImage seen = x.grab(box);
                int specks = 0;
                QPoint first;
                for (int yy = 0; yy < seen.height(); ++yy)
                    for (int xx = 0; xx < seen.width(); ++xx)
                        if (nearKey(seen.pixel(xx, yy)) && specks++ == 0)
                            first = QPoint(xx, yy);
                if (specks > 0) {
                    check.save(seen, scale + "-key-colour-" + what);
                    script.fail(what + " shows " + std::to_string(specks) + " pixels near the transparent colour, the first at " +
                                std::to_string(first.x()) + "," + std::to_string(first.y()) + " of its box");
                }
            }
            return true;
        });
    }
    runScript();
}

TEST_F(FinishOnScreen, TheAboutFrameIsAsSharpAsItsArtwork)
{
    g().MenuHelpAboutClick();
    waitFor("the About animation run", [this] { return shown(about()) && !about().Timer1->enabled(); });
    script.then("the last frame as drawn from its artwork", [this] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        XServer::syncQt();
        const QRect box = boxOf(about(), *about().ImageTarget);
        // At a fractional scale the frame's place rounds to either pixel:
        // the frame is sought a pixel around its box.
        const QImage around = x.grab(box.adjusted(-1, -1, 1, 1));
        // Frame 44 of the strip, drawn from the artwork at the size shown.
        QSvgRenderer svg(QString::fromLatin1(host::kArtRoot) + host::assetFileFor("ImageSource"));
        const kit::Picture& strip = *about().ImageSource->picture();
        const int cell = strip.height / kAboutFrames;
        const qreal sx = qreal(box.width()) / strip.width, sy = qreal(box.height()) / cell;
        QImage art(box.size(), QImage::Format_RGB32);
        art.fill(Qt::white);
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(0, -44 * cell * sy, strip.width * sx, strip.height * sy));
        p.end();
        // The same frame at its own size, stretched: what a soft frame shows.
        QImage own(QSize(strip.width, cell), QImage::Format_RGB32);
        own.fill(Qt::white);
        QPainter q(&own);
        q.setRenderHint(QPainter::Antialiasing);
        svg.render(&q, QRectF(0, -44 * cell, strip.width, strip.height));
        q.end();
        const QImage soft = own.scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        auto differ = [](const QImage& a, const QImage& b) {
            int n = 0;
            for (int yy = 0; yy < a.height(); ++yy)
                for (int xx = 0; xx < a.width(); ++xx) {
                    const QRgb pa = a.pixel(xx, yy), pb = b.pixel(xx, yy);
                    n += std::max({std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                                   std::abs(qBlue(pa) - qBlue(pb))}) > 8;
                }
            return n;
        };
        if (around.size() != box.size() + QSize(2, 2)) {
            script.fail("the frame's box is not on the screen");
            return true;
        }
        QImage seen;
        int fromArt = art.width() * art.height();
        for (int dy = 0; dy <= 2; ++dy)
            for (int dx = 0; dx <= 2; ++dx) {
                const QImage candidate = around.copy(dx, dy, box.width(), box.height());
                if (const int n = differ(candidate, art); n < fromArt) {
                    fromArt = n;
                    seen = candidate;
                }
            }
        const int fromSoft = differ(soft, art);
        // At scale 1 the stretched frame is the frame itself.
        const int allowed = seen.width() * seen.height() / 200;
        if (fromArt > allowed) {
            check.save(seen, scale + "-about-frame-seen");
            check.save(art, scale + "-about-frame-art");
            script.fail(std::to_string(fromArt) + " pixels of the About frame differ from its artwork drawn at " +
                        std::to_string(seen.width()) + "x" + std::to_string(seen.height()) + " (a frame stretched from its own size differs in " +
                        std::to_string(fromSoft) + ")");
        }
        return true;
    });
    runScript();
}

TEST_F(FinishOnScreen, OneClickOnAnIndexEntryOpensItsPage)
{
    g().MenuHelpPomocClick();
    waitFor("the help window", [this] { return helpOnScreen() && helpBrowser() && !helpBrowser()->source().isEmpty(); });
    auto clicked = std::make_shared<bool>(false);
    script.then("the Index tab, clicked", [this, clicked] {
        auto* tabs = helpWindow()->findChild<QTabWidget*>(QStringLiteral("HelpTabs"));
        if (!tabs)
            return false;
        if (tabs->tabText(tabs->currentIndex()) == QLatin1String("Index"))
            return true;
        if (!*clicked) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == QLatin1String("Index"))
                    x.click(ScreenCheck::onScreen(*tabs->tabBar(), tabs->tabBar()->tabRect(i).center()));
            *clicked = true;
        }
        return false;
    });
    auto expected = std::make_shared<QUrl>();
    auto clickedAt = std::make_shared<std::optional<Clock::time_point>>();
    script.then("one click on an entry for another page", [this, expected, clickedAt] {
        auto* index = helpWindow()->findChild<QHelpIndexWidget*>();
        if (!index || !index->isVisible() || !index->model() || index->model()->rowCount() == 0)
            return false;
        if (!*clickedAt) {
            // Where each entry leads, from a reader of the help of the test's own.
            QHelpEngineCore engine(run.dir.filePath(QStringLiteral("reader/Bamso.qhc")));
            engine.setReadOnly(true);
            engine.setupData();
            const QUrl current = helpBrowser()->source();
            for (int row = 0; row < index->model()->rowCount() && expected->isEmpty(); ++row) {
                const QModelIndex at = index->model()->index(row, 0);
                const QString keyword = at.data().toString();
                const QList<QHelpLink> links = engine.documentsForKeyword(keyword);
                if (links.isEmpty() || links.first().url.adjusted(QUrl::RemoveFragment) ==
                                           current.adjusted(QUrl::RemoveFragment))
                    continue;
                const QRect r = index->visualRect(at);
                if (!index->viewport()->rect().contains(r))
                    continue;
                *expected = links.first().url;
                x.click(ScreenCheck::onScreen(*index->viewport(), r.center()));
            }
            if (expected->isEmpty()) {
                script.fail("no entry of the index leads to another page than the one shown");
                return true;
            }
            *clickedAt = Clock::now();
            return false;
        }
        if (helpBrowser()->source() == *expected)
            return true;
        // A double click takes two clicks within the double-click time; well
        // past it, the one click has had its effect or never will.
        if (Clock::now() - **clickedAt > 3s) {
            script.fail("one click on an index entry did not open " + expected->toString().toStdString() +
                        "; the help shows " + helpBrowser()->source().toString().toStdString());
            return true;
        }
        return false;
    }, 30s);
    runScript();
}

TEST_F(FinishOnScreen, F1ShowsTheHelpAgainAfterItsWindowWasDestroyed)
{
    auto pressF1 = [this](const std::string& what) {
        auto pressed = std::make_shared<std::optional<Clock::time_point>>();
        script.then(what, [this, pressed] {
            QWidget* game = view(g())->window();
            if (helpOnScreen())
                return true;
            if (QGuiApplication::focusWindow() != game->windowHandle()) {
                game->activateWindow();
                return false;
            }
            // Pressed again only when the last press has had its time.
            if (!*pressed || Clock::now() - **pressed > 5s) {
                x.key(XK_F1);
                *pressed = Clock::now();
            }
            return false;
        }, 30s);
    };
    pressF1("F1 shows the help");
    auto destroyed = std::make_shared<unsigned long>(0);
    script.then("the help window destroyed from outside", [this, destroyed] {
        if (!*destroyed) {
            *destroyed = helpWindow()->winId();
            x.destroyWindow(*destroyed);
        }
        return !x.isViewable(*destroyed);
    });
    pressF1("F1 shows the help again");
    runScript();
}

TEST_F(FinishOnScreen, AClosedPopupMenuLeavesTheScreenBeforeTheHoneysPause)
{
    // Bamso by the honey in the chamber, the candle found: "Use" eats it.
    GameState& s = g().state;
    s.Stage = 10;
    s.Scene = 1;
    g().EnterHouse();
    g().UpdateScene();
    g().TimerMouse->stop();
    auto before = std::make_shared<QImage>();
    auto open = std::make_shared<QImage>();
    auto menuBox = std::make_shared<QRect>();
    auto rclicked = std::make_shared<bool>(false);
    script.then("the honey's menu", [this, rclicked, before] {
        if (!*rclicked) {
            if (!g().ImageHoney->visible() || !shown(g()))
                return false;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            XServer::syncQt();
            *before = x.grabAll();
            const QRect honey = boxOf(g(), *g().ImageHoney);
            x.click(honey.topLeft() + QPoint(4, 4) * view(g())->devicePixelRatioF(), 3);
            *rclicked = true;
        }
        return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
    });
    auto steady = std::make_shared<int>(0);
    script.then("\"Use\" chosen, the pause watched", [this, open, menuBox, steady] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        QAction* use = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().remove(QLatin1Char('&')) == QLatin1String("Use"))
                use = a;
        if (!use) {
            script.fail("no \"Use\" in the honey's menu");
            return true;
        }
        // The menu as it shows with "Use" lit, once the server shows it alike twice.
        const QPoint onUse = ScreenCheck::onScreen(*menu, menu->actionGeometry(use).center());
        x.moveTo(onUse);
        XServer::syncQt();
        const QRect box = ScreenCheck::onScreen(*menu, menu->rect());
        const QImage now = x.grab(box);
        *steady = (menu->activeAction() == use && now == *open) ? *steady + 1 : 0;
        *open = now;
        *menuBox = box;
        if (*steady < 3)
            return false;
        run.platform.pause.watch(box, 100ms);
        x.click(onUse);
        return true;
    });
    waitFor("the honey eaten", [this] { return g().state.Jars == 1; });
    runScript();
    const std::optional<PauseWatch::Seen> seen = run.platform.pause.seen();
    ASSERT_TRUE(seen) << "the game made no pause";
    ASSERT_TRUE(seen->inPause) << "the screen was read after the pause had ended";
    // Pixels of the menu: those the open menu changed; still there, a pixel
    // shows what the open menu showed.
    const QImage under = before->copy(*menuBox);
    int menuPixels = 0, left = 0;
    for (int yy = 0; yy < open->height(); ++yy)
        for (int xx = 0; xx < open->width(); ++xx) {
            if (open->pixel(xx, yy) == under.pixel(xx, yy))
                continue;
            ++menuPixels;
            left += seen->image.pixel(xx, yy) == open->pixel(xx, yy);
        }
    ASSERT_GT(menuPixels, 0);
    if (left * 50 > menuPixels) {
        check.save(seen->image, scale + "-menu-in-pause");
        check.save(*open, scale + "-menu-open");
    }
    EXPECT_LE(left * 50, menuPixels) << left << " of the menu's " << menuPixels
                                     << " pixels still show 100 ms into the honey's pause";
}

} // namespace
} // namespace bamso::screentest
