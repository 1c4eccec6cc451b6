#pragma once

#include <QtCore/QString>

// A model a coding-agent tool offers.
struct MacAgentModelOption {
    QString id;
    QString name;

    bool operator==(const MacAgentModelOption&) const = default;
};
