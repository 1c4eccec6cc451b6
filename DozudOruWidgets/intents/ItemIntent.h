#pragma once

#include "ZazorKit/exchange/WidgetAction.h"

#include <QtCore/QString>

#include <optional>

// A widget button's wish about one task, filled from its snapshot entry.
// CompleteItemIntent and MoveToMorningIntent are the two kinds.
class ItemIntent {
public:
    ItemIntent(WidgetAction::Kind kind, QString itemId, std::optional<QString> ownerId, std::optional<qint64> version);

    const QString& itemId() const { return itemId_; }
    const QString& ownerId() const { return ownerId_; }
    qint64 version() const { return version_; }

    // The action for the moment `at`; owner and version are always present.
    WidgetAction action(const QDateTime& at) const;
    // Records the action now (WidgetIntents::submit).
    void perform(const std::optional<QString>& folder) const;

private:
    WidgetAction::Kind kind_;
    QString itemId_;
    QString ownerId_;
    qint64 version_;
};

// Marks the task done.
struct CompleteItemIntent : ItemIntent {
    CompleteItemIntent(QString itemId, std::optional<QString> ownerId, std::optional<qint64> version)
        : ItemIntent(WidgetAction::Kind::complete, std::move(itemId), std::move(ownerId), version) {}
};

// Moves the task to the next morning.
struct MoveToMorningIntent : ItemIntent {
    MoveToMorningIntent(QString itemId, std::optional<QString> ownerId, std::optional<qint64> version)
        : ItemIntent(WidgetAction::Kind::moveToMorning, std::move(itemId), std::move(ownerId), version) {}
};
