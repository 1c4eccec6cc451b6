#pragma once

#include "ZazorKit/finance/FinanceAutoConfig.h"
#include "api/finance/FinanceOutbox.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// What the automatic recording file holds: whose it is, the interface
// language, whether finance is on, how payments are placed, and the records
// waiting for the application (oldest first). Dates are seconds since 1970.
//
// A waiting record that does not read (a date beyond the readers' range, a
// field of a later version) does not take the others with it: its text is
// kept out of `pending`, under "setAside", and written back with the file,
// so that a person or a later version can still recover it.
struct FinanceAutoState {
    QString ownerId;
    QString locale;
    bool enabled = false;
    std::optional<FinanceAutoRecord::Config> config;
    QList<FinanceOutbox::Entry> pending;
    // The compact JSON texts of the records that did not read, oldest first.
    QStringList setAside {};

    bool operator==(const FinanceAutoState&) const = default;

    // Throws JsonDecodingError for invalid JSON, a missing required key or a
    // value of the wrong type outside the waiting records.
    static FinanceAutoState decode(const QByteArray& json);
    QByteArray encoded() const;
};
