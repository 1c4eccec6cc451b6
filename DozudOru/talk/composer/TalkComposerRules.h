#pragma once

#include "api/schema/Schemas/TalkAiState.h"
#include "api/schema/Schemas/TalkConfig.h"
#include "api/schema/Schemas/TalkMessage.h"
#include "api/schema/Schemas/TalkThread.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The decisions of the composer, as pure functions of what it shows.
namespace TalkComposerRules {

// The text that leaves: white space and line breaks trimmed at both ends.
QString body(const QString& text);

// The mention being typed at the end of the text: the position of its at
// sign and what follows it, lower-cased (possibly empty).
struct MentionQuery {
    qsizetype at = -1;
    QString query;
    bool operator==(const MentionQuery&) const = default;
};
std::optional<MentionQuery> unfinishedMention(const QString& text);

// The names the chat AI answers to: its localised name, then its Cyrillic
// and Latin names.
QStringList mascotNames();

// Every name that may be mentioned here, in order: the chat AI (while it is
// on), the word for everyone (managers of shared chats) and the other
// members' handles.
QStringList mentionCandidates(const Components::Schemas::TalkThread& thread,
                              const std::optional<Components::Schemas::TalkAiState>& ai, const QString& me);
// The at most eight names offered for the mention at the end of `text`;
// none while editing, recording or before the thread is loaded.
QStringList mentionSuggestions(const QString& text, bool editing, bool recording,
                               const std::optional<Components::Schemas::TalkThread>& thread,
                               const std::optional<Components::Schemas::TalkAiState>& ai, const QString& me);
// The text with the typed mention completed by `candidate` and a space.
QString insertMention(const QString& text, const QString& candidate);

// The composer addresses the chat AI: it is on, nothing is edited and the
// text mentions one of its names.
bool addressesMascot(const std::optional<Components::Schemas::TalkAiState>& ai, bool editing, const QString& text);

// The thread allows a right: not loaded yet, no rights record, or granted.
bool threadAllows(const std::optional<Components::Schemas::TalkThread>& thread,
                  bool Components::Schemas::TalkPermissions::*right);
// The attachment menu is offered.
bool attachAllowed(bool editing, const std::optional<Components::Schemas::TalkConfig>& config,
                   const std::optional<Components::Schemas::TalkThread>& thread);
// The record button is offered at all.
bool canRecord(bool callActive, bool editing, const std::optional<Components::Schemas::TalkConfig>& config,
               const std::optional<Components::Schemas::TalkThread>& thread);
// Round video notes may be recorded here.
bool videoNotesAvailable(const std::optional<Components::Schemas::TalkConfig>& config,
                         const std::optional<Components::Schemas::TalkThread>& thread, bool hasCamera);
// The send button stands at the row's end.
bool showsSend(const QString& text, qsizetype attachments, bool editing);
// The record button stands over the placeholder.
bool showsRecord(bool canRecord, bool recording, qsizetype attachments, const QString& text);

// What a slide of a held press does: lock at 56 points up, cancel at 72
// points left; the lock is judged first.
enum class Slide { None, Lock, Cancel };
Slide slide(QPointF translation);

// Elapsed time of a recording in whole seconds, "75s"; never below 0.
QString elapsed(const QDateTime& started, const QDateTime& now);
// A voice note's length: the seconds since its start, rounded, 1 to 600.
qint64 voiceNoteSeconds(const QDateTime& started, const QDateTime& now);
// A video note's length: rounded and clamped to 1 to 60, or none when the
// duration is not finite, not above 0 or above 60.5 seconds.
std::optional<qint64> videoNoteSeconds(double seconds);
// A new file for a note in the program's private folder (PrivateTemp):
// "talk-note-<uuid>.m4a" or ".mov"; empty when the folder cannot be made.
QString noteFile(bool video);

// The reply bar's label: "Editing message", "Reply to {name}" or none.
std::optional<QString> replyLabel(const std::optional<Components::Schemas::TalkMessage>& editing,
                                  const std::optional<Components::Schemas::TalkMessage>& replyTo);

// The chat AI bar's title: who pays, else where the chat AI comes from.
QString aiTitle(const Components::Schemas::TalkAiState& ai);

}  // namespace TalkComposerRules
