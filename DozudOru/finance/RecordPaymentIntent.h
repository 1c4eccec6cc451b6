#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

// "Записать оплату в Номек": a card payment handed in by an automation on
// the phone's wallet. A desktop has no such automation to run it, so here
// it answers that payments are recorded from the phone and writes nothing:
// the pending records of automatic recording stay as they are.
class RecordPaymentIntent {
public:
    static inline const QString title = QStringLiteral("Записать оплату в Номек");
    static inline const QString amountTitle = QStringLiteral("Сумма");
    static inline const QString amountPrompt = QStringLiteral("Сколько заплатили?");
    static inline const QString currencyTitle = QStringLiteral("Валюта");
    static inline const QString merchantTitle = QStringLiteral("Продавец");
    static inline const QString cardTitle = QStringLiteral("Карта");
    static inline const QString dateTitle = QStringLiteral("Дата");

    QString amount;
    std::optional<QString> currency;
    std::optional<QString> merchant;
    std::optional<QString> card;
    std::optional<QDateTime> date;

    // "Записать <amount> — <merchant>".
    QString summary() const;
    // The one dialog line of the answer.
    QString perform() const;
};
