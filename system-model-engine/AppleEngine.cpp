/*
 * Splits a conversation by role into the two texts of a completion: instructions() takes the
 * system messages and prompt() the rest, so no message lands in both. Callers of make() must be
 * ready for a null pointer.
 */
#include "system-model-engine/AppleEngine.h"

#include "ZazorKit/assistant/LocalModel.h"

#include <QtCore/QStringList>

std::shared_ptr<LocalModel> AppleEngine::make(const QLocale& locale)
{
    Q_UNUSED(locale);
    // The model framework the engine talks to does not exist here.
    return nullptr;
}

QString AppleEngine::instructions(const QList<LocalMessage>& conversation)
{
    QStringList parts;
    for (const LocalMessage& message : conversation) {
        if (message.role == QLatin1String("system"))
            parts.append(message.content);
    }
    return parts.join(QStringLiteral("\n\n"));
}

QString AppleEngine::prompt(const QList<LocalMessage>& conversation)
{
    QList<LocalMessage> turns;
    for (const LocalMessage& message : conversation) {
        if (message.role != QLatin1String("system"))
            turns.append(message);
    }
    // A lone turn needs no label to tell speakers apart, whatever its role. With no turns the code
    // falls through and the join gives an empty string.
    if (turns.size() == 1)
        return turns.front().content;
    QStringList lines;
    for (const LocalMessage& turn : turns) {
        const QString label = turn.role == QLatin1String("user") ? QStringLiteral("Человек") : QStringLiteral("Помощник");
        lines.append(label + QStringLiteral(": ") + turn.content);
    }
    return lines.join(QLatin1Char('\n'));
}
