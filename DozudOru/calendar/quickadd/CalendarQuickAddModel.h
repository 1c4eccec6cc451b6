#pragma once

#include "DozudOru/calendar/quickadd/QuickAddOpening.h"
#include "DozudOru/calendar/quickadd/QuickAddState.h"
#include "ZazorKit/calendar/CalendarInterval.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/DueFromTitle.h"
#include "ZazorKit/tasks/RepeatPreset.h"
#include "api/client/ZazorClient.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <optional>

class AppData;

// The state and reactions of the quick-add sheet: the form copied from its
// opening on the first appearance, the title read for a date while it is
// typed and kept in step with the calendar's draft, the place with its
// people, steps, repeat, people and files, and the save that stores one new
// item at once (offline too) and then sends the chosen files.
//
// Every change goes through one path that then runs the form's reactions
// until nothing more changes, and signals `changed` once. Main thread only.
class CalendarQuickAddModel : public QObject {
    Q_OBJECT
public:
    using State = QuickAddState;

    // `me`: the signed-in user's id, listed as "Me" among the members.
    CalendarQuickAddModel(QuickAddOpening opening, AppData& data, ZazorClient client, std::optional<QString> me,
                          Calendar calendar = Calendar::current(), QObject* parent = nullptr);

    const QuickAddOpening& opening() const { return opening_; }
    const State& state() const { return state_; }
    const Calendar& calendar() const { return calendar_; }
    AppData& data() const { return data_; }
    const std::optional<QString>& me() const { return me_; }
    bool hasDraft() const { return !opening_.timelineDraft.isNull(); }

    // ---- Derived ----
    // The "world.pixel.enabled" setting, read afresh.
    bool pixelWorld() const;
    bool isPrivateSpace() const;
    DueFromTitle::Result reading() const;
    bool titleIsDated() const { return reading().due.has_value(); }
    std::optional<CalendarInterval> formInterval() const;
    QString whenText() const;
    bool canSave() const;
    bool scheduleValid() const;
    // The compact form: a calendar draft and a sheet not yet large.
    bool isCompact() const;
    // The recurrence the schedule editor works with: the chosen one, else the title's.
    std::optional<Recurrence> effectiveRecurrence() const;
    // The space chosen among the offered ones.
    std::optional<Space> chosenSpace() const;

    // ---- Life ----
    // The first appearance copies the opening into the form (once), then
    // loads the files configuration and the people of the place.
    void appear();

    // ---- Form edits ----
    void setType(ItemType type);
    void setTitle(const QString& title);
    void setVoiceActive(bool active);
    void appendToTitle(const QString& dictated);
    // Return in the title: opens the details and moves to the new step.
    void submitTitle();
    void expand();
    // Back to the compact form from the full one (a sheet with a draft).
    void collapse();
    void setSpaceId(const QString& id);
    void setScheduled(bool scheduled);
    void setAllDay(bool allDay);
    // The "from" picker: the span keeps its length, at least 15 minutes.
    void moveStart(const QDateTime& start);
    void setEndTime(const QDateTime& end);
    void setNotes(const QString& notes);
    void setImportant(bool important);
    void setReminder(const std::optional<QDateTime>& reminder);
    void setSchedule(const std::optional<Schedule>& schedule);
    void setFocus(const std::optional<State::Field>& focus);
    void setDetent(State::Detent detent);
    void setShowsWhen(bool shows);
    void setShowsDetails(bool shows);
    void setCustomRepeat(bool shows);
    void setArea(const QString& area);

    // ---- Steps ----
    void setNewStep(const QString& text);
    void addStep();
    // Adds a typed step when its field has the focus, then clears the focus.
    void commitNewStep();
    void setStepTitle(const QUuid& id, const QString& title);
    void removeStep(const QUuid& id);

    // ---- Repeat and people ----
    void chooseRepeat(RepeatPreset preset);
    // The custom repeat editor's rule.
    void setCustomRecurrence(const Recurrence& rule);
    void toggleAssignee(Assignee::Kind kind, const QString& id);
    // "Me" for the signed-in user, else alias, name or "No name".
    QString memberName(const FamilyCircleMember& member) const;

    // ---- Files ----
    void addPendingFile(const QString& name, const QString& mime, const QByteArray& data);
    void removePendingFile(const QUuid& id);
    // Photos from disk, each sent as "photo.jpg" re-encoded as JPEG.
    void importPhotos(const QStringList& paths);
    // One file from disk, refused before reading when it is too large.
    void importFile(const QString& path);
    // How many photos one pick may add: the room left, at least 1.
    int photoRoom() const;

    // ---- Saving ----
    // Stores the new item; on success the sheet shows it as created and
    // the chosen files are sent.
    void save();
    // Sends the pending files to the created item, one at a time.
    QCoro::Task<> uploadPendingFiles(Item item);
    void uploadAgain();
    // The sheet goes while its files are still sent: the model leaves it,
    // lets the uploads end under the application state and then goes too.
    // False when nothing is being sent.
    bool outliveSheet();

    // ---- Loads ----
    QCoro::Task<> loadFilesConfig();
    QCoro::Task<> loadPeople();

    // The sheet's own item card model does the uploads; tests may replace it.
    using Uploader = std::function<QCoro::Task<std::optional<QString>>(Item, QString, QString, QByteArray)>;
    void setUploader(Uploader uploader) { uploader_ = std::move(uploader); }

Q_SIGNALS:
    void changed();
    // The item was stored.
    void created(const Item& item);

private:
    // Applies an edit, runs the reactions until the form is settled and
    // signals once.
    void update(const std::function<void(State&)>& edit);
    void react(State seen);
    void onType();
    void onScheduled();
    void onSpaceChange(const QString& old);
    void onFocus();
    void onDetent();
    void onCreated();
    void onTitle();
    void onTime();
    void onFormInterval(const std::optional<CalendarInterval>& interval);
    void onDraftInterval();
    // addStep on the state being edited; true when it was added.
    void addStepTo(State& state) const;

    QuickAddOpening opening_;
    AppData& data_;
    ZazorClient client_;
    std::optional<QString> me_;
    Calendar calendar_;
    State state_;
    std::optional<CalendarInterval> lastInterval_;
    bool reacting_ = false;
    quint64 peopleGeneration_ = 0;
    Uploader uploader_;
};
