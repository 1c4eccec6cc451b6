#pragma once

#include <QtCore/QString>

// One turn of a conversation for a model on this computer: "system" for the
// instructions a prompt builder writes, "user" for the person's words, and
// whatever role a caller stored earlier turns under.
struct LocalMessage {
    QString role;
    QString content;

    bool operator==(const LocalMessage&) const = default;
};
