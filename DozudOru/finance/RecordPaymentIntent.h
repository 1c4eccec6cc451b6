#pragma once

#include "DozudOru/finance/PaymentIntentResult.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

// "Записать оплату в Номек": one card payment handed in from outside the
// finance screen (here: the "record-payment" command line verb). It is
// queued in the shared automatic-recording file, never sent to the service
// from here; the finance model takes it into its outbox.
class RecordPaymentIntent {
public:
    static inline const QString title = QStringLiteral("Записать оплату в Номек");
    static inline const QString amountTitle = QStringLiteral("Сумма");
    static inline const QString amountPrompt = QStringLiteral("Сколько заплатили?");
    static inline const QString currencyTitle = QStringLiteral("Валюта");
    static inline const QString merchantTitle = QStringLiteral("Продавец");
    static inline const QString cardTitle = QStringLiteral("Карта");
    static inline const QString dateTitle = QStringLiteral("Дата");

    // The most characters of a merchant kept.
    static constexpr int merchantLimit = 60;

    QString amount;
    std::optional<QString> currency;
    std::optional<QString> merchant;
    std::optional<QString> card;
    std::optional<QDateTime> date;

    // "Записать <amount> — <merchant>".
    QString summary() const;
    // Records the payment in the shared file of `folder` (none: there is no
    // such folder) as the moment `now` saw it, answering in the language the
    // file names. Tells the running program (when it has set the bridge)
    // that a record waits.
    PaymentIntentResult perform(const QDateTime& now, const std::optional<QString>& folder) const;
};
