#pragma once

#include "api/records/PresenceMode.h"

#include <QtCore/QString>

// One choice of the focus filter: a presence mode by its wire word. A word
// that is no mode stands for none everywhere (title and effect).
struct PresenceModeEntity {
    QString id;

    // The type's display name.
    static inline const QString typeTitle = QStringLiteral("Статус");

    // The mode this choice sets.
    PresenceMode mode() const;
    // Whether the word is a mode's ("none" included).
    bool known() const;
    // The fixed title of the choice ("Работа"; "Снять статус" for none).
    static QString title(const QString& id);
    // The shown title: the mode's emoji, a space, the title (no emoji for none).
    QString displayTitle() const;

    bool operator==(const PresenceModeEntity&) const = default;
};
