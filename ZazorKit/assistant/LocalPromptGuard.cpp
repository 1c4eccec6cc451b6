/*
 * Strips chat-template markers from text and prepares the conversation history with the same
 * stripping, so turns kept from the history pass through it too.
 */
#include "ZazorKit/assistant/LocalPromptGuard.h"

#include <QtCore/QRegularExpression>

namespace LocalPromptGuard {

QString defused(const QString& text)
{
    // Special tokens of the common chat templates: anything between "<|" and
    // "|>", the instruction and system brackets, turn tags and sentence
    // boundaries.
    static const QRegularExpression markers(
        QStringLiteral(R"(<\|[^<>]{0,64}?\|>|\[/?INST\]|<<\s*/?\s*SYS\s*>>|</?s>|<\s*/?\s*(?:start|end)_of_turn\s*>)"),
        QRegularExpression::CaseInsensitiveOption);
    QString result = text;
    // Repeats until a pass changes nothing, since a removal can join a new marker: "<|<|a|>b|>"
    // becomes "<|b|>", then empty. Each changing pass shortens the text, so the loop ends.
    for (;;) {
        QString next = result;
        next.remove(markers);
        if (next == result)
            return result;
        result = next;
    }
}

QList<LocalMessage> earlierTurns(const QList<LocalMessage>& history, qsizetype most, qsizetype longest)
{
    QList<LocalMessage> kept;
    for (const LocalMessage& turn : history) {
        if (turn.role == QLatin1String("user") || turn.role == QLatin1String("assistant"))
            kept.append(turn);
    }
    // Counted after the role filter, so left-out turns use up none of the places.
    kept = kept.mid(qMax<qsizetype>(0, kept.size() - most));
    for (LocalMessage& turn : kept)
        turn.content = defused(longest < 0 ? turn.content : turn.content.left(longest));
    return kept;
}

}  // namespace LocalPromptGuard
