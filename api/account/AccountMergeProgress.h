#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// How far a confirmed merge has come.
struct AccountMergeProgress {
    QString id;
    // "running", then "complete" or "cancelled"; other words are not final.
    QString state;
    // The step within the state; "locking" before anything moved.
    QString phase;
    qint64 moved = 0;
    std::optional<QString> errorCode;
    // The service waits for writes under way; new changes are held back.
    std::optional<bool> waitingWriters;

    bool operator==(const AccountMergeProgress&) const = default;
    bool isFinal() const { return state == u"complete" || state == u"cancelled"; }
    bool isRunning() const { return state == u"running"; }
    bool isWaitingForWriters() const { return waitingWriters.value_or(false); }
    // A merge can be cancelled only before its first record moved.
    bool mayCancel() const { return !isFinal() && phase == u"locking" && moved == 0; }

    static AccountMergeProgress fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
