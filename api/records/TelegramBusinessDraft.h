#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace Components::Schemas {
struct AiDraft;
}

// A task proposed for an entry of the Telegram business inbox, edited by the
// user before it is accepted. Every key is always written: an absent note or
// due time as null, no steps as an empty list.
struct TelegramBusinessDraft {
    QString title;
    std::optional<QString> notes;
    // An ISO 8601 date-time text, kept as the text it came as.
    std::optional<QString> due;
    QStringList steps;

    TelegramBusinessDraft() = default;
    TelegramBusinessDraft(QString title, std::optional<QString> notes = std::nullopt,
                          std::optional<QString> due = std::nullopt, QStringList steps = {});
    // Takes the title, notes, due time and steps of an AI draft (no steps
    // become an empty list) and leaves out everything else.
    explicit TelegramBusinessDraft(const Components::Schemas::AiDraft& draft);

    // `due` read as a date-time, with or without fractional seconds; none
    // when it is absent or unreadable.
    std::optional<QDateTime> dueDate() const;

    bool operator==(const TelegramBusinessDraft&) const = default;

    static TelegramBusinessDraft fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
