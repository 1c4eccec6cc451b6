/*
 * Reduces the states of stories and daily quests to two answers for the guide: which kind of
 * attention it asks for, and whether everything is finished.
 */
#include "ZazorKit/tasks/Guide.h"

#include <algorithm>

std::optional<Guide::Attention> Guide::attention(const QList<GuideStory>& stories,
                                                 const QList<Daily>& dailies)
{
    const auto storyIs = [&](GuideStory::Status status) {
        return std::any_of(stories.cbegin(), stories.cend(),
                           [status](const GuideStory& story) { return story.status == status; });
    };
    const bool unclaimed = std::any_of(dailies.cbegin(), dailies.cend(),
                                       [](const Daily& daily) { return daily.done && !daily.claimed; });
    // Checked before new stories, so a reward waiting to be claimed wins when both exist.
    if (storyIs(GuideStory::Status::ready) || unclaimed)
        return Attention::ready;
    if (storyIs(GuideStory::Status::available))
        return Attention::new_;
    return std::nullopt;
}

bool Guide::allDone(const QList<GuideStory>& stories, const QList<Daily>& dailies)
{
    // Without stories the guide is not finished, whereas an empty list of dailies passes, since
    // all_of holds for an empty range.
    return !stories.isEmpty()
           && std::all_of(stories.cbegin(), stories.cend(),
                          [](const GuideStory& story) { return story.status == GuideStory::Status::done; })
           && std::all_of(dailies.cbegin(), dailies.cend(), [](const Daily& daily) { return daily.claimed; });
}
