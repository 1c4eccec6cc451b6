/*
 * Turns a message, a call record, a participant list or an unread count into one short line, and
 * hashes a text to a 16-bit number. The preview of a call record comes from callLine, so both word
 * a call the same way. The functions keep no state, and the preview, the names and the count are
 * empty when there is nothing to show.
 */
#include "DozudOru/talk/TalkText.h"

#include "DozudOru/talk/text/TalkMarkdown.h"
#include "l10n/generated/Talk.h"


#include <cmath>

using Components::Schemas::TalkCall;
using Components::Schemas::TalkCallEndReason;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkPerson;
using Components::Schemas::TalkSystem;

namespace TalkText {

// The first check that matches wins, so their order matters: a deleted message never shows its old
// text, and a message with both text and files shows the text.
QString preview(const TalkMessage& message)
{
    if (message.deletedAt)
        return L10n::Talk::deleted();
    if (message.system) {
        if (const auto* task = std::get_if<TalkSystem::Case2Payload>(&message.system->value))
            return L10n::Talk::itemCreated(task->title);
        // std::get throws when the value holds another alternative, so a further kind of system
        // record needs its own branch above this line.
        const auto& call = std::get<TalkSystem::Case1Payload>(message.system->value);
        return callLine(call.video, call.endReason, call.seconds);
    }
    if (message.text) {
        if (message.ai)
            return TalkMarkdown::plainText(*message.text);
        return QString(*message.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    if (message.voice) {
        return message.voice->video.value_or(false) ? QStringLiteral("⏺ ") + L10n::Talk::videoNote()
                                                    : QStringLiteral("🎙 ") + L10n::Talk::voice();
    }
    if (message.files && !message.files->isEmpty())
        return QStringLiteral("📎 ") + message.files->first().name;
    return QString();
}

QString callLine(bool video, std::optional<TalkCallEndReason> endReason, std::optional<qint64> seconds)
{
    if (endReason) {
        switch (*endReason) {
        case TalkCallEndReason::missed:
            return L10n::Talk::Call::missed();
        case TalkCallEndReason::declined:
            return L10n::Talk::Call::declined();
        case TalkCallEndReason::cancelled:
            return L10n::Talk::Call::cancelled();
        case TalkCallEndReason::failed:
            return L10n::Talk::Call::failed();
        // These two reasons say nothing special, so the line falls back to the call's kind and
        // length.
        case TalkCallEndReason::finished:
        case TalkCallEndReason::limit:
            break;
        }
    }
    QString line = video ? L10n::Talk::Call::systemVideo() : L10n::Talk::Call::system();
    if (seconds && *seconds >= 1) {
        // Rounds to the nearest minute but never to zero: 20 seconds give 1, 90 seconds give 2.
        const qint64 minutes = std::max<qint64>(1, std::llround(double(*seconds) / 60.0));
        line += QStringLiteral(" · ") + L10n::Talk::Call::minutes(QString::number(minutes));
    }
    return line;
}

QString participantNames(const TalkCall& call, const QList<TalkPerson>& members, const QString& me)
{
    QStringList names;
    // The names keep the order of the call's participants, not that of the members list.
    for (const QString& id : call.participants) {
        if (id == me)
            continue;
        const auto member =
            std::find_if(members.begin(), members.end(), [&id](const TalkPerson& person) { return person.id == id; });
        if (member != members.end())
            names.append(member->name);
    }
    return names.join(QStringLiteral(", "));
}

QString unreadCount(qint64 unread)
{
    if (unread < 1)
        return QString();
    return unread < 100 ? QString::number(unread) : QStringLiteral("99+");
}

}  // namespace TalkText

quint16 talkNameHash(const QString& text)
{
    // Masking at each step keeps the product within 32 bits. For "ab" the hash goes 97, then 97 *
    // 31 + 98 = 3105. Going by code points counts a surrogate pair once, with its upper bits
    // dropped; an empty text gives 0.
    quint32 hash = 0;
    for (const char32_t scalar : text.toUcs4())
        hash = (hash * 31 + (scalar & 0xFFFF)) & 0xFFFF;
    return quint16(hash);
}
