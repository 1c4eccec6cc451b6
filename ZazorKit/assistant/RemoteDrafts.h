#pragma once

#include "ZazorKit/voice/VoiceDraftsDraft.h"
#include "api/records/AiConfig.h"
#include "api/records/AiDraftsResult.h"
#include "api/records/AiPrefs.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <utility>

// The cloud path of dictation: whether the service's AI may be offered on
// this platform, the model chosen for drafts, and the service's drafts as
// the voice drafts the review shows.
namespace RemoteDrafts {

bool allowedByPlatform(const std::optional<AiConfig>& config, const QString& platform);
// The provider and model, when the drafts go to a remote model.
std::optional<std::pair<QString, QString>> draftsChoice(const std::optional<AiPrefs>& prefs);
// Drafts whose title is shorter than two characters are dropped.
QList<VoiceDrafts::Draft> drafts(const AiDraftsResult& from);

}  // namespace RemoteDrafts
