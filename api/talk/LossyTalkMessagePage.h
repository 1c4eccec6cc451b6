#pragma once

#include "api/schema/Schemas/TalkMessage.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>

#include <optional>

// A window of messages read leniently: an entry this client cannot decode
// (a reaction, file kind or event it does not know) is left out rather than
// failing the window, but its sequence number still counts for the bounds,
// so that a window of such entries alone can be stepped over.
struct LossyTalkMessagePage {
    QList<Components::Schemas::TalkMessage> items;
    bool hasMore = false;
    // The seq of the first and last entries whose seq could be read,
    // decodable or not.
    std::optional<qint64> firstSequence;
    std::optional<qint64> lastSequence;

    // "hasMore" must be a boolean and "items" a list; the entries never fail.
    static LossyTalkMessagePage fromJson(const QJsonValue& value);
};
