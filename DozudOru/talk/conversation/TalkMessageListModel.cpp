/*
 * Turns the state of a TalkThreadModel into the flat rows a list view shows, and keeps them
 * current. The thread's change signals run rebuild, which settles the window's start with
 * fitWindow, lets build compose a complete new list and applies the difference to the held one.
 * extendUp and reveal move the start and go through the same rebuild. The start is kept as a
 * message id beside its index, because indexes shift when older messages arrive in front. A row's
 * flags are fixed in messageEntry, while the in-call state and the room for call actions are asked
 * for anew in bubbleContext.
 */
#include "DozudOru/talk/conversation/TalkMessageListModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/talk/bubbles/TalkBubble.h"
#include "DozudOru/talk/bubbles/TalkMessageGrouping.h"
#include "DozudOru/talk/conversation/TalkNoteSender.h"
#include "DozudOru/talk/conversation/TalkOutbox.h"
#include "DozudOru/talk/conversation/TalkThreadActions.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "DozudOru/talk/media/TalkFileCache.h"
#include "DozudOru/talk/media/TalkPendingSend.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Assistant.h"
#include "l10n/generated/Talk.h"
#include "platform/clock/Clock.h"

using Components::Schemas::TalkMessage;
using Components::Schemas::TalkPerson;
using Components::Schemas::toRaw;

namespace talk_message_list_model {

using Kind = TalkMessageListModel::Kind;

// Identity is kind and id alone, so a message whose text or reactions changed still counts as the
// same row and is updated in place instead of being removed and inserted.
bool sameRow(const TalkMessageListModel::Entry& a, const TalkMessageListModel::Entry& b)
{
    return a.kind == b.kind && a.id == b.id;
}

TalkMessageListModel::Entry fixed(Kind kind, const QString& id, const QString& text = {})
{
    TalkMessageListModel::Entry entry;
    entry.kind = kind;
    entry.id = id;
    entry.text = text;
    return entry;
}

}  // namespace talk_message_list_model

using talk_message_list_model::fixed;

const QString TalkMessageListModel::thinkingEntry = QStringLiteral("talk.ai.thinking");

TalkMessageListModel::TalkMessageListModel(TalkThreadModel& model, QObject* parent)
    : QAbstractListModel(parent), model_(&model)
{
    connect(&model, &TalkThreadModel::listChanged, this, &TalkMessageListModel::rebuild);
    connect(&model, &TalkThreadModel::changed, this, &TalkMessageListModel::rebuild);
    // The next fitWindow reads and clears this flag. Without it, a window starting at 0 would hold
    // on to its old first message, now perhaps at index 50, and leave the 50 messages just loaded
    // hidden above it.
    connect(&model, &TalkThreadModel::olderPrepended, this, [this](int) {
        // The reader is at the top: the new older messages join the window.
        pinnedToStart_ = start_ == 0;
    });
    rebuild();
}

TalkBubbleContext TalkMessageListModel::bubbleContext(const Entry& entry)
{
    TalkBubbleContext context;
    context.mine = entry.mine;
    context.showAuthor = entry.showAuthor;
    context.showsAvatarColumn = entry.showsAvatarColumn;
    context.author = entry.author;
    context.pinned = entry.pinned;
    context.readByPeer = entry.readByPeer;
    context.members = entry.members;
    context.showActiveVideo = entry.activeVideo;
    context.canTranscribe = entry.canTranscribe;
    context.transcriptHidden = entry.transcriptHidden;
    context.inCall = TalkCalls::shared().current().has_value();
    context.callActionsHeight = entry.callActionsHeight ? entry.callActionsHeight() : 0;
    context.image = [](const QString& key) { return TalkFileCache::image(key).value_or(QImage()); };
    return context;
}

int TalkMessageListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant TalkMessageListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= entries_.size())
        return {};
    const Entry& row = entries_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return row.text;
    case KindRole: return int(row.kind);
    case IdRole: return row.id;
    default: return {};
    }
}

// The unread divider is drawn inside a message's row and has no row of its own, so its key
// resolves to the row that carries the divider. Returns -1 when nothing matches.
int TalkMessageListModel::rowOf(const QString& id) const
{
    for (int i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id == id)
            return i;
    }
    if (id == TalkThreadModel::unreadEntry) {
        for (int i = 0; i < entries_.size(); ++i) {
            if (entries_[i].unreadDivider)
                return i;
        }
    }
    return -1;
}

bool TalkMessageListModel::extendUp()
{
    if (start_ == 0)
        return false;
    // With steps of 100, a start of 180 becomes 80 and then 0, where the lower bound stops it from
    // going negative.
    start_ = std::max(0, start_ - windowStep);
    // The id must be set before rebuild, because fitWindow computes the start again from it and
    // would otherwise fall back to the newest rows.
    firstShown_.reset();
    if (model_ && start_ < model_->displayed().size())
        firstShown_ = model_->displayed()[start_].id;
    rebuild();
    return true;
}

void TalkMessageListModel::reveal(const QString& messageId)
{
    if (!model_)
        return;
    const QList<TalkMessage>& rows = model_->displayed();
    // Only messages above the window are searched; one already inside it, or not loaded, leaves
    // the window as it is.
    for (int i = 0; i < start_ && i < rows.size(); ++i) {
        if (rows[i].id == messageId) {
            start_ = i;
            firstShown_ = messageId;
            rebuild();
            return;
        }
    }
}

// Chooses the first message offered. By default that is the newest 120: of 300 messages, the start
// is 180. If the remembered first message is found higher up, say at 80, the start stays there, so
// the window grows with new messages and doesn't drop rows from its top. A remembered message that
// is gone falls back to the default.
void TalkMessageListModel::fitWindow(const QList<TalkMessage>& rows)
{
    const int count = int(rows.size());
    int start = std::max(0, count - windowRows);
    if (pinnedToStart_) {
        start = 0;
    } else if (firstShown_) {
        for (int i = 0; i < count; ++i) {
            if (rows[i].id == *firstShown_) {
                start = std::min(start, i);
                break;
            }
        }
    }
    pinnedToStart_ = false;
    start_ = start;
    // Remembering the row now at the top keeps it there when the next message arrives: the default
    // start would move from 180 to 181, but the id still leads back to 180.
    firstShown_ = start < count ? std::optional<QString>(rows[start].id) : std::nullopt;
}

TalkMessageListModel::Entry TalkMessageListModel::messageEntry(const QList<TalkMessage>& rows, int index) const
{
    const TalkMessage& message = rows[index];
    const auto& thread = model_->thread();
    const QString me = model_->me();
    Entry entry;
    entry.kind = Kind::message;
    entry.id = message.id;
    entry.message = message;
    const QDate today = model_->data() ? model_->data()->clock().now().toLocalTime().date() : QDate::currentDate();
    // The index runs over the whole loaded list, not the window, so the first row shown compares
    // its day with the hidden message above it and gets no day label if both fall on the same day.
    if (index == 0 || !TalkThreadRules::sameDay(rows[index - 1].createdAt, message.createdAt))
        entry.dayLabel = TalkThreadRules::dayLabel(message.createdAt.toLocalTime().date(), today);
    entry.unreadDivider = model_->unreadMarker() == message.seq;
    entry.mine = message.authorId == me;
    const bool ownPlain = entry.mine && !message.ai;
    // The user's own messages have no avatar column unless the AI wrote them; in a direct
    // conversation other people's messages have none either, again with AI messages as the
    // exception.
    entry.showsAvatarColumn =
        !ownPlain && (!thread || thread->kind != Components::Schemas::TalkThreadKind::direct || message.ai);
    entry.showAuthor = TalkMessageGrouping::showsAuthor(index, rows, entry.showsAvatarColumn);
    entry.activeVideo = message.voice && message.voice->video.value_or(false) && model_->visibleMedia().contains(message.id);
    if (thread) {
        entry.members = thread->members;
        for (const TalkPerson& member : thread->members) {
            if (member.id == message.authorId) {
                entry.author = member;
                break;
            }
        }
    }
    entry.pinned = model_->actions().isPinned(message);
    entry.readByPeer = TalkThreadRules::readByPeer(thread, message, me);
    entry.highlighted = model_->highlightedReply() == message.id;
    entry.answerable = TalkThreadRules::answerable(thread, message);
    entry.canTranscribe = TalkThreadRules::canTranscribe(thread, model_->ai(), message);
    entry.transcriptHidden = model_->transcriptHidden(message.id);
    if (message.system && callActionsHeight_) {
        // The entry keeps the height function and the call id rather than a number, so the room is
        // measured at each layout and can change without a rebuild.
        if (const auto* call = std::get_if<Components::Schemas::TalkSystem::Case1Payload>(&message.system->value))
            entry.callActionsHeight = [height = callActionsHeight_, id = call->callId] { return height(id); };
    }
    if (!message.deletedAt && message.reactions && !message.reactions->isEmpty()) {
        const bool compact = TalkThreadRules::compactReactions(message);
        // Chips follow the fixed reaction order, not the order in which people reacted, and an
        // emoji nobody used gets no chip.
        for (const QString& emoji : TalkThreadRules::reactionOrder()) {
            const QStringList people = TalkThreadRules::reactors(message, emoji);
            if (people.isEmpty())
                continue;
            Entry::Chip chip{emoji, int(people.size()), people.contains(me), compact, {}};
            if (compact) {
                for (const QString& id : people) {
                    std::optional<TalkPerson> face;
                    for (const TalkPerson& member : entry.members) {
                        if (member.id == id) {
                            face = member;
                            break;
                        }
                    }
                    chip.reactors.append(face);
                }
            }
            entry.chips.append(std::move(chip));
        }
    }
    if (message.proposal && !message.deletedAt) {
        entry.proposal = L10n::string(QStringLiteral("talk.proposal.") + toRaw(*message.proposal));
        entry.proposalButtons = *message.proposal == TalkMessage::ProposalPayload::pending && thread &&
                                thread->circleId && !thread->guest.value_or(false) && thread->canWrite;
    }
    // This comes last because the context it is built from reads the author, read state and
    // transcript flags filled in above.
    entry.text = TalkBubble::accessibleText(message, bubbleContext(entry));
    return entry;
}

QList<TalkMessageListModel::Entry> TalkMessageListModel::build() const
{
    QList<Entry> out;
    if (!model_ || model_->missing())
        return out;
    const TalkThreadModel& model = *model_;
    if (model.showingCache())
        out.append(fixed(Kind::cachedNote, QStringLiteral("talk.cachedHistory"), L10n::string(QStringLiteral("talk.cachedHistory"))));
    // The button for older history waits until the window has reached the first loaded message;
    // before that, scrolling up reveals what is already loaded.
    if (start_ == 0 && model.hasMore() && !model.historyWindow())
        out.append(fixed(Kind::loadEarlier, QStringLiteral("talk.loadEarlier"), L10n::Talk::loadEarlier()));
    const QList<TalkMessage>& rows = model.displayed();
    for (int i = start_; i < rows.size(); ++i)
        out.append(messageEntry(rows, i));
    if (model.hasNewer() && model.historyWindow() && !model.historyWindow()->isEmpty()) {
        Entry newer = fixed(Kind::loadNewer, QStringLiteral("talk.loadNewer"), L10n::string(QStringLiteral("talk.loadNewer")));
        // Off while its page is on the way.
        newer.busy = model.loadingNewer();
        out.append(newer);
    }
    const TalkOutbox& outbox = model.outbox();
    const std::optional<TalkNoteSender::Draft>& failedNote = model.notes().failed();
    if (const auto& note = outbox.pendingNote()) {
        Entry entry = fixed(Kind::recording, QStringLiteral("talk.recording"),
                            note->video ? L10n::Talk::videoNote() : L10n::Talk::voice());
        entry.video = note->video;
        entry.at = note->at;
        entry.busy = model.notes().sending();
        entry.noteFailed = !entry.busy && failedNote.has_value();
        out.append(entry);
    }
    for (const auto& body : outbox.entries()) {
        // A note that failed to send is left out here, so it doesn't also appear as an ordinary
        // unsent message beside the recording row.
        if (failedNote && failedNote->id == body.clientId)
            continue;
        Entry entry = fixed(Kind::outbox, body.clientId, body.text.value_or(QString()));
        entry.body = body;
        entry.busy = outbox.busy(body.clientId);
        out.append(entry);
    }
    for (const std::shared_ptr<TalkPendingSend>& send : model.pendingUploads()) {
        Entry entry = fixed(Kind::upload, send->id(), send->text().value_or(QString()));
        entry.upload = send;
        out.append(entry);
    }
    if (model.aiSending())
        out.append(fixed(Kind::thinking, thinkingEntry,
                         L10n::Talk::Ai::title() + QStringLiteral(" \u00B7 ") + L10n::Assistant::thinking()));
    if (const auto& failed = model.failed())
        out.append(fixed(Kind::failure, QStringLiteral("talk.failed"), *failed));
    out.append(fixed(Kind::end, TalkThreadModel::endEntry));
    return out;
}

// Replaces the rows with the smallest single block of removals and insertions that its two scans
// find. Going from A B C D to A X C D, the common prefix is 1 and the common suffix 2, so row 1 is
// removed and a new row 1 inserted while A, C and D stay put.
void TalkMessageListModel::rebuild()
{
    if (model_)
        fitWindow(model_->displayed());
    QList<Entry> next = build();
    const int oldCount = int(entries_.size());
    const int newCount = int(next.size());
    int prefix = 0;
    while (prefix < oldCount && prefix < newCount && talk_message_list_model::sameRow(entries_[prefix], next[prefix]))
        ++prefix;
    int suffix = 0;
    // Counting only what the prefix left over keeps a row from being matched twice; for two
    // identical lists the prefix takes everything and the suffix stays 0.
    while (suffix < oldCount - prefix && suffix < newCount - prefix &&
           talk_message_list_model::sameRow(entries_[oldCount - 1 - suffix], next[newCount - 1 - suffix]))
        ++suffix;
    if (oldCount - suffix > prefix) {
        beginRemoveRows({}, prefix, oldCount - suffix - 1);
        entries_.remove(prefix, oldCount - suffix - prefix);
        endRemoveRows();
    }
    if (newCount - suffix > prefix) {
        beginInsertRows({}, prefix, newCount - suffix - 1);
        entries_.insert(prefix, newCount - suffix - prefix, Entry());
        // The new rows need their content before endInsertRows, because the view reads their kind
        // and upload while it handles the insertion.
        for (int i = prefix; i < newCount - suffix; ++i)
            entries_[i] = next[i];
        endInsertRows();
    }
    // Rows that stayed take their new content (reactions, ticks, highlight).
    entries_ = std::move(next);
    // All rows are announced as changed, since the comparison above looked at identity only and
    // can't tell which of the surviving rows have new content.
    if (!entries_.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(entries_.size()) - 1));
}
