#pragma once

#include "ZazorKit/exchange/WidgetAction.h"

#include <QtCore/QString>

#include <optional>

// A habit chip's mark for one day; an empty value clears the mark.
class MarkHabitIntent {
public:
    MarkHabitIntent(QString habitId, std::optional<QString> ownerId, std::optional<QString> value, QString day);

    const QString& value() const { return value_; }
    WidgetAction action(const QDateTime& at) const;
    void perform(const std::optional<QString>& folder) const;

private:
    QString habitId_;
    QString ownerId_;
    QString value_;
    QString day_;
};
