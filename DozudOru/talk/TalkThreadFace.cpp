#include "DozudOru/talk/TalkThreadFace.h"

#include "DozudOru/talk/TalkText.h"
#include "l10n/generated/Talk.h"

using Components::Schemas::TalkCallStatus;
using Components::Schemas::TalkThread;
using Components::Schemas::TalkThreadKind;

TalkThreadFace TalkThreadFace::of(const TalkThread& thread, const QString& me, const QDateTime& now,
                                  const QLocale& locale)
{
    TalkThreadFace face;
    const bool saved = thread.saved.value_or(false);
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
    const QDateTime local = at.toLocalTime();
    if (local.date() == now.toLocalTime().date())
        return locale.toString(local.time(), QLocale::ShortFormat);
    // The locale's own order of day and month, without the year.
    const bool monthFirst = locale.dateFormat(QLocale::ShortFormat).indexOf(QLatin1Char('M'))
        < locale.dateFormat(QLocale::ShortFormat).indexOf(QLatin1Char('d'));
    return locale.toString(local.date(), monthFirst ? QStringLiteral("MMM d") : QStringLiteral("d MMM"));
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
