// The program's start on the real platform: the warning about missing sounds
// comes while only the game window is being made, and the information windows
// only after it has been dismissed.

#include "support/HostFixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace bamso::test {
namespace {

// Snapshot of the warning and of the program's state while the box is still up; the checks after
// create() returns compare against it, because by then the other windows exist.
struct BoxSeen {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::size_t windowsMade = 0;
    bool aboutMade = true, billboardMade = true, anyWindowShown = true;
};

TEST(ProgramStart, WarnsAboutMissingSoundsBeforeTheOtherWindowsExist)
{
    // An empty directory as the program's directory, so it has no sound files at all.
    QTemporaryDir noSounds;
    ASSERT_TRUE(noSounds.isValid());
    RunningProgram run(noSounds.path().toStdString() + "/");
    std::optional<BoxSeen> seen;
    QTimer poll;
    // The box is modal and runs its own event loop inside create(), and this zero-interval timer
    // still fires there; that is the only way to see it mid-start.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped first so a later box cannot overwrite the snapshot of the first.
        poll.stop();
        // The box itself is a top-level widget and is visible, hence the w != box test below.
        const QWidgetList windows = QApplication::topLevelWidgets();
        seen = BoxSeen{box->windowTitle(),
                       box->text(),
                       box->icon(),
                       run.program->app.forms().size(),
                       run.program->AboutBox != nullptr,
                       run.program->FormReklama != nullptr,
                       std::any_of(windows.begin(), windows.end(),
                                   [box](QWidget* w) { return w != box && w->isVisible(); })};
        // Dismissing the box lets create() carry on to the About box and the billboard.
        box->accept();
    });
    // Started before create(), since the box appears during it and blocks until dismissed.
    poll.start(0);
    run.program->create();

    ASSERT_TRUE(seen) << "no box came up";
    EXPECT_EQ(seen->caption, "Game isn`t properly installed - Sound is OFF");
    EXPECT_EQ(seen->text, "SOUND directory with sound files must be in the same directory as Bamso.exe");
    EXPECT_EQ(seen->icon, QMessageBox::Warning);
    EXPECT_EQ(seen->windowsMade, 1u) << "only the game window, still being made";
    EXPECT_FALSE(seen->aboutMade);
    EXPECT_FALSE(seen->billboardMade);
    EXPECT_FALSE(seen->anyWindowShown);

    // Once the box is dismissed, create() goes on to make both information windows.
    ASSERT_NE(run.program->AboutBox, nullptr);
    ASSERT_NE(run.program->FormReklama, nullptr);
    EXPECT_EQ(run.form().state.SoundOn, 0);
    EXPECT_FALSE(run.form().MenuOpcjeSoundOn->enabled());

    // The menu bar is only built when the window is shown, so the greyed item can be checked there
    // only after this.
    run.program->showMainWindow();
    settle();
    const QAction* soundOn = run.window().menus().actionFor(*run.form().MenuOpcjeSoundOn);
    EXPECT_FALSE(soundOn->isEnabled()) << "greyed in the menu bar too";
}

TEST(ProgramStart, WithItsSoundsTheProgramStartsWithoutABox)
{
    RunningProgram run;
    // Any box is accepted as well as noted, so an unexpected one cannot hang the test.
    QTimer poll;
    bool boxSeen = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxSeen = true;
            box->accept();
        }
    });
    poll.start(0);
    run.start();
    EXPECT_FALSE(boxSeen);
    // The sound files are present, so sound is left on.
    EXPECT_EQ(run.form().state.SoundOn, 1);
    EXPECT_TRUE(run.window().isVisible());
    EXPECT_TRUE(run.form().visible());
    EXPECT_EQ(run.program->app.activeForm(), &run.form());
}

} // namespace
} // namespace bamso::test
