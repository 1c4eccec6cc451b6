#pragma once

#include <QtCore/QString>

#include <optional>

// "Разобрать уведомление банка": a bank application's notification handed
// in by an automation on the phone. A desktop has no such automation, so
// here it answers that notifications are read on the phone and parses and
// writes nothing.
class ParseBankNotificationIntent {
public:
    static inline const QString title = QStringLiteral("Разобрать уведомление банка");
    static inline const QString textTitle = QStringLiteral("Текст уведомления");
    static inline const QString textPrompt = QStringLiteral("Какой текст разобрать?");
    static inline const QString appTitle = QStringLiteral("Приложение");

    QString text;
    std::optional<QString> app;

    // "Разобрать <text>".
    QString summary() const;
    // The one dialog line of the answer.
    QString perform() const;
};
