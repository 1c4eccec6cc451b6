#pragma once

#include "api/schema/Schemas/TalkMessage.h"

#include <QtCore/QString>

#include <optional>

class LocalStore;

// A conversation's unsent composer state (the typed text and the message
// being answered), kept in the account's local store under
// "talk.composer." + thread id so that it comes back after a restart.
//
// The value is one JSON object: "text" always, "replyTo" (the whole message
// in its wire form) only when a reply is set. Every operation passes the
// store's or the decoder's error on unchanged; the conversation screen shows
// the failure line.
struct TalkComposerDraft {
    QString text;
    std::optional<Components::Schemas::TalkMessage> replyTo;

    bool operator==(const TalkComposerDraft&) const = default;

    static QString key(const QString& threadId);

    // None when nothing is stored; throws when the stored value does not
    // decode (the entry stays).
    static std::optional<TalkComposerDraft> load(LocalStore& store, const QString& threadId);
    // An empty text without a reply deletes the entry; the text is never
    // trimmed.
    void save(LocalStore& store, const QString& threadId) const;
    // Deletes the stored draft only when it still is this one: equal text
    // and both replies absent or both with the same message id.
    void removeIfUnchanged(LocalStore& store, const QString& threadId) const;

    static TalkComposerDraft fromJson(const QByteArray& json);
    QByteArray toJson() const;
};
