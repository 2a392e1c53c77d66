#include "HelpViewer.h"

#include "app/HelpTopics.h"
#include "host/HelpViewerWorkDir.h"
#include "host/XcbReply.h"
#include "toolkit/Platform.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpContentItem>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace bamso::host {

namespace {

// Where an unknown topic and the finder land.
const QString kContentsPage = QString::fromUtf8(kHelpContentsPage.data(), qsizetype(kHelpContentsPage.size()));
// The virtual folder of bamso.qhp.
constexpr const char* kVirtualFolder = "doc";

QString pageForTopic(int topic)
{
    const std::string_view page = helpPageForTopic(topic);
    return QString::fromUtf8(page.data(), qsizetype(page.size()));
}

QUrl pageUrl(const QString& nameSpace, const QString& page)
{
    QUrl url;
    url.setScheme(QStringLiteral("qthelp"));
    url.setHost(nameSpace);
    url.setPath(QStringLiteral("/%1/%2").arg(QLatin1String(kVirtualFolder), page));
    return url;
}

// The game still names its old help file; we keep its base name and look for
// the collection of that name. Windows-style separators may come along.
QString collectionFileFor(const QString& helpDir, const std::string& file)
{
    QString name = QString::fromStdString(file);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString base = QFileInfo(name).completeBaseName();
    if (base.isEmpty())
        base = QStringLiteral("Bamso");
    return QDir::cleanPath(QDir(helpDir).absoluteFilePath(base + QStringLiteral(".qhc")));
}

// A text browser that reads qthelp:// pages, style sheets and pictures out
// of the help engine; everything else it leaves to QTextBrowser.
class HelpBrowser : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* parent = nullptr) : QTextBrowser(parent) {}

    void setEngine(QHelpEngineCore* engine) { engine_ = engine; }

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (name.scheme() != QLatin1String("qthelp"))
            return QTextBrowser::loadResource(type, name);
        if (!engine_)
            return {};
        const QByteArray data = engine_->fileData(name);
        if (data.isEmpty())
            return {};
        if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
            return QString::fromUtf8(data);
        return data;
    }

private:
    QHelpEngineCore* engine_ = nullptr;
};

// The help files are there, but cannot be put to work; `why` says what
// stopped them.
QString cannotOpenHtml(const QString& why)
{
    return QStringLiteral(
               "<html><body style=\"margin: 16px;\">"
               "<h2>The help for Zovazo Bamso cannot be opened.</h2>"
               "<p>%1</p>"
               "</body></html>")
        .arg(why.toHtmlEscaped());
}

QString errorHtml(const QString& collectionPath)
{
    return QStringLiteral(
               "<html><body style=\"margin: 16px;\">"
               "<h2>The help for Zovazo Bamso cannot be found.</h2>"
               "<p>It should be in this file:</p>"
               "<p><b>%1</b></p>"
               "<p>Please install the game again, or keep the help files "
               "next to the game.</p>"
               "</body></html>")
        .arg(QDir::toNativeSeparators(collectionPath).toHtmlEscaped());
}

// The help window's own size, where the screen has room for it.
constexpr QSize kHelpWindowSize(860, 600);
// Room left around the window for the frame a window manager puts round it.
constexpr QSize kFrameAllowance(16, 48);

// Sizes the window to fit inside the free area of the screen the player is
// looking at (that of the window in front, else the primary one), and puts
// it in the middle of that area. On a small screen, or a large one at a high
// scale, the window gives up its own size rather than cover everything.
void fitToScreen(QWidget& window)
{
    QWindow* front = QGuiApplication::focusWindow();
    QScreen* screen = front ? front->screen() : window.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize room = (area.size() - kFrameAllowance).expandedTo(QSize(1, 1));
    const QSize size = kHelpWindowSize.boundedTo(room);
    window.resize(size);
    const int left = area.left() + (area.width() - size.width()) / 2;
    const int top = area.top() + (area.height() - size.height() - kFrameAllowance.height()) / 2;
    window.move(left, std::max(area.top(), top));
}

// Whether something outside the game has destroyed the window's X window
// (a task bar's or xdotool's "close" that destroys rather than asks). Qt
// still takes the window for shown and would never show it again.
bool destroyedFromOutside(const QWidget& window)
{
    // Other platforms (offscreen among them) may answer for X too, without
    // a connection to one.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 && QGuiApplication::platformName() == QLatin1String("xcb") ? x11->connection() : nullptr;
    if (!c || !window.testAttribute(Qt::WA_WState_Created))
        return false;
    xcb_generic_error_t* error = nullptr;
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xcb_window_t(window.winId())), &error));
    std::free(error);
    return !attributes;
}

} // namespace

struct HelpViewer::Impl {
    QString helpDir;

    // The collection asked for, and what was opened from it. The engine works
    // on copies in a private directory: it may want to write beside its
    // collection (the search index does), and the program's own directory is
    // often read-only once installed.
    QString collectionPath;
    std::unique_ptr<HelpWorkDir> workDir;
    // Why the files that are there could not be opened; empty when they are
    // missing or damaged.
    QString openFailure;
    std::unique_ptr<QHelpEngine> engine;
    QString nameSpace;

    bool error = false;
    bool placed = false;
    bool indexRequested = false;
    bool indexReady = false;
    bool searchPending = false;

    // Owned by the window.
    HelpBrowser* browser = nullptr;
    QTabWidget* tabs = nullptr;
    QWidget* contentsPage = nullptr;
    QWidget* searchPage = nullptr;
    QAction* homeAction = nullptr;
    QAction* backAction = nullptr;
    QAction* forwardAction = nullptr;

    // Declared last so that it goes first: the engine's widgets live in it
    // and must not outlive the engine.
    std::unique_ptr<QMainWindow> window;

    ~Impl()
    {
        window.reset();
        engine.reset();
        workDir.reset();
    }

    void ensureWindow();
    bool openCollection(const QString& path);
    void closeCollection();
    void buildTabs();
    void showError();
    void showPage(const QString& page);
    void runSearch();
    void bringToFront();
    void show(const QString& path, const QString& page, bool finder);
    void quit();
};

void HelpViewer::Impl::ensureWindow()
{
    if (window)
        return;
    // A dialog of the game window (the platform makes it its owner when shown).
    window = std::make_unique<QMainWindow>(nullptr, Qt::Dialog);
    window->setWindowTitle(QStringLiteral("Zovazo Bamso Help"));
    window->setObjectName(QStringLiteral("BamsoHelpWindow"));
    window->resize(kHelpWindowSize);

    auto* splitter = new QSplitter(Qt::Horizontal, window.get());
    tabs = new QTabWidget(splitter);
    tabs->setObjectName(QStringLiteral("HelpTabs"));
    tabs->hide(); // filled once a collection opens
    browser = new HelpBrowser(splitter);
    browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Links are routed by hand: help pages stay inside, web and mail
    // addresses go to the user's own programs.
    browser->setOpenLinks(false);
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [this](const QUrl& url) {
        if (url.scheme() == QLatin1String("qthelp"))
            browser->setSource(url);
        else if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")
                 || url.scheme() == QLatin1String("mailto"))
            QDesktopServices::openUrl(url);
    });
    splitter->addWidget(tabs);
    splitter->addWidget(browser);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({250, 610});
    window->setCentralWidget(splitter);

    auto* toolBar = window->addToolBar(QStringLiteral("Navigation"));
    toolBar->setMovable(false);
    homeAction = toolBar->addAction(QStringLiteral("Contents"));
    backAction = toolBar->addAction(QStringLiteral("Back"));
    forwardAction = toolBar->addAction(QStringLiteral("Forward"));
    backAction->setEnabled(false);
    forwardAction->setEnabled(false);
    homeAction->setEnabled(false);
    QObject::connect(homeAction, &QAction::triggered, browser, [this] {
        if (tabs && contentsPage)
            tabs->setCurrentWidget(contentsPage);
        showPage(kContentsPage);
    });
    QObject::connect(backAction, &QAction::triggered, browser, &QTextBrowser::backward);
    QObject::connect(forwardAction, &QAction::triggered, browser, &QTextBrowser::forward);
    QObject::connect(browser, &QTextBrowser::backwardAvailable, backAction, &QAction::setEnabled);
    QObject::connect(browser, &QTextBrowser::forwardAvailable, forwardAction, &QAction::setEnabled);
}

// Opens the collection at `path` unless it is open already. False when the
// files are missing, unreadable or not a usable collection of our help.
bool HelpViewer::Impl::openCollection(const QString& path)
{
    if (engine && collectionPath == path)
        return true;
    closeCollection();
    collectionPath = path;
    openFailure.clear();

    const QFileInfo qhc(path);
    const QFileInfo qch(qhc.absolutePath() + QLatin1Char('/') + qhc.completeBaseName()
                        + QStringLiteral(".qch"));
    if (!qhc.isFile() || !qhc.isReadable() || !qch.isFile() || !qch.isReadable())
        return false;

    QString whyNot;
    std::unique_ptr<HelpWorkDir> dir = HelpWorkDir::make(HelpWorkDir::usualPlaces(), whyNot);
    if (!dir) {
        openFailure = QStringLiteral("No folder for its working copies could be made: ") + whyNot + QLatin1Char('.');
        return false;
    }
    // The collection names its help file relative to itself, so the two
    // travel together.
    const QString qhcCopy = dir->filePath(qhc.fileName());
    const QString qchCopy = dir->filePath(qch.fileName());
    for (const auto& [from, to] :
         {std::pair{qhc.absoluteFilePath(), qhcCopy}, std::pair{qch.absoluteFilePath(), qchCopy}}) {
        QFile source(from);
        if (!source.copy(to)) {
            openFailure = QStringLiteral("%1 could not be copied into %2: %3.")
                              .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(dir->path()),
                                   source.errorString());
            return false;
        }
    }
    // An installed collection may be read-only, and the copy keeps that; the
    // search indexer writes its bookkeeping into the collection.
    for (const QString& copy : {qhcCopy, qchCopy})
        QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    auto helpEngine = std::make_unique<QHelpEngine>(qhcCopy);
    helpEngine->setReadOnly(true);
    if (!helpEngine->setupData())
        return false;
    const QStringList docs = helpEngine->registeredDocumentations();
    if (docs.isEmpty())
        return false;
    // A collection whose help file is damaged still lists it; only a page
    // that can be read proves the help is really there.
    if (helpEngine->fileData(pageUrl(docs.first(), kContentsPage)).isEmpty())
        return false;

    workDir = std::move(dir);
    engine = std::move(helpEngine);
    nameSpace = docs.first();
    browser->setEngine(engine.get());
    buildTabs();
    return true;
}

void HelpViewer::Impl::closeCollection()
{
    if (tabs) {
        tabs->hide();
        while (tabs->count() > 0) {
            QWidget* page = tabs->widget(0);
            tabs->removeTab(0);
            delete page;
        }
    }
    contentsPage = nullptr;
    searchPage = nullptr;
    if (browser)
        browser->setEngine(nullptr);
    engine.reset();
    workDir.reset();
    nameSpace.clear();
    indexRequested = indexReady = searchPending = false;
}

void HelpViewer::Impl::buildTabs()
{
    QHelpEngine* eng = engine.get();

    // Contents: the book of the help, its chapters open. One click on an
    // entry opens its page, as a double click or Enter does.
    QHelpContentWidget* contents = eng->contentWidget();
    contents->setHeaderHidden(true);
    auto open = [this](const QUrl& url) {
        if (url != browser->source())
            browser->setSource(url);
    };
    QObject::connect(contents, &QHelpContentWidget::linkActivated, browser, open);
    QObject::connect(contents, &QAbstractItemView::clicked, browser, [eng, open](const QModelIndex& at) {
        if (const QHelpContentItem* item = eng->contentModel()->contentItemAt(at))
            open(item->url());
    });
    // Keep the contents tree on the page being read. The browser names its new
    // page in the signal; its source() still answers the old one until the
    // signal has been handled. An entry of a section just clicked stays.
    auto followPage = [eng, contents](const QUrl& url) {
        const QHelpContentItem* current = eng->contentModel()->contentItemAt(contents->currentIndex());
        if (current && current->url() == url)
            return;
        QUrl page = url;
        page.setFragment(QString());
        const QModelIndex at = contents->indexOf(page);
        if (at.isValid())
            contents->setCurrentIndex(at);
    };
    QObject::connect(eng->contentModel(), &QHelpContentModel::contentsCreated, contents,
                     [this, contents, followPage] {
                         contents->expandToDepth(0);
                         followPage(browser->source());
                     });
    QObject::connect(browser, &QTextBrowser::sourceChanged, contents, followPage);
    contentsPage = contents;
    tabs->addTab(contents, QStringLiteral("Contents"));

    // Index: type a word, pick it from the list.
    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(4, 4, 4, 4);
    indexLayout->addWidget(new QLabel(QStringLiteral("Type a word:"), indexPage));
    auto* filter = new QLineEdit(indexPage);
    filter->setObjectName(QStringLiteral("IndexFilter"));
    indexLayout->addWidget(filter);
    QHelpIndexWidget* index = eng->indexWidget();
    indexLayout->addWidget(index);
    QObject::connect(filter, &QLineEdit::textChanged, index,
                     [index](const QString& text) { index->filterIndices(text); });
    QObject::connect(filter, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    // One click on an entry opens its page, as in the contents and the
    // search hits; a double click or Enter does too.
    QObject::connect(index, &QAbstractItemView::clicked, index, &QHelpIndexWidget::activateCurrentItem);
    QObject::connect(index, &QHelpIndexWidget::documentActivated, browser,
                     [open](const QHelpLink& document, const QString&) { open(document.url); });
    QObject::connect(index, &QHelpIndexWidget::documentsActivated, browser,
                     [open](const QList<QHelpLink>& documents, const QString&) {
                         if (!documents.isEmpty())
                             open(documents.first().url);
                     });
    tabs->addTab(indexPage, QStringLiteral("Index"));

    // Search: the full-text index is made the first time this tab is used,
    // so a player who only reads the story never waits for it.
    QHelpSearchEngine* search = eng->searchEngine();
    searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(4, 4, 4, 4);
    QHelpSearchQueryWidget* query = search->queryWidget();
    QHelpSearchResultWidget* results = search->resultWidget();
    searchLayout->addWidget(query);
    searchLayout->addWidget(results, 1);
    QObject::connect(query, &QHelpSearchQueryWidget::search, eng, [this] { runSearch(); });
    QObject::connect(results, &QHelpSearchResultWidget::requestShowLink, browser,
                     [this](const QUrl& url) { browser->setSource(url); });
    QObject::connect(search, &QHelpSearchEngine::indexingFinished, eng, [this] {
        indexReady = true;
        if (std::exchange(searchPending, false))
            runSearch();
    });
    tabs->addTab(searchPage, QStringLiteral("Search"));
    QObject::connect(tabs, &QTabWidget::currentChanged, eng, [this](int) {
        if (tabs->currentWidget() != searchPage || indexRequested)
            return;
        indexRequested = true;
        engine->searchEngine()->reindexDocumentation();
    });

    tabs->setCurrentWidget(contentsPage);
    tabs->show();
    homeAction->setEnabled(true);
}

void HelpViewer::Impl::runSearch()
{
    if (!engine)
        return;
    QHelpSearchEngine* search = engine->searchEngine();
    // A search in an index still being made finds little; it runs now and
    // once more when the index is done.
    if (!indexReady)
        searchPending = true;
    search->search(search->queryWidget()->searchInput());
}

void HelpViewer::Impl::showError()
{
    error = true;
    tabs->hide();
    homeAction->setEnabled(false);
    browser->setEngine(nullptr);
    browser->clearHistory();
    browser->setHtml(openFailure.isEmpty() ? errorHtml(collectionPath) : cannotOpenHtml(openFailure));
}

void HelpViewer::Impl::showPage(const QString& page)
{
    if (!engine)
        return;
    browser->setSource(pageUrl(nameSpace, page));
}

void HelpViewer::Impl::bringToFront()
{
    // A window destroyed from outside is made anew, with all it held.
    if (destroyedFromOutside(*window)) {
        window->hide();
        window->windowHandle()->destroy();
    }
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    // Sized once everything inside it is there, on the screen of its first showing.
    if (!std::exchange(placed, true))
        fitToScreen(*window);
    window->show();
    window->raise();
    window->activateWindow();
}

void HelpViewer::Impl::show(const QString& path, const QString& page, bool finder)
{
    ensureWindow();
    if (!openCollection(path)) {
        showError();
        bringToFront();
        return;
    }
    const bool wasError = std::exchange(error, false);
    if (wasError)
        browser->clear();
    QString target = page;
    if (finder) {
        tabs->setCurrentWidget(contentsPage);
        // The finder keeps the page being read; with none, it starts at the contents.
        if (browser->source().isEmpty() || wasError)
            target = kContentsPage;
    }
    if (!target.isEmpty())
        showPage(target);
    bringToFront();
}

void HelpViewer::Impl::quit()
{
    if (window)
        window->close();
}

HelpViewer::HelpViewer(QString helpDir) : d_(std::make_unique<Impl>())
{
    if (helpDir.isEmpty())
        helpDir = QCoreApplication::applicationDirPath();
    d_->helpDir = QDir(helpDir).absolutePath();
}

HelpViewer::~HelpViewer() = default;

void HelpViewer::request(const std::string& file, int command, int data)
{
    switch (command) {
    case kit::help::Context:
        d_->show(collectionFileFor(d_->helpDir, file), pageForTopic(data), false);
        break;
    case kit::help::Finder:
        d_->show(collectionFileFor(d_->helpDir, file), QString(), true);
        break;
    case kit::help::Quit:
        d_->quit();
        break;
    default:
        break; // the game sends no other command
    }
}

QWidget* HelpViewer::window() const
{
    return d_->window.get();
}

bool HelpViewer::isShowingError() const
{
    return d_->error;
}

QString HelpViewer::currentTopicPage() const
{
    if (d_->error || !d_->browser)
        return {};
    return d_->browser->source().fileName();
}

QString HelpViewer::workFolder() const
{
    return d_->workDir ? d_->workDir->path() : QString();
}

} // namespace bamso::host
