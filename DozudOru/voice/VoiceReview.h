#pragma once

#include "DozudOru/models/ModerationFallback.h"
#include "DozudOru/voice/VoiceInboxEntry.h"
#include "ZazorKit/voice/VoiceDraftsDraft.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <optional>

// The drafts of one capture under review. Each draft has a fresh id for the
// time of the review, so that saving can tell which ones were stored.
struct VoiceReview {
    using Draft = VoiceDrafts::Draft;

    QUuid id = QUuid::createUuid();
    std::optional<QUuid> entryId;
    QString transcript;
    QList<Draft> drafts;
    QString spaceId;
    QString spaceName;
    std::optional<QString> byModel;
    std::optional<ModerationFallback> moderation;
    std::optional<QString> explanation;
    bool dump = false;
    QString mode = QStringLiteral("rules");

    // The review of a ready inbox entry: its drafts with fresh ids.
    static VoiceReview of(const VoiceInboxEntry& entry, QString spaceId, QString spaceName);
    // The drafts as the inbox keeps them, without their ids.
    static QList<VoiceInboxEntry::Draft> stored(const QList<Draft>& drafts);
};
