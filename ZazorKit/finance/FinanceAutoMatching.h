#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

namespace FinanceAutoRecord {

// A source key read back: "auto:<kind>:<currency>:<amount>:<window>[:<card>:<account>]".
struct Key {
    QString kind;
    QString currency;
    QString amount;
    // Whole 600-second periods since 1970.
    qint64 window = 0;
    std::optional<QString> card;
    std::optional<QString> account;

    bool operator==(const Key&) const = default;
};

// One side of a duplicate comparison.
struct Side {
    // The wire word of the source; empty without one.
    QString source;
    QDateTime at;
    std::optional<QString> sourceKey;

    bool operator==(const Side&) const = default;
};

// Whether two sides may be one payment.
enum class Match { maybe, different };

QString toRaw(Match match);
std::optional<Match> matchFromRaw(const QString& raw);

// What to do with a new automatic record among those already queued:
// review it beside the one at `index`, or keep it separate.
struct Resolution {
    enum class Kind { review, separate };

    Kind kind = Kind::separate;
    qsizetype index = -1;

    bool operator==(const Resolution&) const = default;
};

}  // namespace FinanceAutoRecord
