#include "host/QtPlatform.h"

#include "host/DialogWindow.h"
#include "host/FileLookup.h"
#include "host/GameWindow.h"
#include "host/HelpViewer.h"
#include "host/KeyboardPointer.h"
#include "host/PlatformChoice.h"
#include "host/SdlSoundPlayer.h"
#include "host/WindowLook.h"
#include "host/WindowRoles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace bamso::host {

namespace {
QMessageBox::Icon toQIcon(kit::BoxIcon icon)
{
    switch (icon) {
    case kit::BoxIcon::Warning:
        return QMessageBox::Warning;
    case kit::BoxIcon::Information:
        return QMessageBox::Information;
    case kit::BoxIcon::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}
} // namespace

QtPlatform::QtPlatform() : sound_(std::make_unique<SdlSoundPlayer>()), roles_(std::make_unique<WindowRoles>())
{
    // The first frame and a scene change do not wait for full-size scenery.
    pictures_.setDrawingInBackground(true);
}

QtPlatform::~QtPlatform()
{
    releaseWindows();
}

kit::Point QtPlatform::cursorPos()
{
    // Logical pixels are the game's design pixels. On Wayland no program may
    // ask where the pointer is on the screen; Qt answers with where it last
    // moved over one of our windows, in the same coordinates as the game
    // window's own place (which is the window's, not the screen's), so the
    // click rule's arithmetic still finds the pointer.
    const QPoint p = KeyboardPointer::current().value_or(QCursor::pos());
    return {p.x(), p.y()};
}

void QtPlatform::sleep(int ms)
{
    // The game holds everything still on purpose: nothing is drawn or handled.
    QThread::msleep(static_cast<unsigned long>(qMax(0, ms)));
}

void QtPlatform::messageBox(const std::string& caption, const std::string& text, kit::BoxIcon icon)
{
    // A box of the game window, with only a close box on its frame. One that
    // comes before the game window exists belongs to the game as a whole
    // (Qt makes it transient for the program's group).
    QWidget* owner = roles_->owner();
    QMessageBox box(toQIcon(icon), QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok,
                    owner ? owner : QApplication::activeWindow(), windowFlagsFor(messageBoxLook(), true));
    restrictFrameFunctions(box, messageBoxLook());
    // Its own event loop: the game's timers keep ticking meanwhile.
    box.exec();
}

kit::SoundDevice& QtPlatform::sound()
{
    return *sound_;
}

void QtPlatform::help(const std::string& file, int command, int data)
{
    if (!help_) {
        // Nothing to close if help was never opened.
        if (command == kit::help::Quit)
            return;
        help_ = std::make_unique<HelpViewer>(QString::fromStdString(executableDir()));
    }
    help_->request(file, command, data);
}

void QtPlatform::shellOpen(const std::string& address)
{
    // Whether a program took it is not the game's concern.
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

void QtPlatform::terminate()
{
    // The event in progress finishes first. Not quit(): Qt would first ask
    // every window to close, and the game's windows refuse a close that
    // does not come from the game.
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

std::string QtPlatform::executableDir()
{
    if (executableDir_.empty()) {
        // The real file, not a link to it: SOUND and the help lie beside it.
        QString path = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
        if (path.isEmpty())
            path = QCoreApplication::applicationFilePath();
        executableDir_ = QFileInfo(path).absolutePath().toStdString();
    }
    if (!executableDir_.ends_with('/'))
        executableDir_ += '/';
    return executableDir_;
}

bool QtPlatform::fileExists(const std::string& path)
{
    // Any file but a directory passes the check, as it always did; a pipe or
    // a device in place of a sound is refused, with its reason, when the
    // sound is opened.
    const auto entry = findEntryIgnoringCase(path);
    std::error_code ec;
    return entry && std::filesystem::exists(*entry, ec) && !std::filesystem::is_directory(*entry, ec);
}

FormWindow* QtPlatform::windowOf(const kit::Form& form) const
{
    auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second.get();
}

FormWindow& QtPlatform::windowFor(kit::Form& form)
{
    auto& slot = windows_[&form];
    if (!slot) {
        if (form.placement() == kit::Placement::OverWorkArea) {
            slot = std::make_unique<GameWindow>(form, pictures_);
            roles_->setOwner(&slot->widget());
        } else {
            auto dialog = std::make_unique<DialogWindow>(form, pictures_);
            if (compositorPlacesWindows() && roles_->owner())
                dialog->embedIn(*roles_->owner());
            else
                roles_->adopt(*dialog);
            slot = std::move(dialog);
        }
    }
    return *slot;
}

void QtPlatform::showWindow(kit::Form& form)
{
    windowFor(form).showForm();
}

void QtPlatform::hideWindow(kit::Form& form)
{
    if (FormWindow* w = windowOf(form))
        w->hideForm();
    else
        form.markHidden();
}

void QtPlatform::releaseWindows()
{
    roles_->setOwner(nullptr);
    // The information windows first: inside the game window they are its
    // children.
    std::erase_if(windows_, [](const auto& entry) { return entry.first->placement() != kit::Placement::OverWorkArea; });
    windows_.clear();
}

} // namespace bamso::host
