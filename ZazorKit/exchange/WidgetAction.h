#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// One thing the user did in a widget that the application still has to
// carry out: complete a task, move it to the next morning, or mark a habit.
struct WidgetAction {
    enum class Kind { complete, moveToMorning, markHabit };

    Kind kind = Kind::complete;
    QString itemId;
    QDateTime at;
    std::optional<QString> ownerId;
    std::optional<qint64> version;
    std::optional<bool> staged;
    std::optional<QString> watchReceiptId;
    std::optional<QString> value;
    std::optional<QString> day;

    WidgetAction() = default;
    WidgetAction(Kind kind, QString itemId, QDateTime at, std::optional<QString> ownerId = std::nullopt,
                 std::optional<qint64> version = std::nullopt);
    static WidgetAction markHabit(const QString& habitId, std::optional<QString> value, const QString& day,
                                  const QDateTime& at, std::optional<QString> ownerId);

    // The action's identity: SHA-256 of "owner|kind|item|version-or-day", in
    // lowercase hex. The moment, the staged flag, the receipt and a mark's
    // value never enter it.
    QString id() const;

    static WidgetAction fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
    bool operator==(const WidgetAction& other) const;
};

QString toRaw(WidgetAction::Kind kind);
std::optional<WidgetAction::Kind> widgetActionKindFromRaw(const QString& raw);
