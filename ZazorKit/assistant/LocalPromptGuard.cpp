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
    for (;;) {
        QString next = result;
        next.remove(markers);
        if (next == result)
            return result;
        result = next;
    }
}

}  // namespace LocalPromptGuard
