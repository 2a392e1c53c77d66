// The help viewer against the help collection the build generates, and
// against missing and damaged collections.

#include "host/HelpViewer.h"
#include "host/HelpViewerWorkDir.h"
#include "toolkit/Platform.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpContentItem>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QXmlStreamReader>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#ifndef BAMSO_TEST_HELP_DIR
#error "BAMSO_TEST_HELP_DIR must name the directory holding the generated Bamso.qhc and Bamso.qch"
#endif

namespace kit = bamso::kit;
using bamso::host::HelpViewer;
using bamso::host::HelpWorkDir;

// Failures print page names as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Filled in by the build; every test that is not about damaged help reads the generated collection
// from here, and the damage tests copy their good bytes from it.
const QString kHelpDir = QStringLiteral(BAMSO_TEST_HELP_DIR);
// Must be the namespace the collection was built with, since helpUrl results are compared with the
// browser's real source URLs.
const QString kNamespace = QStringLiteral("example.zovazo.bamso.1022");
// The old-style help name the game passes; the viewer turns it into Bamso.qhc by its base name, as
// the HelpFileName cases check.
constexpr const char* kHelpFile = "Bamso.hlp";
// Text of the error page; tests look for it to tell an error page from a real help page.
const QString kNotFound = QStringLiteral("The help for Zovazo Bamso cannot be found.");

// Builds the URL the browser shows for a page, e.g. "story.html" becomes the namespace's
// /doc/story.html.
QUrl helpUrl(const QString& page)
{
    return QUrl(QStringLiteral("qthelp://%1/doc/%2").arg(kNamespace, page));
}

// Found by object name; returns null while no request has made the window yet, so it can be called
// right after construction.
QTextBrowser* browserOf(const HelpViewer& viewer)
{
    return viewer.window() ? viewer.window()->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"))
                           : nullptr;
}

// Same lookup for the tab widget holding contents, index and search.
QTabWidget* tabsOf(const HelpViewer& viewer)
{
    return viewer.window() ? viewer.window()->findChild<QTabWidget*>(QStringLiteral("HelpTabs")) : nullptr;
}

// Runs the event loop until the worker threads of the help engine have built
// the contents and the index. No clock is involved: each worker posts its
// result, and every posted event wakes the loop.
void waitForContentsAndIndex(const HelpViewer& viewer)
{
    auto* contents = viewer.window()->findChild<QHelpContentWidget*>();
    auto* index = viewer.window()->findChild<QHelpIndexWidget*>();
    ASSERT_NE(contents, nullptr);
    ASSERT_NE(index, nullptr);
    auto* contentModel = qobject_cast<QHelpContentModel*>(contents->model());
    auto* indexModel = qobject_cast<QHelpIndexModel*>(index->model());
    ASSERT_NE(contentModel, nullptr);
    ASSERT_NE(indexModel, nullptr);
    // The counts are read before connecting because a model already built will not signal again,
    // and waiting for that signal would never end.
    bool contentsDone = contentModel->rowCount() > 0;
    bool indexDone = indexModel->rowCount() > 0;
    QObject::connect(contentModel, &QHelpContentModel::contentsCreated, contents, [&] { contentsDone = true; });
    QObject::connect(indexModel, &QHelpIndexModel::indexCreated, index, [&] { indexDone = true; });
    // WaitForMoreEvents sleeps until something is posted, so no timer is needed; each worker's
    // finished result wakes the loop.
    while (!contentsDone || !indexDone)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The lambdas capture locals by reference, so they are cut off before those locals go out of
    // scope.
    QObject::disconnect(contentModel, &QHelpContentModel::contentsCreated, contents, nullptr);
    QObject::disconnect(indexModel, &QHelpIndexModel::indexCreated, index, nullptr);
}

// Truncates any existing file; an empty array leaves a zero-length file, which the EmptyCollection
// and EmptyHelpFile cases rely on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A fixed seed gives the same bytes each run, so a damaged-file failure reproduces; prepare uses
// seeds 1022 and 4 with 8192 bytes each.
QByteArray randomBytes(int count, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes;
    bytes.reserve(count);
    for (int i = 0; i < count; ++i)
        bytes.append(static_cast<char>(byte(generator)));
    return bytes;
}

// Returns an empty array when the file cannot be opened; prepare asserts non-empty so a missing
// generated file shows up there.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(HelpViewerSetup, GeneratedCollectionIsPresent)
{
    // Every other test here depends on it; a clear message beats forty failures.
    EXPECT_TRUE(QFileInfo(kHelpDir + QStringLiteral("/Bamso.qhc")).isFile()) << kHelpDir.toStdString();
    EXPECT_TRUE(QFileInfo(kHelpDir + QStringLiteral("/Bamso.qch")).isFile()) << kHelpDir.toStdString();
}

// The viewer is lazy: constructing it opens no window and reports no page and no error until
// request() is called.
TEST(HelpViewerLifecycle, NothingIsOpenedBeforeTheFirstRequest)
{
    HelpViewer viewer(kHelpDir);
    EXPECT_EQ(viewer.window(), nullptr);
    EXPECT_FALSE(viewer.isShowingError());
    EXPECT_TRUE(viewer.currentTopicPage().isEmpty());
}

// ---------------------------------------------------------------- topics

struct TopicCase {
    int topic;
    const char* page;
    // Each expected title is checked both as the document title and within the page text, so it
    // must appear in both.
    const char* title; // the page's <title>, also its first heading
};

// Lets gtest name each parameter in failure output as its topic and page.
void PrintTo(const TopicCase& c, std::ostream* os) { *os << "topic " << c.topic << " -> " << c.page; }

class HelpTopic : public ::testing::TestWithParam<TopicCase> {};

TEST_P(HelpTopic, OpensItsPageFromTheCollection)
{
    const TopicCase& c = GetParam();
    HelpViewer viewer(kHelpDir);
    // A Context request with a topic number, as the game sends it.
    viewer.request(kHelpFile, kit::help::Context, c.topic);

    ASSERT_NE(viewer.window(), nullptr);
    EXPECT_TRUE(viewer.window()->isVisible());
    // The help is a separate top-level window, not modal, so it does not block the window that
    // asked for it.
    EXPECT_FALSE(viewer.window()->isModal());
    EXPECT_TRUE(viewer.window()->isWindow());
    EXPECT_EQ(viewer.window()->windowTitle(), QStringLiteral("Zovazo Bamso Help"));
    EXPECT_FALSE(viewer.isShowingError());
    EXPECT_EQ(viewer.currentTopicPage(), QString::fromLatin1(c.page));

    QTextBrowser* browser = browserOf(viewer);
    ASSERT_NE(browser, nullptr);
    // The full qthelp URL is compared, so the namespace and the doc/ folder must match what the
    // collection holds.
    EXPECT_EQ(browser->source(), helpUrl(QString::fromLatin1(c.page)));
    // The text really came out of the compressed help file.
    EXPECT_EQ(browser->documentTitle(), QString::fromLatin1(c.title));
    EXPECT_TRUE(browser->toPlainText().contains(QString::fromLatin1(c.title)));
    EXPECT_FALSE(browser->toPlainText().contains(kNotFound));
}

// Only topics 1, 2 and 4 have their own pages; every other number, including 0, negative and very
// large ones, falls back to index.html.
INSTANTIATE_TEST_SUITE_P(Topics, HelpTopic,
                         ::testing::Values(TopicCase{1, "story.html", "The story of Bamso"},
                                           TopicCase{2, "howtoplay.html", "How to play"},
                                           TopicCase{4, "about.html", "About Zovazo Bamso"},
                                           // Numbers without a page of their own land on the contents.
                                           TopicCase{0, "index.html", "Zovazo Bamso Help"},
                                           TopicCase{3, "index.html", "Zovazo Bamso Help"},
                                           TopicCase{5, "index.html", "Zovazo Bamso Help"},
                                           TopicCase{-1, "index.html", "Zovazo Bamso Help"},
                                           TopicCase{1000, "index.html", "Zovazo Bamso Help"}));

// --------------------------------------------- the file name of the request

struct FileNameCase {
    const char* requested;
    // When false, the error page is expected to name lookedFor inside the help directory.
    bool found; // whether it leads to the generated Bamso.qhc
    const char* lookedFor;
};

void PrintTo(const FileNameCase& c, std::ostream* os) { *os << '"' << c.requested << '"'; }

class HelpFileName : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(HelpFileName, LeadsToTheCollectionOfTheSameBaseNameInTheHelpDirectory)
{
    const FileNameCase& c = GetParam();
    HelpViewer viewer(kHelpDir);
    // Topic 2 is used so that a found collection can be told by its page, howtoplay.html.
    viewer.request(c.requested, kit::help::Context, 2);
    EXPECT_EQ(viewer.isShowingError(), !c.found);
    if (c.found) {
        EXPECT_EQ(viewer.currentTopicPage(), QStringLiteral("howtoplay.html"));
    } else {
        // The error names the path it tried in native separators, e.g. "Other.hlp" gives
        // kHelpDir/Other.qhc.
        const QString expected = QDir::toNativeSeparators(kHelpDir + QLatin1Char('/') + QLatin1String(c.lookedFor));
        EXPECT_TRUE(browserOf(viewer)->toPlainText().contains(expected)) << browserOf(viewer)->toPlainText().toStdString();
    }
}

// Only the base name counts: a Windows path, a foreign Unix path and an empty name all lead to
// Bamso.qhc, while another base name leads to its own missing .qhc.
INSTANTIATE_TEST_SUITE_P(Names, HelpFileName,
                         ::testing::Values(FileNameCase{"Bamso.hlp", true, "Bamso.qhc"},
                                           // An old-style full path still means the help beside us.
                                           FileNameCase{"C:\\GAMES\\BAMSO\\Bamso.hlp", true, "Bamso.qhc"},
                                           FileNameCase{"/somewhere/else/Bamso.hlp", true, "Bamso.qhc"},
                                           FileNameCase{"", true, "Bamso.qhc"},
                                           FileNameCase{"Other.hlp", false, "Other.qhc"}));

TEST(HelpFileNameChange, AnotherHelpFileReplacesTheOpenOneAndBack)
{
    HelpViewer viewer(kHelpDir);
    viewer.request(kHelpFile, kit::help::Finder, 0);
    ASSERT_FALSE(viewer.isShowingError());
    // Making the search tab current starts the search index, so the switch below happens while
    // that index is being built.
    tabsOf(viewer)->setCurrentIndex(2); // the search index is being made

    // A missing collection removes every tab, so count() drops to 0.
    viewer.request("Other.hlp", kit::help::Context, 1);
    EXPECT_TRUE(viewer.isShowingError());
    EXPECT_EQ(tabsOf(viewer)->count(), 0);

    viewer.request(kHelpFile, kit::help::Context, 4);
    EXPECT_FALSE(viewer.isShowingError());
    // Going back to the real collection rebuilds all three tabs and shows topic 4's page.
    EXPECT_EQ(tabsOf(viewer)->count(), 3);
    EXPECT_EQ(viewer.currentTopicPage(), QStringLiteral("about.html"));
}

// ------------------------------------------------------- finder and quit

TEST(HelpFinder, ShowsContentsIndexAndSearchStartingAtTheContentsPage)
{
    HelpViewer viewer(kHelpDir);
    // Finder ignores its data argument and starts at the contents page.
    viewer.request(kHelpFile, kit::help::Finder, 0);

    ASSERT_NE(viewer.window(), nullptr);
    EXPECT_TRUE(viewer.window()->isVisible());
    EXPECT_FALSE(viewer.isShowingError());
    QTabWidget* tabs = tabsOf(viewer);
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->isVisible());
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Contents"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Index"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Search"));
    // The contents tree itself is the first tab's widget, while the index and search widgets sit
    // inside their tabs' widgets, hence findChild for tabs 1 and 2.
    EXPECT_NE(qobject_cast<QHelpContentWidget*>(tabs->currentWidget()), nullptr);
    EXPECT_NE(tabs->widget(1)->findChild<QHelpIndexWidget*>(), nullptr);
    EXPECT_NE(tabs->widget(2)->findChild<QHelpSearchQueryWidget*>(), nullptr);
    EXPECT_NE(tabs->widget(2)->findChild<QHelpSearchResultWidget*>(), nullptr);
    EXPECT_EQ(viewer.currentTopicPage(), QStringLiteral("index.html"));
}

TEST(HelpFinder, KeepsThePageBeingReadAndGoesBackToTheContentsTab)
{
    HelpViewer viewer(kHelpDir);
    viewer.request(kHelpFile, kit::help::Context, 2);
    QTabWidget* tabs = tabsOf(viewer);
    ASSERT_NE(tabs, nullptr);
    // Leaves the index tab current so the next Finder request has a tab to switch back from.
    tabs->setCurrentIndex(1); // the player was in the index

    viewer.request(kHelpFile, kit::help::Finder, 0);
    // Finder keeps the page already shown rather than returning to index.html.
    EXPECT_EQ(viewer.currentTopicPage(), QStringLiteral("howtoplay.html"));
    EXPECT_NE(qobject_cast<QHelpContentWidget*>(tabs->currentWidget()), nullptr);
}

struct Step {
    int command;
    int data;
};

// Describes a run of requests and the state after the last one; `page` is only checked when the
// window exists.
struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    bool windowExists;
    bool visible;
    const char* page; // empty when no page is expected
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class HelpSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(HelpSequence, EndsInTheExpectedState)
{
    const SequenceCase& c = GetParam();
    HelpViewer viewer(kHelpDir);
    QWidget* first = nullptr;
    for (const Step& step : c.steps) {
        viewer.request(kHelpFile, step.command, step.data);
        // Remembers the first window made; requests before it, such as a lone Quit, leave it null.
        if (!first)
            first = viewer.window();
        // One help window for the whole run, however often it is asked for.
        if (first) {
            // Every later request must reuse that same window object, never a new one.
            EXPECT_EQ(viewer.window(), first);
        }
    }
    ASSERT_EQ(viewer.window() != nullptr, c.windowExists);
    if (c.windowExists) {
        EXPECT_EQ(viewer.window()->isVisible(), c.visible);
        EXPECT_EQ(viewer.currentTopicPage(), QString::fromLatin1(c.page));
    }
    // None of these sequences ever shows the error page.
    EXPECT_FALSE(viewer.isShowingError());
}

// Quit hides the window but keeps it and its page; Quit with nothing open makes nothing; commands
// outside Context, Finder and Quit (3, 257, 0, -1 here) change nothing.
INSTANTIATE_TEST_SUITE_P(
    Requests, HelpSequence,
    ::testing::Values(
        SequenceCase{"QuitWithoutHelpOpensNothing", {{kit::help::Quit, 0}}, false, false, ""},
        SequenceCase{"QuitClosesTheTopic", {{kit::help::Context, 1}, {kit::help::Quit, 0}}, true, false,
                     "story.html"},
        SequenceCase{"QuitClosesTheFinder", {{kit::help::Finder, 0}, {kit::help::Quit, 0}}, true, false,
                     "index.html"},
        SequenceCase{"QuitTwiceIsHarmless",
                     {{kit::help::Context, 4}, {kit::help::Quit, 0}, {kit::help::Quit, 0}},
                     true, false, "about.html"},
        SequenceCase{"TopicAfterQuitShowsTheWindowAgain",
                     {{kit::help::Context, 1}, {kit::help::Quit, 0}, {kit::help::Context, 4}},
                     true, true, "about.html"},
        SequenceCase{"LaterTopicReplacesTheEarlierOne", {{kit::help::Context, 1}, {kit::help::Context, 2}},
                     true, true, "howtoplay.html"},
        SequenceCase{"TopicAfterFinder", {{kit::help::Finder, 0}, {kit::help::Context, 4}}, true, true,
                     "about.html"},
        // Commands the game never sends leave everything alone.
        SequenceCase{"UnknownCommandOpensNothing", {{3, 0}, {257, 1}, {0, 1}}, false, false, ""},
        SequenceCase{"UnknownCommandKeepsTheWindow", {{kit::help::Context, 2}, {3, 0}, {-1, 4}}, true, true,
                     "howtoplay.html"}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------------ contents and index

TEST(HelpContents, ListsTheThreeTopicsUnderTheBookAndOpensThem)
{
    HelpViewer viewer(kHelpDir);
    viewer.request(kHelpFile, kit::help::Finder, 0);
    // The contents and index models are filled by worker threads, so rowCount would read 0 without
    // waiting.
    waitForContentsAndIndex(viewer);
    auto* contents = viewer.window()->findChild<QHelpContentWidget*>();
    auto* model = qobject_cast<QHelpContentModel*>(contents->model());
    // A single top-level row, the book, with the three chapters beneath it.
    ASSERT_EQ(model->rowCount(), 1);
    const QModelIndex book = model->index(0, 0);
    EXPECT_EQ(model->data(book, Qt::DisplayRole).toString(), QStringLiteral("Zovazo Bamso Help"));

    struct Chapter {
        const char* title;
        const char* page;
    };
    const Chapter chapters[] = {{"The story of Bamso", "story.html"},
                                {"How to play", "howtoplay.html"},
                                {"About Zovazo Bamso", "about.html"}};
    ASSERT_EQ(model->rowCount(book), 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(chapters[row].title);
        const QModelIndex at = model->index(row, 0, book);
        EXPECT_EQ(model->data(at, Qt::DisplayRole).toString(), QString::fromLatin1(chapters[row].title));
        // Choosing the chapter in the tree shows its page.
        emit contents->activated(at);
        EXPECT_EQ(viewer.currentTopicPage(), QString::fromLatin1(chapters[row].page));
    }
}

// The page of the entry the contents tree has as its current one.
QString highlightedPage(const HelpViewer& viewer)
{
    auto* contents = viewer.window()->findChild<QHelpContentWidget*>();
    auto* model = qobject_cast<QHelpContentModel*>(contents->model());
    // contentItemAt maps the tree's current row to its help item; with nothing current it yields
    // null and the function returns an empty string.
    const QHelpContentItem* item = model->contentItemAt(contents->currentIndex());
    // Only the file name is returned, so a section fragment does not affect the comparison.
    return item ? item->url().fileName() : QString();
}

TEST(HelpContents, OneClickOnAnEntryOpensItsPage)
{
    HelpViewer viewer(kHelpDir);
    viewer.request(kHelpFile, kit::help::Finder, 0);
    waitForContentsAndIndex(viewer);
    // Lets the tree lay out its rows so visualRect returns real boxes.
    QCoreApplication::processEvents();
    auto* contents = viewer.window()->findChild<QHelpContentWidget*>();
    auto* model = qobject_cast<QHelpContentModel*>(contents->model());
    const QModelIndex book = model->index(0, 0);
    ASSERT_EQ(model->rowCount(book), 3);
    // Row 1 is clicked twice, the last time after about.html, so the page must change back and not
    // only forward.
    const char* pages[] = {"story.html", "howtoplay.html", "about.html", "howtoplay.html"};
    const int rows[] = {0, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        const QModelIndex at = model->index(rows[i], 0, book);
        const QRect box = contents->visualRect(at);
        ASSERT_TRUE(box.isValid()) << pages[i];
        QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, box.center());
        EXPECT_EQ(viewer.currentTopicPage(), QString::fromLatin1(pages[i]));
        EXPECT_EQ(highlightedPage(viewer), QString::fromLatin1(pages[i]));
    }
    // A click on the page already shown adds nothing to the history.
    auto* browser = browserOf(viewer);
    // Clicking the chapter already shown must not push another history entry.
    const int back = browser->backwardHistoryCount();
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualRect(model->index(1, 0, book)).center());
    EXPECT_EQ(browser->backwardHistoryCount(), back);
    // A section's entry opens its page at the section and stays highlighted.
    const QModelIndex walking = model->index(0, 0, model->index(1, 0, book));
    ASSERT_EQ(model->data(walking, Qt::DisplayRole).toString(), QStringLiteral("Walking"));
    contents->expand(walking.parent());
    QCoreApplication::processEvents();
    ASSERT_TRUE(contents->visualRect(walking).isValid());
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualRect(walking).center());
    // The section opens at its anchor inside the chapter page.
    EXPECT_EQ(browserOf(viewer)->source().fragment(), QStringLiteral("walking"));
    EXPECT_EQ(contents->currentIndex(), walking);
}

TEST(HelpContents, TheHighlightFollowsEveryPageShown)
{
    HelpViewer viewer(kHelpDir);
    viewer.request(kHelpFile, kit::help::Context, 1);
    waitForContentsAndIndex(viewer);
    struct Step {
        int command;
        int data;
        const char* page;
    };
    // Finder keeps about.html, and the unknown topic 99 falls back to index.html, each with the
    // matching highlight.
    const Step steps[] = {
        {kit::help::Context, 1, "story.html"},   {kit::help::Context, 2, "howtoplay.html"},
        {kit::help::Context, 4, "about.html"},   {kit::help::Finder, 0, "about.html"},
        {kit::help::Context, 1, "story.html"},   {kit::help::Context, 99, "index.html"},
        {kit::help::Context, 2, "howtoplay.html"},
    };
    for (const Step& s : steps) {
        viewer.request(kHelpFile, s.command, s.data);
        EXPECT_EQ(viewer.currentTopicPage(), QString::fromLatin1(s.page)) << s.command << " " << s.data;
        EXPECT_EQ(highlightedPage(viewer), QString::fromLatin1(s.page)) << s.command << " " << s.data;
    }
    // Back and forward move the highlight too.
    browserOf(viewer)->backward();
    EXPECT_EQ(highlightedPage(viewer), QStringLiteral("index.html"));
    browserOf(viewer)->forward();
    EXPECT_EQ(highlightedPage(viewer), QStringLiteral("howtoplay.html"));
}

struct Keyword {
    QString name;
    QString page;
    QString anchor;
};

// The index's keywords as the help project declares them, so that a keyword
// added there is tested without a copy here.
std::vector<Keyword> projectKeywords()
{
    // The help project file path is a build define; an unreadable file yields no keywords, which
    // the test reports by name.
    QFile file(QStringLiteral(BAMSO_TEST_HELP_PROJECT));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<Keyword> keywords;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // Only keyword start elements are taken; every other token is skipped.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("keyword")) {
            const QString ref = xml.attributes().value(QLatin1String("ref")).toString();
            // The ref is split at '#': "howtoplay.html#menus" gives page "howtoplay.html" and
            // anchor "menus"; with no '#', indexOf gives -1, left(-1) keeps the whole ref and the
            // anchor is empty.
            const qsizetype hash = ref.indexOf(QLatin1Char('#'));
            keywords.push_back({xml.attributes().value(QLatin1String("name")).toString(), ref.left(hash),
                                hash < 0 ? QString() : ref.mid(hash + 1)});
        }
    }
    return keywords;
}

TEST(HelpKeyword, EachTypedIntoTheIndexOpensItsSection)
{
    const std::vector<Keyword> keywords = projectKeywords();
    ASSERT_FALSE(keywords.empty()) << "no keywords read from " << BAMSO_TEST_HELP_PROJECT;
    HelpViewer viewer(kHelpDir);
    viewer.request(kHelpFile, kit::help::Finder, 0);
    waitForContentsAndIndex(viewer);
    QTabWidget* tabs = tabsOf(viewer);
    // The index tab is made current so the filter acts on a shown index.
    tabs->setCurrentIndex(1);
    auto* filter = viewer.window()->findChild<QLineEdit*>(QStringLiteral("IndexFilter"));
    auto* index = viewer.window()->findChild<QHelpIndexWidget*>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(index, nullptr);

    for (const Keyword& k : keywords) {
        SCOPED_TRACE(k.name.toStdString());
        // Typing into the filter must move the index's current row to the keyword, compared
        // without regard to case.
        filter->setText(k.name);
        ASSERT_TRUE(index->currentIndex().isValid());
        EXPECT_EQ(index->currentIndex().data().toString().toLower(), k.name.toLower());
        // Return in the filter opens the current keyword's page at its anchor.
        emit filter->returnPressed();
        EXPECT_EQ(viewer.currentTopicPage(), k.page);
        EXPECT_EQ(browserOf(viewer)->source().fragment(), k.anchor);
    }
}

// Every link inside the pages leads to a page of the help and, where it
// names a section, to a section that exists.
TEST(HelpPages, InnerLinksLeadToExistingPagesAndSections)
{
    HelpViewer viewer(kHelpDir);
    viewer.request(kHelpFile, kit::help::Context, 1);
    QTextBrowser* browser = browserOf(viewer);
    ASSERT_NE(browser, nullptr);
    // Captures double-quoted href values only.
    const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    const char* pages[] = {"index.html", "story.html", "howtoplay.html", "about.html"};
    int checked = 0;
    for (const char* page : pages) {
        const QUrl base = helpUrl(QString::fromLatin1(page));
        // loadResource reads a page straight out of the collection without navigating the browser.
        const QString html = browser->loadResource(QTextDocument::HtmlResource, base).toString();
        ASSERT_FALSE(html.isEmpty()) << page;
        for (auto it = href.globalMatch(html); it.hasNext();) {
            // Relative links are resolved against the page they sit in, so "about.html" found in
            // story.html becomes the qthelp URL of about.html.
            const QUrl target = base.resolved(QUrl(it.next().captured(1)));
            if (target.scheme() != QLatin1String("qthelp"))
                continue; // web and mail addresses
            SCOPED_TRACE(target.toString().toStdString());
            QUrl file = target;
            // The fragment is dropped before loading because a resource is a whole file; the
            // fragment is then looked up as an id inside it.
            file.setFragment(QString());
            const QString text = browser->loadResource(QTextDocument::HtmlResource, file).toString();
            EXPECT_FALSE(text.isEmpty());
            if (target.hasFragment()) {
                // Matched literally as id="name", so an anchor given in another form would not
                // count.
                EXPECT_TRUE(text.contains(QStringLiteral("id=\"%1\"").arg(target.fragment())));
            }
            ++checked;
        }
    }
    // More than ten links checked shows the pattern really matched the pages' links.
    EXPECT_GT(checked, 10); // the pages do link to each other
}

struct LinkCase {
    const char* link;
    const char* page;
    const char* anchor;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.link; }

class HelpLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(HelpLink, ClickedHelpLinkStaysInTheHelpWindow)
{
    const LinkCase& c = GetParam();
    HelpViewer viewer(kHelpDir);
    viewer.request(kHelpFile, kit::help::Context, 1);
    QTextBrowser* browser = browserOf(viewer);
    ASSERT_NE(browser, nullptr);
    // Emitting anchorClicked stands for the player clicking the link; the viewer must follow it
    // inside its own browser.
    emit browser->anchorClicked(QUrl(QString::fromLatin1(c.link)));
    EXPECT_EQ(viewer.currentTopicPage(), QString::fromLatin1(c.page));
    EXPECT_EQ(browser->source().fragment(), QString::fromLatin1(c.anchor));
    EXPECT_FALSE(browser->toPlainText().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Links, HelpLink,
                         ::testing::Values(LinkCase{"qthelp://example.zovazo.bamso.1022/doc/howtoplay.html#menus",
                                                    "howtoplay.html", "menus"},
                                           LinkCase{"qthelp://example.zovazo.bamso.1022/doc/about.html",
                                                    "about.html", ""},
                                           LinkCase{"qthelp://example.zovazo.bamso.1022/doc/story.html#hints",
                                                    "story.html", "hints"}));

TEST(HelpPages, StyleSheetIsServedByTheCollection)
{
    HelpViewer viewer(kHelpDir);
    viewer.request(kHelpFile, kit::help::Context, 4);
    QTextBrowser* browser = browserOf(viewer);
    ASSERT_NE(browser, nullptr);
    const QString css = browser->loadResource(QTextDocument::StyleSheetResource, helpUrl(QStringLiteral("bamso.css")))
                            .toString();
    EXPECT_TRUE(css.contains(QStringLiteral("body"))) << css.toStdString();
    // A page absent from the collection yields an invalid variant, not an empty string.
    EXPECT_FALSE(browser->loadResource(QTextDocument::HtmlResource, helpUrl(QStringLiteral("nothere.html"))).isValid());
}

// ------------------------------------------------------------- bad input

enum class Damage {
    NoFiles,
    OnlyCollection,
    OnlyHelpFile,
    RandomCollection,
    EmptyCollection,
    RandomHelpFile,
    EmptyHelpFile,
    // A folder named Bamso.qhc stands where the collection file should be.
    CollectionIsDirectory,
    // Each file holds the other's bytes, so both exist but neither is what its name says.
    SwappedFiles,
};

// The name is what gtest shows for the case.
struct DamageCase {
    const char* name;
    Damage damage;
};

// Builds a help directory that is broken in the way the case names.
void prepare(const QString& dir, Damage damage)
{
    const QString qhc = dir + QStringLiteral("/Bamso.qhc");
    const QString qch = dir + QStringLiteral("/Bamso.qch");
    const QByteArray goodQhc = readFile(kHelpDir + QStringLiteral("/Bamso.qhc"));
    const QByteArray goodQch = readFile(kHelpDir + QStringLiteral("/Bamso.qch"));
    // Every case but NoFiles copies good bytes, so both generated files must be readable first.
    ASSERT_FALSE(goodQhc.isEmpty());
    ASSERT_FALSE(goodQch.isEmpty());
    switch (damage) {
    // The directory is left empty.
    case Damage::NoFiles:
        break;
    case Damage::OnlyCollection:
        writeFile(qhc, goodQhc);
        break;
    case Damage::OnlyHelpFile:
        writeFile(qch, goodQch);
        break;
    case Damage::RandomCollection:
        writeFile(qhc, randomBytes(8192, 1022));
        writeFile(qch, goodQch);
        break;
    case Damage::EmptyCollection:
        writeFile(qhc, QByteArray());
        writeFile(qch, goodQch);
        break;
    case Damage::RandomHelpFile:
        writeFile(qhc, goodQhc);
        writeFile(qch, randomBytes(8192, 4));
        break;
    case Damage::EmptyHelpFile:
        writeFile(qhc, goodQhc);
        writeFile(qch, QByteArray());
        break;
    case Damage::CollectionIsDirectory:
        ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("Bamso.qhc")));
        writeFile(qch, goodQch);
        break;
    case Damage::SwappedFiles:
        writeFile(qhc, goodQch);
        writeFile(qch, goodQhc);
        break;
    }
}

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class HelpDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(HelpDamage, WindowSaysThatTheHelpCannotBeFoundAndWhere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    prepare(dir.path(), GetParam().damage);
    // The error must name the collection by its absolute path in native separators.
    const QString qhc = QDir::toNativeSeparators(QDir(dir.path()).absoluteFilePath(QStringLiteral("Bamso.qhc")));

    // Each request gets a fresh viewer, so the error is checked from a cold start for a topic, for
    // the finder and for a second topic.
    for (const Step step : {Step{kit::help::Context, 1}, Step{kit::help::Finder, 0},
                            Step{kit::help::Context, 4}}) {
        SCOPED_TRACE(step.command);
        HelpViewer viewer(dir.path());
        viewer.request(kHelpFile, step.command, step.data);
        ASSERT_NE(viewer.window(), nullptr);
        EXPECT_TRUE(viewer.window()->isVisible());
        EXPECT_EQ(viewer.window()->windowTitle(), QStringLiteral("Zovazo Bamso Help"));
        EXPECT_TRUE(viewer.isShowingError());
        EXPECT_TRUE(viewer.currentTopicPage().isEmpty());
        const QString text = browserOf(viewer)->toPlainText();
        EXPECT_TRUE(text.contains(kNotFound)) << text.toStdString();
        EXPECT_TRUE(text.contains(qhc)) << text.toStdString();
        // The tabs are hidden while the error page is shown.
        EXPECT_FALSE(tabsOf(viewer)->isVisible());

        // Quit hides the error window as it hides a real one.
        viewer.request(kHelpFile, kit::help::Quit, 0);
        EXPECT_FALSE(viewer.window()->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, HelpDamage,
    ::testing::Values(DamageCase{"NoFiles", Damage::NoFiles}, DamageCase{"OnlyCollection", Damage::OnlyCollection},
                      DamageCase{"OnlyHelpFile", Damage::OnlyHelpFile},
                      DamageCase{"RandomCollection", Damage::RandomCollection},
                      DamageCase{"EmptyCollection", Damage::EmptyCollection},
                      DamageCase{"RandomHelpFile", Damage::RandomHelpFile},
                      DamageCase{"EmptyHelpFile", Damage::EmptyHelpFile},
                      DamageCase{"CollectionIsDirectory", Damage::CollectionIsDirectory},
                      DamageCase{"SwappedFiles", Damage::SwappedFiles}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(HelpDamage, UnreadableCollectionIsReportedToo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString qhc = dir.filePath(QStringLiteral("Bamso.qhc"));
    ASSERT_TRUE(QFile::copy(kHelpDir + QStringLiteral("/Bamso.qhc"), qhc));
    ASSERT_TRUE(QFile::copy(kHelpDir + QStringLiteral("/Bamso.qch"), dir.filePath(QStringLiteral("Bamso.qch"))));
    // Clears every permission bit on the collection.
    ASSERT_TRUE(QFile::setPermissions(qhc, QFileDevice::Permissions()));
    // A user who can still open the file cannot test this case, so it is skipped.
    if (QFile(qhc).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads files without read permission";

    HelpViewer viewer(dir.path());
    viewer.request(kHelpFile, kit::help::Context, 2);
    EXPECT_TRUE(viewer.isShowingError());
    EXPECT_TRUE(browserOf(viewer)->toPlainText().contains(QDir::toNativeSeparators(qhc)));
    // Gives the owner read and write back afterwards.
    QFile::setPermissions(qhc, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A directory with no help files at all, so the first request shows the error.
TEST(HelpDamage, HelpThatAppearsLaterIsShownAtTheNextRequest)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    HelpViewer viewer(dir.path());
    viewer.request(kHelpFile, kit::help::Context, 1);
    ASSERT_TRUE(viewer.isShowingError());
    QWidget* window = viewer.window();

    ASSERT_TRUE(QFile::copy(kHelpDir + QStringLiteral("/Bamso.qhc"), dir.filePath(QStringLiteral("Bamso.qhc"))));
    ASSERT_TRUE(QFile::copy(kHelpDir + QStringLiteral("/Bamso.qch"), dir.filePath(QStringLiteral("Bamso.qch"))));
    // The files are looked for again at this request, and the same window now shows the real page.
    viewer.request(kHelpFile, kit::help::Context, 1);
    EXPECT_FALSE(viewer.isShowingError());
    EXPECT_EQ(viewer.window(), window);
    EXPECT_EQ(viewer.currentTopicPage(), QStringLiteral("story.html"));
    EXPECT_FALSE(browserOf(viewer)->toPlainText().contains(kNotFound));
    EXPECT_TRUE(tabsOf(viewer)->isVisible());
}

TEST(HelpInstall, ReadOnlyHelpDirectoryStillWorks)
{
    // Installed games live in directories the player cannot write to.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString qhc = dir.filePath(QStringLiteral("Bamso.qhc"));
    const QString qch = dir.filePath(QStringLiteral("Bamso.qch"));
    ASSERT_TRUE(QFile::copy(kHelpDir + QStringLiteral("/Bamso.qhc"), qhc));
    ASSERT_TRUE(QFile::copy(kHelpDir + QStringLiteral("/Bamso.qch"), qch));
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(qhc, readOnly));
    ASSERT_TRUE(QFile::setPermissions(qch, readOnly));
    // Snapshot compared after the viewer is gone, to show the collection was not rewritten.
    const QByteArray before = readFile(qhc);

    {
        HelpViewer viewer(dir.path());
        viewer.request(kHelpFile, kit::help::Context, 2);
        EXPECT_FALSE(viewer.isShowingError());
        EXPECT_EQ(viewer.currentTopicPage(), QStringLiteral("howtoplay.html"));
        viewer.request(kHelpFile, kit::help::Finder, 0);
        // Starts the search index, which is what would try to write beside the files.
        tabsOf(viewer)->setCurrentIndex(2); // starts the search index
    }
    // Nothing was written beside the installed files.
    EXPECT_EQ(readFile(qhc), before);
    // Hidden entries are listed too, so nothing but the two copied files may be there after the
    // viewer is destroyed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("Bamso.qch"), QStringLiteral("Bamso.qhc")}));
    // Owner write is given back after the checks.
    QFile::setPermissions(qhc, readOnly | QFileDevice::WriteOwner);
    QFile::setPermissions(qch, readOnly | QFileDevice::WriteOwner);
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // Keeps both the old value and whether the variable was set at all, because an empty value and
    // an unset variable are restored differently.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    QByteArray old_;
    bool had_;
};

// Where the help makes its working copies when TMPDIR is of no use: never at
// the root or beside the player's current folder, and the help still opens.
struct ScratchCase {
    const char* name;
    // After replacing "@", the value given to TMPDIR for the case.
    const char* tmpdir; // "@" stands for a scratch folder of the test
};

void PrintTo(const ScratchCase& c, std::ostream* os) { *os << c.name; }

class HelpScratch : public ::testing::TestWithParam<ScratchCase> {};

TEST_P(HelpScratch, TheHelpOpensWithItsFolderInAProperPlaceAndTheFolderGoesWithIt)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QString tmpdir = QString::fromUtf8(GetParam().tmpdir);
    // Every "@" becomes the test's own scratch folder, giving a path inside it that does not
    // exist.
    tmpdir.replace(QLatin1Char('@'), scratch.path());
    ScopedEnv env("TMPDIR", tmpdir.toLocal8Bit());

    QString folder;
    {
        HelpViewer viewer(kHelpDir);
        viewer.request(kHelpFile, kit::help::Context, 1);
        ASSERT_FALSE(viewer.isShowingError()) << browserOf(viewer)->toPlainText().toStdString();
        EXPECT_EQ(viewer.currentTopicPage(), QStringLiteral("story.html"));
        // The working copies' folder while the viewer exists.
        folder = viewer.workFolder();
        ASSERT_FALSE(folder.isEmpty());
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_TRUE(QDir::isAbsolutePath(folder)) << folder.toStdString();
        const QString parent = QFileInfo(folder).absolutePath();
        EXPECT_NE(parent, QStringLiteral("/")) << "made at the root of the file system";
        EXPECT_NE(parent, QDir::currentPath()) << "made in the current folder";
        // With TMPDIR unusable the folder's parent must be /tmp or lie under the home folder.
        EXPECT_TRUE(parent == QStringLiteral("/tmp") || parent.startsWith(QDir::homePath()))
            << folder.toStdString();
    }
    // Destroying the viewer removes the folder.
    EXPECT_FALSE(QFileInfo::exists(folder)) << "left behind: " << folder.toStdString();
}

// TMPDIR missing, a regular file, an unwritable folder, a relative path and empty: each must be
// passed over.
INSTANTIATE_TEST_SUITE_P(
    Tmpdir, HelpScratch,
    ::testing::Values(ScratchCase{"Missing", "@/no/such/folder"}, ScratchCase{"NotAFolder", "/etc/hostname"},
                      ScratchCase{"Unwritable", "/proc"}, ScratchCase{"Relative", "relative/tmp"},
                      ScratchCase{"Empty", ""}),
    [](const ::testing::TestParamInfo<ScratchCase>& info) { return std::string(info.param.name); });

TEST(HelpScratch, AUsableTmpdirIsUsed)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    ScopedEnv env("TMPDIR", scratch.path().toLocal8Bit());
    HelpViewer viewer(kHelpDir);
    viewer.request(kHelpFile, kit::help::Context, 2);
    ASSERT_FALSE(viewer.isShowingError());
    // A usable TMPDIR is the working folder's direct parent.
    EXPECT_EQ(QFileInfo(viewer.workFolder()).absolutePath(), QFileInfo(scratch.path()).absoluteFilePath());
}

TEST(HelpScratch, WhenNoFolderCanBeMadeTheReasonNamesEveryPlaceTried)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // Three places, each failing differently: a folder that does not exist, one that cannot be
    // written, and a relative path.
    const QList<HelpWorkDir::Place> places{{QStringLiteral("TMPDIR"), scratch.filePath(QStringLiteral("gone"))},
                                           {QStringLiteral("the temporary folder"), QStringLiteral("/proc")},
                                           {QStringLiteral("the cache folder"), QStringLiteral("cache/bamso"), true}};
    QString why;
    // make returns null when no place works and fills `why` with each place's reason.
    EXPECT_EQ(HelpWorkDir::make(places, why), nullptr);
    EXPECT_TRUE(why.contains(scratch.filePath(QStringLiteral("gone")) + QStringLiteral(": no such folder")))
        << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("/proc: "))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("cache/bamso: not an absolute path"))) << why.toStdString();
    // The relative path must not be created relative to the current folder.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("cache"))) << "made beside the current folder";
}

// A program that ends with exit() (Qt's X11 plugin does so when the display
// goes) still takes its folder with it. The child is this program started
// afresh, so that nothing but the application is running when it exits.
TEST(HelpScratchDeathTest, TheFolderGoesWhenTheProgramExitsWithoutUnwinding)
{
    // The threadsafe style runs the child as this program started afresh, so nothing else has been
    // set up when it exits.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString base = QStringLiteral("/tmp/bamso-exit-test-%1");
    // The parent makes a folder named by its own pid; the child finds it through getppid.
    const QString mine = base.arg(getpid());
    ASSERT_TRUE(QDir().mkpath(mine));
    EXPECT_EXIT(
        {
            // In the child, whose parent is this test.
            const QString place = base.arg(getppid());
            QString why;
            auto dir = HelpWorkDir::make({{QStringLiteral("TMPDIR"), place}}, why);
            if (dir && QFileInfo(dir->path()).isDir())
                QFile(place + QStringLiteral("/made")).open(QIODevice::WriteOnly);
            std::exit(0); // the folder is never released
        },
        [](int status) { return WIFEXITED(status); }, "");
    const QStringList left = QDir(mine).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QDir(mine).removeRecursively();
    // Only the marker is left: the working folder was removed though exit() skipped every
    // destructor.
    EXPECT_EQ(left, QStringList{QStringLiteral("made")});
}

} // namespace

int main(int argc, char** argv)
{
    // The help window is built for real, but never on a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication takes its own options out of argv before gtest reads the rest.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
