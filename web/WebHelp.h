#pragma once

// The game's help in a browser: the same help pages, in a window inside the
// page with the help's contents, its index and a search over its pages.
//
// The game asks for help as it always did, with the name of its old help file
// and a numbered command; this class answers those requests. The pages, their
// style sheet and the help project (bamso.qhp, which holds the contents and
// the index) are read from the folder "help/" beside the page, on the first
// request.

#include <string>

namespace bamso::web {

class WebHelpViewer {
public:
    // The commands are kit::help's: Context opens the page of topic `data`
    // (an unknown topic opens the contents page), Finder shows the contents,
    // index and search beside the page being read, Quit closes the help window. There is one help,
    // so `file` does not matter; other commands are ignored.
    void request(const std::string& file, int command, int data);

    // The page that a topic number opens.
    static std::string pageForTopic(int topic);
};

} // namespace bamso::web
