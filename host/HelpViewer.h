#pragma once

#include <QString>

#include <memory>
#include <string>

class QWidget;

namespace bamso::host {

// Our help engine. The game asks for help the way it always did, with the
// name of the old help file and a numbered command; this class answers those
// requests with a help window on top of Qt Help.
//
// "Bamso.hlp" stands for the collection "Bamso.qhc" (and its "Bamso.qch")
// in the help directory. Nothing is opened before the first request.
class HelpViewer {
public:
    // The commands are kit::help's: Context (data: the topic number), Finder
    // and Quit.

    // helpDir: where Bamso.qhc and Bamso.qch lie, normally the directory of
    // the executable. An empty helpDir means the executable's directory.
    explicit HelpViewer(QString helpDir);
    ~HelpViewer();

    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // file: the help file the game names ("Bamso.hlp"); only its base name
    // counts. kShowTopic opens the page of topic `data` (an unknown topic
    // opens the contents page), kShowFinder shows contents, index and search,
    // kQuit closes the help window if it is open. Other commands are ignored.
    // The game never looks at a result, so there is none.
    void request(const std::string& file, int command, int data);

    // The help window, or null before the first request that shows it.
    QWidget* window() const;
    // True while the window says that the help cannot be found.
    bool isShowingError() const;
    // The file name of the page shown ("story.html"), empty if none.
    QString currentTopicPage() const;
    // The private folder that holds the open help's working copies, empty
    // while no help is open.
    QString workFolder() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace bamso::host
