#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>

// Which contextual hints the user has seen, and whether hints are off.
struct HintsState {
    QList<QString> seen;
    bool disabled = false;

    // Never while hints are off; otherwise exactly when `hint` is not among
    // the seen ones (compared as exact text).
    bool shouldShow(const QString& hint) const { return !disabled && !seen.contains(hint); }

    bool operator==(const HintsState&) const = default;

    static HintsState fromJson(const QJsonValue& value);
    QJsonValue toJson() const;
};
