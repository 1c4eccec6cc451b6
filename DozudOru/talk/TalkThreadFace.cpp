/*
 * Condenses a thread into the ready-made texts and flags that a row of the chat list draws. The
 * preview comes either from a call in progress or from the last message, whose wording TalkText
 * supplies. The current time is passed in and the time text is fixed when the face is built, so a
 * face has to be built again once the day changes.
 */
#include "DozudOru/talk/TalkThreadFace.h"

#include "DozudOru/talk/TalkText.h"
#include "l10n/engine/Formatter.h"
#include "l10n/generated/Talk.h"

using Components::Schemas::TalkCallStatus;
using Components::Schemas::TalkThread;
using Components::Schemas::TalkThreadKind;

TalkThreadFace TalkThreadFace::of(const TalkThread& thread, const QString& me, const QDateTime& now,
                                  const QLocale& locale)
{
    TalkThreadFace face;
    const bool saved = thread.saved.value_or(false);
    // Saved is tested before the kind, so it wins for a thread of any kind. A circle or space
    // thread without its id keeps the default badge, so a look always has an id to load by.
    if (saved)
        face.picture = Picture::saved;
    else if ((thread.kind == TalkThreadKind::circle && thread.circleId)
             || (thread.kind == TalkThreadKind::space && thread.spaceId))
        face.picture = Picture::look;
    else if (thread.kind == TalkThreadKind::direct)
        face.picture = Picture::contact;
    face.title = saved ? L10n::Talk::saved() : thread.title;
    face.muted = thread.muted;
    face.pinned = thread.pin.has_value();
    face.time = timeText(thread.updatedAt, now, locale);
    face.unread = TalkText::unreadCount(thread.unread);
    // A ringing or active call hides the last message. When the names come back empty, for
    // instance because only `me` has joined, a general text stands in.
    if (thread.call && (thread.call->status == TalkCallStatus::ringing || thread.call->status == TalkCallStatus::active)) {
        const QString names = TalkText::participantNames(*thread.call, thread.members, me);
        face.preview = QStringLiteral("🔊 ")
            + (names.isEmpty() ? L10n::Talk::Call::inThisChat() : L10n::Talk::Call::inCall(names));
        face.previewIsCall = true;
    } else {
        face.preview = messageLine(thread, me);
    }
    return face;
}

QString TalkThreadFace::timeText(const QDateTime& at, const QDateTime& now, const QLocale& locale)
{
    const L10n::Formatter formatter(QLocale::languageToCode(locale.language()));
    // Compares calendar days, not elapsed hours: a message from 23:50 seen at 00:10 already shows
    // its date.
    if (formatter.dateOf(at) == formatter.dateOf(now))
        return formatter.time(at);
    return formatter.dayMonth(at, L10n::Formatter::Length::abbreviated);
}

QString TalkThreadFace::messageLine(const TalkThread& thread, const QString& me)
{
    if (!thread.lastMessage)
        return QString();
    const auto& message = *thread.lastMessage;
    const QString line = TalkText::preview(message);
    if (message.system)
        return line;
    QString prefix;
    // The AI test comes before the author test, so an AI answer carries the AI title whatever its
    // authorId is. In a direct chat the other person's lines have no prefix, while one's own still
    // do.
    if (message.ai)
        prefix = L10n::Talk::Ai::title();
    else if (message.authorId == me)
        prefix = L10n::Talk::you();
    else if (thread.kind == TalkThreadKind::direct)
        return line;
    else
        prefix = message.authorName;
    return prefix + QStringLiteral(": ") + line;
}
