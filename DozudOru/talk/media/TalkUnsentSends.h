#pragma once

#include "DozudOru/talk/media/TalkPendingSend.h"

#include <QtCore/QJsonObject>

#include <memory>

class AppData;

// Messages with attachments on their way, kept with the chat's unsent work
// (TalkCache's "talk.sends." entries, their files in the account's data
// folder) from the moment they are queued until they are delivered or the
// user removes them, so that quitting or a failure loses none of them.
namespace TalkUnsentSends {

// Moves the files the drafts have finished into the account's folder.
void adoptFiles(TalkPendingSend& send);
// The send as it is stored: its text, reply and the drafts that have a kept
// file or were uploaded already.
QJsonObject entry(const TalkPendingSend& send);
void save(const TalkPendingSend& send, const QJsonObject& entry);
void forget(const TalkPendingSend& send);
// The thread's kept sends, each with its drafts ready to upload again and
// a failure text that offers the retry; entries with nothing left to send
// are dropped.
QList<std::shared_ptr<TalkPendingSend>> restore(AppData& data, const QString& threadId, qint64 limitMb);

}  // namespace TalkUnsentSends
