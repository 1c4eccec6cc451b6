#pragma once

// Hand-written until the schema generator makes Components::Schemas; the
// generated record, with the same names, takes the place of this file.

#include "api/client/Json.h"

namespace Components::Schemas {

// What the chats of the account may do.
struct TalkConfig {
    bool chats = false;
    bool calls = false;
    bool video = false;
    bool direct = false;
    bool files = false;
    bool voice = false;
    bool toItem = false;
    qint64 fileMaxMb = 0;
    qint64 callMaxParticipants = 0;
    qint64 callMaxMinutes = 0;

    bool operator==(const TalkConfig&) const = default;

    static TalkConfig fromJson(const QJsonValue& value)
    {
        const JsonReader r(value, QStringLiteral("TalkConfig"));
        return {r.boolean("chats"),
                r.boolean("calls"),
                r.boolean("video"),
                r.boolean("direct"),
                r.boolean("files"),
                r.boolean("voice"),
                r.boolean("toItem"),
                r.integer("fileMaxMb"),
                r.integer("callMaxParticipants"),
                r.integer("callMaxMinutes")};
    }
    QJsonValue toJson() const
    {
        return JsonWriter()
            .set("chats", chats)
            .set("calls", calls)
            .set("video", video)
            .set("direct", direct)
            .set("files", files)
            .set("voice", voice)
            .set("toItem", toItem)
            .set("fileMaxMb", fileMaxMb)
            .set("callMaxParticipants", callMaxParticipants)
            .set("callMaxMinutes", callMaxMinutes);
    }
};

}  // namespace Components::Schemas
