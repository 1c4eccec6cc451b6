#pragma once

#include "DozudOru/finance/PaymentIntentResult.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

// "Разобрать уведомление банка": a bank application's notification handed in
// from outside (here: the "parse-bank-notification" command line verb). The
// notification parser decides whether it is a payment; one that is goes to
// the shared automatic-recording file as RecordPaymentIntent's does.
class ParseBankNotificationIntent {
public:
    static inline const QString title = QStringLiteral("Разобрать уведомление банка");
    static inline const QString textTitle = QStringLiteral("Текст уведомления");
    static inline const QString textPrompt = QStringLiteral("Какой текст разобрать?");
    static inline const QString appTitle = QStringLiteral("Приложение");

    // The most characters of a notification read.
    static constexpr int textLimit = 2000;

    QString text;
    std::optional<QString> app;

    // "Разобрать <text>".
    QString summary() const;
    PaymentIntentResult perform(const QDateTime& now, const std::optional<QString>& folder) const;
};
