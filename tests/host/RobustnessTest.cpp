// The real game against bad sound files, odd screens and its own Close
// commands: it reports what it must, keeps covering the work area and ends
// cleanly.

#include "support/HostFixtures.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace bamso::test {
namespace {

struct SeenBox {
    QString caption, text;
    QMessageBox::Icon icon;
};

// Presses OK on every message box that comes up, noting what it said.
class BoxWatcher {
public:
    // The zero-interval timer fires whenever an event loop is idle, including the modal loop a
    // message box runs, so every box is seen while it is open.
    BoxWatcher()
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // Noted before it is accepted, in the order the boxes appear.
                boxes.push_back({box->windowTitle(), box->text(), box->icon()});
                box->accept();
            }
        });
        poll_.start(0);
    }
    std::vector<SeenBox> boxes;

private:
    QTimer poll_;
};

// Runs a real event loop for the given time so that the game's own timers tick; the walk tests
// below need this.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A PCM WAV header over `dataBytes` of silence; the header's sizes say
// 60 MB of samples when there are none, so a file may be grown afterwards.
QByteArray pcmWav(quint32 rate, quint16 channels, quint16 bits, quint32 dataBytes)
{
    // With no data, the header still declares 60 MiB of samples. For example, pcmWav(8000, 1, 8,
    // 0) is 44 bytes that claim 62914560 bytes of sound.
    const quint32 declared = dataBytes > 0 ? dataBytes : 60u * 1024u * 1024u;
    auto le = [](QByteArray& b, quint32 v, int n) {
        for (int i = 0; i < n; ++i)
            b.append(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    QByteArray wav("RIFF");
    // The RIFF size counts every byte after its own eight: "WAVE" (4), the fmt chunk (24) and the
    // data header (8) make 36, plus the samples.
    le(wav, 36 + declared, 4);
    wav.append("WAVEfmt ");
    le(wav, 16, 4);
    le(wav, 1, 2);
    le(wav, channels, 2);
    le(wav, rate, 4);
    // Byte rate: for 22050 Hz, 9 channels and 16 bits that is 22050 * 9 * 2 = 396900 bytes a
    // second.
    le(wav, rate * channels * bits / 8, 4);
    // Block align, the bytes in one frame: 9 channels of 16 bits give 18, so 1800 data bytes are
    // 100 frames.
    le(wav, channels * bits / 8, 2);
    le(wav, bits, 2);
    wav.append("data");
    le(wav, declared, 4);
    // Only dataBytes of zeros are written, so a file made with 0 has a header and nothing after
    // it.
    wav.append(QByteArray(static_cast<int>(dataBytes), '\0'));
    return wav;
}

// what names the case in failure messages and in the test's name; make writes the bad content at
// the path the game plays.
struct BadSound {
    const char* what;
    std::function<void(const QString& path)> make;
};

class BadSoundFile : public ::testing::TestWithParam<BadSound> {};

TEST_P(BadSoundFile, GivesOneErrorBoxPerFailedOpenAndTheGameGoesOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Star.wav is also the file whose presence the start checks, so sound stays on and the first
    // chime opens the bad file.
    GetParam().make(dir.path() + "/SOUND/Star.wav");
    BoxWatcher watcher;
    RunningProgram run(dir.path().toStdString() + "/");
    run.start();
    ASSERT_TRUE(watcher.boxes.empty()) << "the check file exists: no warning";
    ASSERT_EQ(run.form().state.SoundOn, 1);

    // Reading the letter chimes twice over two commands: each failed open
    // brings its own box, and the quest goes on regardless.
    run.form().PopupMenu1Use->choose();
    settle();
    // One chosen command brings one box.
    ASSERT_EQ(watcher.boxes.size(), 1u) << GetParam().what;
    EXPECT_EQ(watcher.boxes[0].caption, "Zovazo Bamso");
    EXPECT_EQ(watcher.boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(watcher.boxes[0].text.contains("Star.wav")) << watcher.boxes[0].text.toStdString();
    EXPECT_EQ(run.form().state.Stage, 1);
    EXPECT_EQ(run.form().LabelScore->text(), "1");

    // Scene and the Open item are set directly so the second chiming command can be chosen at
    // once.
    run.form().state.Scene = 3;
    run.form().PopupMenu1Open->setEnabled(true);
    run.form().PopupMenu1Open->choose();
    settle();
    // A second failed open brings a second box; nothing remembers that the first open failed.
    EXPECT_EQ(watcher.boxes.size(), 2u);
    EXPECT_EQ(run.form().state.Stage, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSoundFile,
    ::testing::Values(
        BadSound{"empty", [](const QString& p) { writeFile(p, {}); }},
        BadSound{"truncated", [](const QString& p) {
                     // A header that promises 4096 bytes of samples, then only 100.
                     QByteArray wav("RIFF\x24\x10\x00\x00" "WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00"
                                    "\x22\x56\x00\x00\x44\xac\x00\x00\x02\x00\x10\x00" "data"
                                    "\x00\x10\x00\x00", 44);
                     wav.append(100, '\x01');
                     writeFile(p, wav);
                 }},
        BadSound{"random bytes", [](const QString& p) {
                     QByteArray junk;
                     // A fixed pattern of bytes below 251, the same on every run.
                     for (int i = 0; i < 4096; ++i)
                         junk.append(static_cast<char>((i * 7919 + 13) % 251));
                     writeFile(p, junk);
                 }},
        BadSound{"another format", [](const QString& p) { writeFile(p, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(200, 'x')); }},
        BadSound{"100 MB", [](const QString& p) {
                     writeFile(p, "RIFF");
                     // Grows the 4-byte file to 100 MiB; the bytes after "RIFF" read as zeros.
                     ASSERT_EQ(::truncate(p.toLocal8Bit().constData(), 100LL * 1024 * 1024), 0);
                 }},
        // Not files: a pipe nobody writes to held the game in the open, a
        // device filled memory.
        BadSound{"named pipe", [](const QString& p) {
                     // mkfifo and QFile::link do not create directories, so SOUND is made first.
                     QDir().mkpath(QFileInfo(p).absolutePath());
                     ASSERT_EQ(::mkfifo(p.toLocal8Bit().constData(), 0600), 0);
                 }},
        BadSound{"link to dev zero", [](const QString& p) {
                     QDir().mkpath(QFileInfo(p).absolutePath());
                     ASSERT_TRUE(QFile::link("/dev/zero", p));
                 }},
        // Small files whose headers decode to gigabytes.
        BadSound{"1 Hz", [](const QString& p) { writeFile(p, pcmWav(1, 1, 16, 64 * 1024)); }},
        BadSound{"60 MB at 8 kHz", [](const QString& p) {
                     // Then grown so the file holds exactly the 60 MiB its header declares: at
                     // 8000 one-byte samples a second, over two hours of sound.
                     writeFile(p, pcmWav(8000, 1, 8, 0));
                     ASSERT_EQ(::truncate(p.toLocal8Bit().constData(), 44 + 60LL * 1024 * 1024), 0);
                 }},
        BadSound{"9 channels", [](const QString& p) { writeFile(p, pcmWav(22050, 9, 16, 1800)); }}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the spaces in each case's
        // description are replaced.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST(BadSoundDirectory, ADirectoryInPlaceOfTheCheckFileStartsTheGameSilently)
{
    QTemporaryDir dir;
    // A directory stands where the check file belongs; start treats it as a missing file, warns
    // once and turns sound off.
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/SOUND/STAR.WAV"));
    BoxWatcher watcher;
    RunningProgram run(dir.path().toStdString() + "/");
    run.start();
    ASSERT_EQ(watcher.boxes.size(), 1u);
    EXPECT_EQ(watcher.boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(run.form().state.SoundOn, 0);
    run.form().PopupMenu1Use->choose();
    settle();
    EXPECT_EQ(watcher.boxes.size(), 1u) << "sound is off: nothing more to say";
    EXPECT_EQ(run.form().state.Stage, 1);
}

TEST(ExtremeScreens, TheWindowCoversEveryWorkAreaEvenWhileBamsoWalks)
{
    RunningProgram run;
    run.start();
    TForm1& f = run.form();
    host::GameWindow& w = run.window();
    // From tiny areas of 60 x 90 up to 7680 x 4320, and some not at the origin.
    const QRect areas[] = {{0, 0, 60, 90},       {0, 0, 7680, 4320}, {10, 20, 300, 200},
                           {0, 0, 1366, 728},    {5, 0, 61, 91},     {0, 0, 3840, 2120}};
    for (const QRect& area : areas) {
        // A long walk to the far left, interrupted by the new screen.
        f.ShapeCel->setLeft(-100000);
        f.TimerMove->start();
        runFor(120);
        w.setWorkArea(area);
        settle();
        runFor(200);
        EXPECT_EQ(w.frameGeometry(), area) << area.width() << "x" << area.height();
        // The form's outer size is its client area plus 6 across and 44 down, whatever the area.
        EXPECT_EQ(f.width(), f.clientWidth() + 6);
        EXPECT_EQ(f.height(), f.clientHeight() + 44);
        EXPECT_EQ(f.clientWidth(), run.view().width());
        EXPECT_EQ(f.state.RightEdge, f.width() - 40) << "the layout ran for the new size";
        EXPECT_GE(f.state.Scene, 1);
        EXPECT_LE(f.state.Scene, 4);
    }
    f.TimerMove->stop();
    // Stopped and cleared so neither the walk nor the forced work area outlives this test.
    w.setWorkArea(std::nullopt);
}

class CloseCommand : public ::testing::TestWithParam<const char*> {};

TEST_P(CloseCommand, EndsTheLoopWithExitCodeZero)
{
    RunningProgram run;
    run.start();
    // The About box is open when the close command comes.
    run.form().MenuHelpAbout->choose();
    kit::MenuItem* item = run.form().menuItem(GetParam());
    ASSERT_NE(item, nullptr);
    // Queued so the command runs inside exec() below; chosen before the loop starts, its exit
    // would come too early to end that loop.
    QTimer::singleShot(0, [item] { item->choose(); });
    QTimer guard;
    guard.setSingleShot(true);
    // A close command that never ends the loop ends it with 7 after 20 s, failing the check
    // instead of hanging.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guard.start(20000);
    EXPECT_EQ(QApplication::exec(), 0);
}

// The same expectation for each of the two close items, found by name.
INSTANTIATE_TEST_SUITE_P(FileAndPanel, CloseCommand, ::testing::Values("MenuFileKoniec1", "Koniec1"));

} // namespace
} // namespace bamso::test
