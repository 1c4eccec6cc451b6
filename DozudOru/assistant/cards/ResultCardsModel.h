#pragma once

#include "ZazorKit/finance/AssistantMoney.h"
#include "api/ai/AssistantResult.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Person.h"
#include "api/records/Space.h"
#include "api/schema/Schemas/AppliedTask.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <optional>

class AppData;
class QuickDue;

// Everything the cards under one assistant reply hold: the proposals, the
// user's choices and the outcome lines of the rows that act on their own.
// The cards never write items themselves: new tasks and edits go through
// the application state (local store and outbox first), the rest through the
// client. Every outcome reaches the cards' owner through `settle`.
//
// Proposals are named by their position in their list, counted from 0.
// Main thread only; `busy` is the one guard against overlapping work.
class ResultCardsModel : public QObject {
    Q_OBJECT
public:
    using AppliedTask = Components::Schemas::AppliedTask;
    using Draft = Components::Schemas::AiDraft;
    using Money = Components::Schemas::AiMoney;
    using PersonChange = Components::Schemas::AiPersonChange;
    // Records the note and the applied tasks with the owner; true when it did.
    using SettleAction = std::function<QCoro::Task<bool>(QString note, QList<AppliedTask> applied)>;

    struct PersonTarget {
        FamilyCircle circle;
        Person person;
    };
    // A people change that sets a mode or a mood, with its position.
    struct PresenceEntry {
        int offset = 0;
        PersonChange change;
    };

    // `note` present: the reply was settled with `applied` already.
    ResultCardsModel(AppData& data, AssistantResult result, SettleAction settleAction,
                     std::optional<QString> note = std::nullopt, QList<AppliedTask> applied = {},
                     QObject* parent = nullptr);

    // ---- Given ----
    const AssistantResult& result() const { return result_; }
    const std::optional<QString>& note() const { return note_; }
    const QList<AppliedTask>& applied() const { return applied_; }
    bool isSettled() const { return note_.has_value(); }
    QList<AssistantEdit> edits() const { return result_.edits.value_or(QList<AssistantEdit>{}); }
    QList<PersonChange> people() const { return result_.people.value_or(QList<PersonChange>{}); }
    QList<AssistantResult::GuestAction> guestActions() const;
    QList<AssistantResult::Look> looks() const;
    QList<Components::Schemas::AiModuleAction> moduleActions() const;
    // The application state, while it lives.
    AppData* data() const { return dataAlive_ ? data_ : nullptr; }

    // ---- State ----
    const QSet<int>& draftsOn() const { return draftsOn_; }
    const QHash<int, QString>& draftSpaces() const { return draftSpaces_; }
    const QHash<int, QString>& draftDates() const { return draftDates_; }
    const QHash<int, QString>& draftAmounts() const { return draftAmounts_; }
    const std::optional<int>& newSpaceFor() const { return newSpaceFor_; }
    const QHash<int, QSet<QString>>& editsOn() const { return editsOn_; }
    const QSet<int>& deleteConfirmed() const { return deleteConfirmed_; }
    bool busy() const { return busy_; }
    const std::optional<QString>& failure() const { return failure_; }
    bool prepared() const { return prepared_; }
    const QHash<QString, QString>& actionNotes() const { return actionNotes_; }
    const QList<AppliedTask>& pendingApplied() const { return pendingApplied_; }
    const QSet<int>& completedDrafts() const { return completedDrafts_; }
    const QHash<int, QSet<QString>>& completedEdits() const { return completedEdits_; }
    const QSet<int>& peopleOn() const { return peopleOn_; }
    bool peopleApplied() const { return peopleApplied_; }
    bool openStatus() const { return openStatus_; }
    const std::optional<PersonTarget>& openPerson() const { return openPerson_; }
    bool pixelWorld() const { return pixelWorld_; }
    bool editing() const { return editing_; }
    const std::optional<int>& pickingDate() const { return pickingDate_; }
    const QDateTime& pickedDate() const { return pickedDate_; }

    // ---- Derived ----
    bool isMoneyOnly(int draft) const;
    bool selectionNeedsSpace() const;
    int readyDraftCount() const;
    bool moneyOnlySelection() const;
    QList<PresenceEntry> presenceChanges() const;
    QList<PersonChange> openChanges() const;
    // The draft's money with the typed amount merged in; none without money.
    std::optional<Money> effectiveMoney(int draft) const;
    // The user's due text of a draft, else the draft's own.
    std::optional<QString> effectiveDue(int draft) const;
    // Busy, or already applied.
    bool draftBlocked(int draft) const;
    // The stored spaces; a read error gives none.
    QList<Space> spaces() const;
    // The space a draft goes to, when it is still stored.
    std::optional<Space> chosenSpace(int draft) const;
    // Some edit has a candidate ticked.
    bool anyEditChosen() const;
    // A chosen draft or edit carries money with an amount.
    bool hasMoneyToRecord() const;
    // Which layout the main block takes.
    enum class Layout { settled, chatCards, rows };
    Layout layout() const;
    // The result-level buttons.
    QString primaryTitle() const;
    bool primaryEnabled() const;
    bool cancelEnabled() const;

    // ---- Choices (nothing is written anywhere) ----
    // Chooses drafts, islands, edit candidates and people changes, once.
    void prepare();
    void setPixelWorld(bool on);
    void toggleDraft(int draft);
    void chooseSpace(int draft, const QString& spaceId);
    void askNewSpace(int draft);
    void closeNewSpace();
    // The new-space sheet made a space for the draft it was opened for.
    void spaceCreated(const Space& space, const std::optional<FamilyCircle>& circle);
    void setQuickDue(int draft, QuickDue due);
    void pickDate(int draft);
    void setPickedDate(const QDateTime& date);
    void confirmPickedDate();
    void cancelPickedDate();
    void clearDue(int draft);
    // The due switch of a draft row: a date, or none to switch it off.
    void setDue(int draft, const std::optional<QDateTime>& due);
    // Stores the typed text; announced by amountsChanged, not changed, so a
    // field being typed in is not rebuilt.
    void setDraftAmount(int draft, const QString& text);
    void toggleCandidate(int edit, const QString& itemId);
    void setDeleteConfirmed(int edit, bool on);
    void setPersonOn(int offset, bool on);
    void setEditing(bool on);
    void closeStatus();
    void closePerson();

    // ---- Operations ----
    // Reports `note` and the pending tasks to the owner.
    QCoro::Task<> settle(QString note);
    // Writes the chosen drafts and edits, records money, sends people
    // changes, then settles with a note of what was done.
    QCoro::Task<> apply();
    // Sends the chosen presence changes; false after the first failure.
    QCoro::Task<bool> applyPersonChanges();
    QCoro::Task<> openPersonCard(PersonChange change);
    QCoro::Task<> confirmModuleAction(int index);
    void skipModuleAction(int index);
    QCoro::Task<> confirmGuestAction(int index);
    void skipGuestAction(int index);
    QCoro::Task<> setLook(int index);
    void skipLook(int index);

    static QString guestKey(int index) { return QStringLiteral("guest-") + QString::number(index); }
    static QString lookKey(int index) { return QStringLiteral("look-") + QString::number(index); }

Q_SIGNALS:
    void changed();
    void amountsChanged();
    // The owner recorded an outcome.
    void settled();

private:
    template <class T> void assign(T& member, const T& value)
    {
        if (member == value)
            return;
        member = value;
        Q_EMIT changed();
    }
    QDateTime now() const;
    // The failure of an apply that stopped early.
    void stop();
    void markReviewed(const Components::Schemas::AiModuleAction& action);
    QString composedNote(const QList<AssistantMoney::Outcome>& outcomes) const;

    AppData* data_;
    QPointer<QObject> dataAlive_;
    AssistantResult result_;
    SettleAction settleAction_;
    std::optional<QString> note_;
    QList<AppliedTask> applied_;

    QSet<int> draftsOn_;
    QHash<int, QString> draftSpaces_;
    QHash<int, QString> draftDates_;
    QHash<int, QString> draftAmounts_;
    std::optional<int> newSpaceFor_;
    QHash<int, QSet<QString>> editsOn_;
    QSet<int> deleteConfirmed_;
    bool busy_ = false;
    std::optional<QString> failure_;
    bool prepared_ = false;
    QHash<QString, QString> actionNotes_;
    QList<AppliedTask> pendingApplied_;
    QSet<int> completedDrafts_;
    QHash<int, QSet<QString>> completedEdits_;
    QSet<int> peopleOn_;
    bool peopleApplied_ = false;
    bool openStatus_ = false;
    std::optional<PersonTarget> openPerson_;
    bool pixelWorld_ = false;
    bool editing_ = false;
    std::optional<int> pickingDate_;
    QDateTime pickedDate_;
};
