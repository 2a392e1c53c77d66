#include "host/GameWindow.h"

#include "host/DesktopWorkArea.h"
#include "host/PlatformChoice.h"
#include "host/ProgramIcon.h"
#include "host/WindowKeys.h"
#include "host/WindowLook.h"
#include "host/X11Frame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace bamso::host {

GameWindow::GameWindow(kit::Form& form, PictureCache& pictures)
    : QMainWindow(nullptr), form_(form), view_(new FormView(form, pictures, this)),
      compositorPlaces_(compositorPlacesWindows())
{
    setWindowFlags(windowFlagsFor(windowLookFor(form), false));
    workAreaWatch_ = std::make_unique<WorkAreaWatch>([this] { placeSoon(); });
    setObjectName(QString::fromStdString(form.name()));
    setWindowTitle(QString::fromStdString(form.caption()));
    setWindowIcon(programIcon());
    setCentralWidget(view_);
    view_->playByKeyboard(true);
    if (const kit::Menu* bar = form.mainMenu())
        menus_ = std::make_unique<MenuBarBinder>(*bar, *menuBar());
    view_->onMenuItemChanged = [this](kit::MenuItem& item) {
        if (menus_)
            menus_->sync(item);
    };
    view_->installEventFilter(this);
    installWindowKeys(*this, form);
    // The described size holds until the window is first shown.
    resize(form.clientWidth(), form.clientHeight() + menuBar()->sizeHint().height());
}

GameWindow::~GameWindow() = default;

void GameWindow::showForm()
{
    // A Wayland compositor is asked before the first frame, so that the window
    // never shows at its described size.
    placeOverWorkArea();
    restrictFrameFunctions(*this, windowLookFor(form_));
    show();
    raise();
    activateWindow();
    // Now the real frame is known.
    placeOverWorkArea();
    followScreen(screen());
    if (QWindow* handle = windowHandle())
        connect(handle, &QWindow::screenChanged, this, &GameWindow::followScreen, Qt::UniqueConnection);
    form_.markShown();
    syncModel();
    focusModelControl(*view_, form_);
    form_.app().setActiveForm(&form_);
}

void GameWindow::hideForm()
{
    hide();
    form_.markHidden();
}

void GameWindow::placeOverWorkArea()
{
    // Only the compositor knows where its panels are; a maximised window is
    // what it fits between them.
    if (compositorPlaces_) {
        if (!(windowState() & Qt::WindowMaximized))
            setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        return;
    }
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s && !workArea_)
        return;
    const QRect area = workArea_ ? *workArea_ : workAreaOf(*s);
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    // The frame as the window manager drew it, where it can be measured;
    // otherwise as Qt was told.
    const QMargins decoration = measuredFrameMargins(*this).value_or(
        QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                 frame.bottom() - inner.bottom()));
    const QRect target = area.marginsRemoved(decoration);
    // The frame cannot be sized by dragging: the work area decides.
    setFixedSize(target.size());
    if (geometry() != target)
        setGeometry(target);
}

void GameWindow::setWorkArea(std::optional<QRect> area)
{
    workArea_ = area;
    if (isVisible()) {
        placeOverWorkArea();
        syncModel();
    }
}

void GameWindow::placeSoon()
{
    if (placing_ || !isVisible() || isMinimized())
        return;
    placing_ = true;
    QTimer::singleShot(0, this, [this] {
        placing_ = false;
        if (isVisible() && !isMinimized()) {
            placeOverWorkArea();
            syncModel();
        }
    });
}

void GameWindow::followScreen(QScreen* screen)
{
    if (screen == watchedScreen_)
        return;
    if (watchedScreen_)
        disconnect(watchedScreen_, nullptr, this, nullptr);
    watchedScreen_ = screen;
    if (screen)
        connect(screen, &QScreen::availableGeometryChanged, this, [this] { placeSoon(); });
}

void GameWindow::syncModel()
{
    if (!form_.visible() || isMinimized())
        return;
    const QPoint origin = view_->mapToGlobal(QPoint(0, 0));
    const kit::FrameMetrics& frame = form_.frame();
    form_.setPosition(origin.x() - frame.clientLeft, origin.y() - frame.clientTop);
    form_.setClientSize(view_->width(), view_->height());
}

bool GameWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        form_.app().setActiveForm(&form_);
    return QMainWindow::event(event);
}

void GameWindow::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program; the loop ends after this event.
    event->ignore();
    form_.close();
}

void GameWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // The window cannot be moved: it goes back over the work area.
    syncModel();
    placeSoon();
}

void GameWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    placeSoon();
}

bool GameWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::Resize)
        syncModel();
    return QMainWindow::eventFilter(watched, event);
}

} // namespace bamso::host
