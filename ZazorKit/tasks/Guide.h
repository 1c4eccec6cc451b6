#pragma once

#include "api/records/Daily.h"
#include "api/records/GuideStory.h"

#include <QtCore/QList>

#include <optional>

// Whether the guide's entry point calls attention, and whether it is finished.
namespace Guide {

enum class Attention {
    ready,  // a finished story or daily quest waits to be claimed
    new_,   // a story can be started
};

std::optional<Attention> attention(const QList<GuideStory>& stories, const QList<Daily>& dailies);
bool allDone(const QList<GuideStory>& stories, const QList<Daily>& dailies);

} // namespace Guide
