#pragma once

#include <QtCore/QString>

// The sync engine's message for the user about one item.
struct SyncNotice {
    QString itemId;
    QString text;

    bool operator==(const SyncNotice&) const = default;
};
