#pragma once

#include "api/records/Dailies.h"
#include "api/records/GuideState.h"

#include <QCoro/QCoroTask>

#include <optional>

class ZazorClient;

// The guide and today's quests, asked together: the screens that show the
// mascot read both again when they come on screen and after the guide
// closes. Either part that fails is none, so the caller keeps what it had.
struct GuideReload {
    std::optional<GuideState> guide;
    std::optional<Dailies> dailies;

    static QCoro::Task<GuideReload> fetch(ZazorClient client);
};
