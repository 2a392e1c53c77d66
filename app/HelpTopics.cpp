#include "app/HelpTopics.h"

namespace bamso {

namespace {
struct TopicPage {
    int topic;
    std::string_view page;
};
constexpr TopicPage kTopicPages[] = {
    {1, "story.html"},     // Help > Story, F1 in the game window
    {2, "howtoplay.html"}, // Help in the bottom panel's menu
    {4, "about.html"},     // the About window's help button, F1 in About and Billboard
};
} // namespace

std::string_view helpPageForTopic(int topic)
{
    for (const TopicPage& entry : kTopicPages)
        if (entry.topic == topic)
            return entry.page;
    return kHelpContentsPage;
}

} // namespace bamso
