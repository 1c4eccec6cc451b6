#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

// The body of every account-merge request: the step ("grant", "preview",
// "confirm", "current", "run", "cancel", "aliases") and what it needs.
struct MergeBody {
    QString action;
    std::optional<QString> id;
    std::optional<QString> code;
    std::optional<QString> proof;

    QJsonValue toJson() const;
};
