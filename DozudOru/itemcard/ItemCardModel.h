#pragma once

#include "ZazorKit/tasks/ItemTime.h"
#include "ZazorKit/tasks/RepeatPreset.h"
#include "api/client/ZazorClient.h"
#include "api/items/FilesConfig.h"
#include "api/items/ItemHistory.h"
#include "api/items/ItemMark.h"
#include "api/items/ItemMarks.h"
#include "api/items/ItemRevision.h"
#include "api/records/Assignee.h"
#include "api/records/EditingField.h"
#include "api/records/Editor.h"
#include "api/records/FamilyCircle.h"
#include "api/records/FamilyCircleMember.h"
#include "api/records/Item.h"
#include "api/records/Person.h"
#include "api/records/Schedule.h"
#include "api/records/Space.h"

#include <QCoro/QCoroTask>
#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <exception>
#include <functional>
#include <optional>

class AppData;
class LocalStore;
struct ItemDraft;
namespace SyncMutations {
struct Fields;
}

// The state and operations of one open item card, shared by the card screen
// and every section and sheet of it.
//
// The item follows the local store (startObservation); edits of its fields,
// steps, completion, time and repeat go local-first through AppData and come
// back through that observation. Marks, history, restore and files go to the
// service at once; what it answers is stored as a server copy under the
// queued local changes, and another sync starts.
//
// Presence: while the card is on screen the service hears every 10 seconds
// (and at once when editingField changes) who has the card open and which
// field this user edits; `editors` holds its last answer.
//
// No operation throws except loadHistory, restore and storeServerItem:
// failed service calls fall back to stored or empty data, and AppData
// reports refused edits through its notice. Main thread only; setters
// notify only on a real change.
class ItemCardModel : public QObject {
    Q_OBJECT
public:
    // The pair of times the last clock edit filled in by itself, and which
    // end it filled.
    struct AutoTime {
        ItemTime::Field field = ItemTime::Field::to;
        QDateTime start;
        QDateTime due;
        bool operator==(const AutoTime&) const = default;
    };

    // Thrown by loadHistory and restore while the item still has queued
    // local changes after a sync: the service's copy would not be current.
    class PendingChanges : public std::exception {
    public:
        const char* what() const noexcept override { return "The item has changes not yet sent"; }
    };

    ItemCardModel(Item item, AppData& data, ZazorClient client, QObject* parent = nullptr);
    ~ItemCardModel() override;

    // ---- Observed state ----
    const Item& item() const { return item_; }
    void setItem(const Item& item);
    const QList<Space>& spaces() const { return spaces_; }
    const QList<FamilyCircleMember>& members() const { return members_; }
    const std::optional<FamilyCircle>& circle() const { return circle_; }
    const QList<Person>& persons() const { return persons_; }
    const std::optional<FilesConfig>& filesConfig() const { return filesConfig_; }
    bool isUploading() const { return isUploading_; }
    bool isGone() const { return isGone_; }
    const QList<Editor>& editors() const { return editors_; }
    const std::optional<EditingField>& editingField() const { return editingField_; }
    // Announces a different field (or none) to the service at once.
    void setEditingField(const std::optional<EditingField>& field);
    const std::optional<AutoTime>& autoTime() const { return autoTime_; }
    bool isObserving() const { return observing_; }
    bool isPresenceRunning() const { return presenceRunning_; }

    AppData& data() const { return data_; }
    const ZazorClient& client() const { return client_; }

    // ---- Life ----
    void startObservation();
    void startPresence();
    // Ends the presence loop and tells the service this user left the card.
    void stopPresence();

    // ---- Loading (never fails) ----
    QCoro::Task<> loadSpaces();
    // Needs `spaces`: the circle that owns the item's space, its active
    // members and its persons.
    QCoro::Task<> loadPeople();

    // ---- Derived ----
    QList<Editor> editors(EditingField field) const;
    QStringList assigneeNames(const std::optional<QString>& me) const;
    std::optional<QString> memberName(const std::optional<QString>& userId) const;
    // The item's space among `spaces`, when loaded.
    std::optional<Space> space() const;

    // ---- Text and people edits ----
    void saveTitle(const QString& text);
    void saveNotes(const QString& text);
    void toggleAssignee(const Assignee& assignee);
    void setAssignees(const QList<Assignee>& assignees);
    void setRotation(bool on);
    void setDelegation(const std::optional<QString>& note, bool remind, bool tellMe,
                       const std::optional<QString>& by);

    // ---- Other edits ----
    void toggleImportant();
    void toggleDone();
    bool addStep(const QString& text);
    void updateStep(const ItemStep& step);
    bool renameStep(const QString& id, const QString& title);
    void removeStep(const QString& id);
    void moveSteps(const QSet<int>& from, int to);
    bool moveToSpace(const QString& spaceId);
    void setPlace(const std::optional<QString>& area);
    void delete_();
    QCoro::Task<bool> requestReminderPermission();

    // ---- Time and repeat ----
    void setDue(const std::optional<QDateTime>& day);
    // False when the edit would make an impossible range.
    bool setClock(ItemTime::Field field, const std::optional<QString>& clock);
    void clearStart();
    void startSchedule();
    // False when the schedule is not valid.
    bool setSchedule(const Schedule& schedule);
    void setTimes(const QDateTime& start, const QDateTime& due);
    void setClockRange(const QString& from, const QString& to);
    void setRemind(const std::optional<QDateTime>& at);
    void applyRepeat(RepeatPreset preset);
    void setRecurrence(const Recurrence& recurrence);
    void setForgivesMiss(bool forgive);

    // ---- Marks, history and files (the service first) ----
    QCoro::Task<std::optional<ItemMarks>> loadMarks(QDateTime from, QDateTime to);
    QCoro::Task<bool> setMark(QDateTime occurrence, std::optional<ItemMarkOutcome> outcome);
    // Throws PendingChanges, the store's or the service's error.
    QCoro::Task<ItemHistory> loadHistory();
    QCoro::Task<> restore(ItemRevision revision);
    QCoro::Task<> loadFilesConfig();
    bool isPrivateSpace() const;
    // None on success, else the text to show.
    QCoro::Task<std::optional<QString>> upload(QString fileName, QString mime, QByteArray bytes);
    QCoro::Task<std::optional<QString>> removeAttachment(Attachment attachment);
    QCoro::Task<std::optional<QByteArray>> fileData(Attachment attachment, bool original);
    QString fileErrorText(const std::exception& error) const;
    // Saves an item the service returned under the queued local changes and
    // starts a sync; throws the store's error.
    void storeServerItem(const Item& item);
    QCoro::Task<> syncNow();

Q_SIGNALS:
    void itemChanged();
    void spacesChanged();
    // circle, members or persons changed.
    void peopleChanged();
    // filesConfig or isUploading changed.
    void filesChanged();
    void goneChanged();
    void editorsChanged();
    void editingFieldChanged();

private:
    using Change = std::function<void(ItemDraft&)>;

    // Hands one patch to AppData with a fresh mutation id; the item comes
    // back through the observation.
    bool update(const SyncMutations::Fields& fields, const Change& change);
    void setEditors(const QList<Editor>& editors);
    void setFilesConfig(const std::optional<FilesConfig>& config);
    void setUploading(bool uploading);
    void setGone();
    // Saves a repeat (none removes it), giving a dateless item today's end.
    void saveRecurrence(const std::optional<Recurrence>& rule);
    // Runs a sync and checks that nothing of the item stays queued.
    QCoro::Task<bool> syncedWithoutPending();
    qint64 storedVersion() const;

    static QCoro::Task<> observe(QPointer<ItemCardModel> self, LocalStore& store, QString id);
    static bool isPresenceCurrent(const QPointer<ItemCardModel>& self, quint64 generation);
    static QCoro::Task<> presenceLoop(QPointer<ItemCardModel> self, quint64 generation);
    static QCoro::Task<> announce(QPointer<ItemCardModel> self, ZazorClient client, QString itemId);
    static QCoro::Task<> leave(ZazorClient client, QString itemId);
    static QCoro::Task<> syncLater(QPointer<ItemCardModel> self);

    Item item_;
    AppData& data_;
    ZazorClient client_;
    QList<Space> spaces_;
    QList<FamilyCircleMember> members_;
    std::optional<FamilyCircle> circle_;
    QList<Person> persons_;
    std::optional<FilesConfig> filesConfig_;
    bool isUploading_ = false;
    bool isGone_ = false;
    QList<Editor> editors_;
    std::optional<EditingField> editingField_;
    std::optional<AutoTime> autoTime_;
    bool observing_ = false;
    bool presenceRunning_ = false;
    // Tells a presence loop that it was stopped (its number is no longer
    // the current one) when its wait ends.
    quint64 presenceGeneration_ = 0;
};
