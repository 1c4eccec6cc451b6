#pragma once

#include "api/records/EditingField.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// Someone else editing an item right now, and which of its fields. Lists tell
// editors apart by userId; equality still compares every field.
struct Editor {
    QString userId;
    QString name;
    // None when the editor named no particular field.
    std::optional<EditingField> field;
    QDateTime since;

    const QString& id() const { return userId; }

    bool operator==(const Editor&) const = default;

    static Editor fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
