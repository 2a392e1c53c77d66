// The About and Billboard windows on Qt: their frames and places, showing and
// hiding, and their controls kept in step with the game.

#include "support/HostFixtures.h"

#include "host/DialogWindow.h"
#include "host/MemoWidget.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTest>

namespace bamso::test {
namespace {

// SetUp starts the whole program and stops the main form's TimerMouse before any test body runs.
class DialogWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        run.start();
        run.form().TimerMouse->stop();
    }
    host::FormWindow& windowOf(kit::Form& form)
    {
        host::FormWindow* w = run.platform.windowOf(form);
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Triggers the QAction the main window made for the menu item, so a choice takes the same path
    // as the player's.
    void choose(kit::MenuItem* item) { run.window().menus().actionFor(*item)->trigger(); }
    TAboutBox& about() { return *run.program->AboutBox; }
    TFormReklama& billboard() { return *run.program->FormReklama; }

    RunningProgram run;
};

TEST_F(DialogWindowTest, AboutIsCentredTheFirstTimeWithoutACloseBox)
{
    choose(run.form().MenuHelpAbout);
    settle();
    QWidget& w = windowOf(about()).widget();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    // The client area is fixed at 268 by 280. Centring uses the framed 274 by 305: on a 1920 by
    // 1080 area at 0,0, left is (1920 − 274) / 2 = 823 and top is (1080 − 305) / 2 = 387.
    EXPECT_EQ(w.size(), QSize(268, 280));
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "fixed size";
    const QRect area = w.screen()->availableGeometry();
    EXPECT_EQ(about().left(), area.x() + (area.width() - 274) / 2);
    EXPECT_EQ(about().top(), area.y() + (area.height() - 305) / 2);
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(about().left(), about().top()));
    // Showing activated it, which started its animation.
    EXPECT_EQ(run.program->app.activeForm(), &about());
    EXPECT_TRUE(about().Timer1->enabled());
}

TEST_F(DialogWindowTest, BillboardAppearsWhereDesignedAndClosingOnlyHidesIt)
{
    choose(run.form().Reklama1);
    settle();
    QWidget& w = windowOf(billboard()).widget();
    // This is the designed spot and size, and unlike About it has a close box.
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(192, 107));
    EXPECT_EQ(w.size(), QSize(328, 369));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);

    w.move(250, 140);
    settle();
    // close() either refuses or hides. Either way the window ends up hidden, the game's form is
    // invisible, and the main window stays.
    EXPECT_TRUE(w.close() == false || !w.isVisible());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(billboard().visible());
    EXPECT_TRUE(run.window().isVisible()) << "the program goes on";

    choose(run.form().Reklama1);
    settle();
    // Reopening reuses the same widget at 250,140, the place it was moved to.
    EXPECT_EQ(&windowOf(billboard()).widget(), &w) << "the same window again";
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(250, 140)) << "where the player left it";
}

TEST_F(DialogWindowTest, AboutsButtonsWorkThroughTheirRealWidgets)
{
    choose(run.form().MenuHelpAbout);
    settle();
    host::FormView& view = windowOf(about()).view();
    QWidget* ok = view.widgetFor(*about().BitBtnOK);
    QWidget* toBillboard = view.widgetFor(*about().BitBtnReklama);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(toBillboard, nullptr);

    // OK jumps aside rather than closing; the widgets follow the game.
    QTest::mouseClick(ok, Qt::LeftButton);
    // The first click puts OK at 162 and the billboard button at 32. The second puts OK back at
    // 32. About stays open throughout.
    EXPECT_EQ(ok->x(), 162);
    EXPECT_EQ(toBillboard->x(), 32);
    EXPECT_TRUE(windowOf(about()).widget().isVisible());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(ok->x(), 32);

    // This button hides About and shows the Billboard.
    QTest::mouseClick(toBillboard, Qt::LeftButton);
    settle();
    EXPECT_FALSE(windowOf(about()).widget().isVisible());
    EXPECT_TRUE(windowOf(billboard()).widget().isVisible());
}

TEST_F(DialogWindowTest, ThePointerShowsWhatAClickWouldDo)
{
    choose(run.form().MenuHelpAbout);
    settle();
    host::FormView& view = windowOf(about()).view();
    const kit::Rect mail = about().Label5->clientBounds();
    struct Case {
        const char* where;
        QPoint at;
        Qt::CursorShape shape;
    };
    const std::vector<Case> cases{
        {"bare surface", {4, 250}, Qt::CrossCursor},
        {"panel", {200, 30}, Qt::ArrowCursor},
        {"e-mail link", {mail.left + 2, mail.top + 2}, Qt::PointingHandCursor},
        {"help speed button", {130, 245}, Qt::PointingHandCursor},
    };
    for (const Case& c : cases) {
        QTest::mouseMove(&view, c.at);
        // Sent as well as QTest::mouseMove, so the view handles a move at this point before its
        // cursor shape is read.
        QMouseEvent move(QEvent::MouseMove, c.at, view.mapToGlobal(c.at), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(&view, &move);
        EXPECT_EQ(view.cursor().shape(), c.shape) << c.where;
    }
}

TEST_F(DialogWindowTest, WhatThePlayerTypesInTheMemoStaysInTheGame)
{
    choose(run.form().Reklama1);
    settle();
    auto* memo = dynamic_cast<host::MemoWidget*>(windowOf(billboard()).view().widgetFor(*billboard().Memo1));
    ASSERT_NE(memo, nullptr);
    // Qt shows the game's five memo lines. Typing through the widget adds a sixth line to Memo1
    // itself.
    EXPECT_EQ(memo->toPlainText().split('\n').size(), 5);
    EXPECT_EQ(memo->toPlainText().split('\n').first(), "I recommended you my software:");
    memo->moveCursor(QTextCursor::End);
    memo->insertPlainText("\nhello");
    ASSERT_EQ(billboard().Memo1->lines().size(), 6u);
    EXPECT_EQ(billboard().Memo1->lines().back(), "hello");
}

TEST_F(DialogWindowTest, ClickingTheMemoGivesItTheFocusAndEachOpeningStartsOnOk)
{
    choose(run.form().Reklama1);
    settle();
    host::FormWindow& window = windowOf(billboard());
    auto* memo = dynamic_cast<host::MemoWidget*>(window.view().widgetFor(*billboard().Memo1));
    QWidget* ok = window.view().widgetFor(*billboard().BitBtn2);
    ASSERT_NE(memo, nullptr);
    ASSERT_NE(ok, nullptr);
    // Activating the window puts Qt's focus on OK, and the game's focusedControl follows it.
    QApplication::setActiveWindow(&window.widget());
    settle();
    EXPECT_TRUE(ok->hasFocus());
    EXPECT_EQ(billboard().focusedControl(), billboard().BitBtn2);

    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(billboard().focusedControl(), billboard().Memo1);
    // Tab leaves the text as it was and moves on.
    const std::string text = billboard().Memo1->text();
    // Tab moves the focus out of the memo and adds no tab character to the text.
    QTest::keyClick(memo, Qt::Key_Tab);
    settle();
    EXPECT_EQ(billboard().Memo1->text(), text);
    EXPECT_FALSE(memo->hasFocus());

    // Closed by its close box and shown again, the window starts on OK, not
    // where the focus was left: Enter does what the window is for.
    window.widget().close();
    settle();
    ASSERT_FALSE(window.widget().isVisible());
    // The window is reopened after closing, to check that the focus starts on OK again.
    choose(run.form().Reklama1);
    settle();
    QApplication::setActiveWindow(&window.widget());
    settle();
    EXPECT_TRUE(ok->hasFocus());
    EXPECT_FALSE(memo->hasFocus());
    // Escape closes it as OK does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(window.widget().isVisible());
    EXPECT_FALSE(billboard().visible());

    // A click on a button takes the focus.
    choose(run.form().Reklama1);
    settle();
    // The button is clicked on its real widget; the game's focus then follows it.
    QTest::mouseClick(window.view().widgetFor(*billboard().Button2), Qt::LeftButton);
    settle();
    EXPECT_EQ(billboard().focusedControl(), billboard().Button2);
}

} // namespace
} // namespace bamso::test
