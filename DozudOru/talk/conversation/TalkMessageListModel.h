#pragma once

#include "DozudOru/talk/bubbles/TalkBubbleContext.h"
#include "api/schema/Schemas/SendTalkMessageBody.h"
#include "api/schema/Schemas/TalkMessage.h"
#include "api/schema/Schemas/TalkPerson.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QPointer>

#include <functional>
#include <memory>
#include <optional>

class TalkPendingSend;
class TalkThreadModel;

// The rows of a conversation's list: the notes and buttons above the
// messages, one row per message, then the note being sent, the unsent
// messages, the messages with attachments on their way, the chat AI
// thinking over a question, the failure line and the end. Only a window of the newest
// messages is offered to the view (it grows upwards as the user reads
// back), so a long history is never laid out whole; rows change by
// insertion and removal where they can, so the view keeps its place.
class TalkMessageListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Kind { cachedNote, loadEarlier, message, loadNewer, recording, outbox, upload, thinking, failure, end };
    enum Role { KindRole = Qt::UserRole + 1, IdRole };

    // Everything a row draws, decided here so the delegate decides nothing.
    struct Entry {
        Kind kind = Kind::end;
        // The message id, the outbox entry's client id, or a fixed key.
        QString id;
        std::optional<Components::Schemas::TalkMessage> message;
        std::optional<Components::Schemas::SendTalkMessageBody> body;
        // Upload rows: the message with attachments being sent.
        std::shared_ptr<TalkPendingSend> upload;
        // Message rows.
        std::optional<QString> dayLabel;
        bool unreadDivider = false;
        bool mine = false;
        bool showAuthor = false;
        bool showsAvatarColumn = false;
        std::optional<Components::Schemas::TalkPerson> author;
        QList<Components::Schemas::TalkPerson> members;
        bool activeVideo = false;
        bool pinned = false;
        std::optional<bool> readByPeer;
        bool highlighted = false;
        bool answerable = false;
        // A voice note offers "To text".
        bool canTranscribe = false;
        // Its transcript is folded away.
        bool transcriptHidden = false;
        // A call line: the room its recording's actions take now.
        std::function<int()> callActionsHeight;
        // Reaction chips: emoji, count and whether the user is among them.
        // With fewer than four people reacting, a chip shows their faces
        // (`reactors`, in reaction order; none for a person not in the
        // thread) instead of the count.
        struct Chip {
            QString emoji;
            int count = 0;
            bool mine = false;
            bool compact = false;
            QList<std::optional<Components::Schemas::TalkPerson>> reactors;
        };
        QList<Chip> chips;
        // The task suggestion's line and whether it offers its buttons.
        std::optional<QString> proposal;
        bool proposalButtons = false;
        // Outbox and note rows: sending (no retry) or failed.
        bool busy = false;
        bool video = false;
        QDateTime at;
        bool noteFailed = false;
        // The plain text of the row for screen readers.
        QString text;
    };

    // Rows offered before the window must grow.
    static constexpr int windowRows = 120;
    static constexpr int windowStep = 100;

    explicit TalkMessageListModel(TalkThreadModel& model, QObject* parent = nullptr);

    // Rows the view fills with a widget of its own (a live upload, the
    // turning indicator of the chat AI); the delegate paints none of them.
    static bool hosted(Kind kind) { return kind == Kind::upload || kind == Kind::thinking; }
    // The row's key while the chat AI thinks over a question.
    static const QString thinkingEntry;

    // What a message row's bubble is told about its place and state.
    static TalkBubbleContext bubbleContext(const Entry& entry);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const Entry& entry(int row) const { return entries_[row]; }
    int rowOf(const QString& id) const;
    // Shows more of the loaded history above; false when all is shown.
    bool extendUp();
    // Makes a message's row part of the window.
    void reveal(const QString& messageId);
    int windowStart() const { return start_; }
    // The room under a call line for its recording's actions.
    void setCallActionsHeight(std::function<int(const QString& callId)> height) { callActionsHeight_ = std::move(height); }

private:
    void rebuild();
    QList<Entry> build() const;
    Entry messageEntry(const QList<Components::Schemas::TalkMessage>& rows, int index) const;
    void fitWindow(const QList<Components::Schemas::TalkMessage>& rows);

    QPointer<TalkThreadModel> model_;
    QList<Entry> entries_;
    int start_ = 0;
    std::optional<QString> firstShown_;
    bool pinnedToStart_ = false;
    std::function<int(const QString& callId)> callActionsHeight_;
};
