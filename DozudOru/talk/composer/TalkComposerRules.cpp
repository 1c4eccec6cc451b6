/*
 * Decides what the composer offers and how it labels it, working from the values passed in. The
 * mention functions share one reading of the text: the same search for an at sign at the end
 * chooses the suggestions and tells the insertion where to write. Rights are judged with a thread
 * and a config that may both be absent; an absent config refuses, an absent thread does not. The
 * last functions turn drags, times and recorded lengths into actions, figures and file names.
 */
#include "DozudOru/talk/composer/TalkComposerRules.h"

#include "DozudOru/talk/text/TalkMentions.h"
#include "l10n/generated/Guide.h"
#include "l10n/generated/Talk.h"
#include "l10n/engine/L10n.h"
#include "platform/files/PrivateTemp.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>

#include <cmath>

using Components::Schemas::TalkAiState;
using Components::Schemas::TalkConfig;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkPermissions;
using Components::Schemas::TalkPerson;
using Components::Schemas::TalkThread;
using Components::Schemas::TalkThreadKind;

namespace TalkComposerRules {

QString body(const QString& text)
{
    return text.trimmed();
}

// The at sign must open the text or follow white space, so "hi @An" gives position 3 and "an",
// while "a@b" gives nothing. A bare at sign matches too, with an empty query, and a space after
// the name ends the mention.
std::optional<MentionQuery> unfinishedMention(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("(^|\\s)@[^\\s@]*$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // The run after the at sign holds no other at sign, so the last one is it.
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
    return MentionQuery{at, text.mid(at + 1).toLower()};
}

QStringList mascotNames()
{
    return {L10n::Guide::name(), QStringLiteral("пелори"), QStringLiteral("vovuvado")};
}

QStringList mentionCandidates(const TalkThread& thread, const std::optional<TalkAiState>& ai, const QString& me)
{
    QStringList candidates;
    if (ai && ai->enabled)
        candidates << L10n::Guide::name();
    if (thread.kind != TalkThreadKind::direct && thread.canManage.value_or(false))
        candidates << L10n::Talk::mentionAll();
    for (const TalkPerson& member : thread.members) {
        if (member.mention && member.id != me)
            candidates << *member.mention;
    }
    return candidates;
}

QStringList mentionSuggestions(const QString& text, bool editing, bool recording,
                               const std::optional<TalkThread>& thread, const std::optional<TalkAiState>& ai,
                               const QString& me)
{
    if (editing || recording)
        return {};
    const std::optional<MentionQuery> mention = unfinishedMention(text);
    if (!mention || !thread)
        return {};
    QStringList shown;
    // Both sides are compared in lower case. An empty query is a prefix of every name, so a bare
    // at sign offers the first eight candidates in their order.
    for (const QString& candidate : mentionCandidates(*thread, ai, me)) {
        if (candidate.toLower().startsWith(mention->query))
            shown << candidate;
        if (shown.size() == 8)
            break;
    }
    return shown;
}

QString insertMention(const QString& text, const QString& candidate)
{
    const std::optional<MentionQuery> mention = unfinishedMention(text);
    // Without an unfinished mention the last character's position stands in, so left(at + 1) keeps
    // the whole text and the name is appended. For "hi @an" and "anna", at is 3 and the result is
    // "hi @anna ".
    const qsizetype at = mention ? mention->at : text.size() - 1;
    return text.left(at + 1) + candidate + QLatin1Char(' ');
}

bool addressesMascot(const std::optional<TalkAiState>& ai, bool editing, const QString& text)
{
    return ai && ai->enabled && !editing && TalkMentions::addressedText(text, mascotNames()).has_value();
}

bool threadAllows(const std::optional<TalkThread>& thread, bool TalkPermissions::*right)
{
    return !thread || !thread->permissions || (*thread->permissions).*right;
}

bool attachAllowed(bool editing, const std::optional<TalkConfig>& config, const std::optional<TalkThread>& thread)
{
    return !editing && config && config->files && threadAllows(thread, &TalkPermissions::files);
}

bool canRecord(bool callActive, bool editing, const std::optional<TalkConfig>& config,
               const std::optional<TalkThread>& thread)
{
    return !callActive && !editing && config && config->voice && threadAllows(thread, &TalkPermissions::voice);
}

bool videoNotesAvailable(const std::optional<TalkConfig>& config, const std::optional<TalkThread>& thread,
                         bool hasCamera)
{
    return config && config->files && threadAllows(thread, &TalkPermissions::files) && hasCamera;
}

bool showsSend(const QString& text, qsizetype attachments, bool editing)
{
    // Attachments do not count while editing, so clearing the text of an edited message hides the
    // button even when files are waiting.
    return !body(text).isEmpty() || (attachments > 0 && !editing);
}

bool showsRecord(bool canRecord, bool recording, qsizetype attachments, const QString& text)
{
    return canRecord && (recording || (attachments == 0 && body(text).isEmpty()));
}

// Up is negative y. The drag must also lie nearer the judged axis: (-80, -60) is no lock, since 80
// is not below 60, but it is a cancel. An exact diagonal such as (-80, -80) is neither.
Slide slide(QPointF translation)
{
    const double dx = translation.x();
    const double dy = translation.y();
    if (dy <= -56 && std::abs(dx) < -dy)
        return Slide::Lock;
    if (dx <= -72 && std::abs(dy) < -dx)
        return Slide::Cancel;
    return Slide::None;
}

QString elapsed(const QDateTime& started, const QDateTime& now)
{
    // The division drops the fraction, 1999 ms giving 1, and a clock set back gives 0.
    const qint64 seconds = std::max<qint64>(0, started.msecsTo(now) / 1000);
    return QString::number(seconds) + QLatin1Char('s');
}

qint64 voiceNoteSeconds(const QDateTime& started, const QDateTime& now)
{
    const qint64 seconds = std::llround(double(started.msecsTo(now)) / 1000.0);
    return std::clamp<qint64>(seconds, 1, 600);
}

std::optional<qint64> videoNoteSeconds(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0 || seconds > 60.5)
        return std::nullopt;
    // A duration of 60.5 passes the test above and rounds to 61, which the clamp brings back to
    // 60; 0.2 rounds to 0 and becomes 1.
    return std::clamp<qint64>(std::llround(seconds), 1, 60);
}

QString noteFile(bool video)
{
    const QString folder = PrivateTemp::folder();
    if (folder.isEmpty())
        return {};
    // A fresh UUID for each call keeps notes from sharing a name. Only the path is built here; the
    // file is not created.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return QDir(folder).filePath(QStringLiteral("talk-note-") + id
                                 + (video ? QStringLiteral(".mov") : QStringLiteral(".m4a")));
}

std::optional<QString> replyLabel(const std::optional<TalkMessage>& editing, const std::optional<TalkMessage>& replyTo)
{
    if (editing)
        return L10n::Talk::editing();
    if (replyTo)
        return L10n::Talk::replyTo(replyTo->authorName);
    return std::nullopt;
}

QString aiTitle(const TalkAiState& ai)
{
    // The key is put together at run time, so each raw value of a payer or a source needs a text
    // under its prefix.
    if (ai.payer)
        return L10n::string(QStringLiteral("talk.ai.payers.") + Components::Schemas::toRaw(*ai.payer));
    return L10n::string(QStringLiteral("talk.ai.sources.") + Components::Schemas::toRaw(ai.source));
}

}  // namespace TalkComposerRules
