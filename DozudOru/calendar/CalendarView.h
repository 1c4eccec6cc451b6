#pragma once

#include "ZazorKit/calendar/CalendarEntry.h"
#include "ZazorKit/routes/Route.h"
#include "api/records/AuthUser.h"
#include "api/records/Dailies.h"
#include "api/records/GuideState.h"
#include "api/records/FamilyCircle.h"
#include "DozudOru/calendar/busy/CalendarBusyLayer.h"
#include "api/schema/Schemas/DatePoll.h"
#include "api/schema/Schemas/ExternalEvent.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <functional>
#include <optional>

class AppData;
class CalendarHeader;
class CalendarIntroCard;
class HintBanner;
class HintsModel;
class CalendarDateStrip;
class CalendarModel;
class CalendarPageTurn;
class CalendarWeekGrid;
class CalendarQuickAddRequest;
class CircleBusyBar;
class CircleBusyModel;
class DatePollsStrip;
class DeviceCalendarsStore;
class PeopleBusyBar;
class PeopleBusyModel;
class Session;
class QLabel;
class QPushButton;
class QShortcut;
class QStackedWidget;
class QToolButton;
class SheetHost;

// The calendar screen of the calendar tab and of the calendar window: a
// toolbar (layout switch, Today, the more menu with its filter submenu),
// the period header, the unscheduled tray, the mode picker, the offline
// notice, the intro card, the date polls, the busy bars of everyone or of
// the filtered circle, and the content of the mode: the month, the days as
// an agenda or as a time grid. Busy times of the days on screen are loaded
// when they come on screen and again every minute.
//
// Its model is made on the first appearance and kept. The stored settings
// "calendar.view" (default "three"), "calendar.layout" ("timeline"),
// "calendar.busyLayer" (on) and "world.pixel.enabled" (off) are shared by
// every calendar screen. Its one key is the refresh key, which reads the
// month and the agenda again; the time grid has no refresh.
class DiscoveryCard;

class CalendarView : public Screen {
    Q_OBJECT
public:
    using Push = std::function<void(const Route&)>;

    // `push` opens a route on the screen's navigation path; by default the
    // calendar tab's path of the router.
    CalendarView(AppData& data, std::optional<AuthUser> user, QWidget* parent = nullptr, Push push = {});
    ~CalendarView() override;

    // A window found by the find-time sheet, waiting for quick add.
    struct PickedWindow {
        QUuid id;
        QDateTime start;
        QDateTime end;
        QString circleId;
        QStringList userIds;
    };
    // Candidate times of a date poll to be created.
    struct NewPoll {
        QUuid id;
        FamilyCircle circle;
        QList<CircleBusyMath::Span> windows;
    };

    CalendarModel* model() const;
    CircleBusyModel* circleBusy() const { return busy_; }
    PeopleBusyModel* peopleBusy() const { return peopleBusy_; }
    // The window's session: busy sharing, finding a time and polls need it.
    void setSession(Session* session);
    // The computer's calendars; the desktop's store unless set before the
    // first appearance.
    void setDeviceStore(DeviceCalendarsStore* store);
    // The hint state the intro card follows; the screen loads its own
    // when none is given.
    void setHints(HintsModel* hints);

    // The effective mode: "month", "week", "three" or "day".
    QString mode() const;
    QString viewMode() const;
    void setViewMode(const QString& mode);
    QString layoutWord() const;
    void toggleLayout();
    bool pixelWorld() const;
    bool isCompact() const;
    // The days the mode shows.
    QList<QDateTime> visibleDays() const;

    // One page of the mode: months, weeks, or single days.
    void page(int step);
    void turnPage(int step);
    void goToToday();
    QString periodTitle() const;
    // A booking opens the bookings; an item stored here its item screen;
    // anything else the event screen on the entry's day.
    void openEntry(const CalendarEntry& entry);

    // Makes the model when missing, follows the store and loads. Never fails.
    QCoro::Task<> load();
    QCoro::Task<> refresh();

    // ---- Adding ----
    // The request quick add shows, drawn by the week grid as its draft;
    // while it is open the header, the toolbar and the pickers are disabled.
    CalendarQuickAddRequest* quickAdd() const;
    // Quick add for a day, with no time proposed, or at a moment for an hour.
    void addOnDay(const QDateTime& day);
    void addAt(const QDateTime& moment);

    // ---- Busy times ----
    // The busy layer is drawn ("calendar.busyLayer", default on).
    bool busyShown() const;
    void setBusyShown(bool shown);
    const QSet<QString>& hiddenPeople() const { return hiddenPeople_; }
    void setHiddenPeople(const QSet<QString>& hidden);
    // The circle a circle filter names, when it can show busy times.
    std::optional<FamilyCircle> busyCircle() const;
    // Loads (or clears) both busy models for the days on screen. Never fails.
    QCoro::Task<> loadBusy(bool force);
    // What the week grid draws of busy times; none while hidden or unloaded.
    std::optional<CalendarBusyLayer> busyLayer() const;

    // Today's guide and daily quests; none until loaded or when their
    // fetch failed.
    const std::optional<GuideState>& guideState() const { return guideState_; }
    const std::optional<Dailies>& dailies() const { return dailies_; }

    // ---- Polls and finding a time ----
    const QList<Components::Schemas::DatePoll>& polls() const { return polls_; }
    // Replaces the polls with the service's; a failure keeps them.
    QCoro::Task<> reloadPolls();
    bool findingTime() const { return findingTime_; }
    void setFindingTime(bool finding);
    bool sharingTime() const { return sharingTime_; }
    void setSharingTime(bool sharing);
    const std::optional<QString>& openPoll() const { return openPoll_; }
    void setOpenPoll(const std::optional<QString>& pollId);
    const std::optional<PickedWindow>& pickedWindow() const { return pickedWindow_; }
    const std::optional<NewPoll>& newPoll() const { return newPoll_; }
    // The find-time sheet's results, taken up once it has closed.
    void pickWindow(const QDateTime& start, const QDateTime& end, const QString& circleId, const QStringList& userIds);
    void proposePoll(const FamilyCircle& circle, const QList<CircleBusyMath::Span>& windows);
    // The created poll shows first at once and opens once its sheet closed.
    void pollCreated(const Components::Schemas::DatePoll& poll);

    bool showsSettings() const { return showsSettings_; }
    void setShowsSettings(bool shows);
    bool choosingDate() const { return choosingDate_; }
    void setChoosingDate(bool choosing);

Q_SIGNALS:
    void stateChanged();
    // The intro card asks to invite people into the circle.
    void inviteRequested(const FamilyCircle& circle);

protected:
    void appear() override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The calendar's key answers while the focus is inside the screen:
    // opening it puts the focus on the grid of its mode, unless the focus
    // is inside already.
    void focusGrid();
    void connectIntro();
    QWidget* buildToolbar();
    QWidget* buildColumn();
    void buildUnscheduledRow();
    QWidget* buildModePicker();
    void installKeys();
    void installReactions();
    void installSheets();
    void installCompanionSheets();
    DeviceCalendarsStore& deviceStore();
    QWidget* buildCompanions(QWidget* parent);
    QWidget* buildBusyActions(QWidget* parent);
    void retranslateCompanions();
    void refreshCompanions();
    void startBusyRefresh();
    QCoro::Task<> refreshBusy(TaskGuard guard);
    QCoro::Task<> loadGuide();
    void showGuide();
    void findTimeClosed();
    void createPollClosed();
    QWidget* findTimeSheet();
    QWidget* pollSheet(const QString& pollId);
    void setQuickAdd(CalendarQuickAddRequest* request);
    QWidget* quickAddSheet();
    void placeQuickAdd();
    // The quick-add form shown beside the grid gets the keys again, in its
    // title field, after a press on the grid took them.
    void returnKeysToQuickAdd();
    QWidget* windowSheet(const PickedWindow& window);
    void attachModel();
    void refreshState();
    void easeSelectionChange();
    // Whether the month grid on screen slides to another month of its own
    // for a change of the selected day from `from` to `to`.
    bool monthGridMoves(const QDateTime& from, const QDateTime& to) const;
    DiscoveryCard* buildDiscovery(QWidget* parent);
    void refreshMenu();
    void refreshContent();
    void retranslate();
    void placeGrids();
    void refreshAgenda();
    void openExternal(const Components::Schemas::ExternalEvent& event);
    void openRoute(const Route& route);
    // An item stored here opens its item screen, any other its event screen.
    void openItem(const QString& itemId, const std::optional<QDateTime>& on);
    // The item's screen where the device holds it, else its event's.
    Route itemRoute(const QString& itemId, const std::optional<QDateTime>& on) const;

    AppData& data_;
    std::optional<AuthUser> user_;
    Push push_;
    QPointer<CalendarModel> model_;

    bool showsSettings_ = false;
    bool choosingDate_ = false;
    bool introReopened_ = false;
    bool monthForward_ = true;
    int stripJump_ = 0;
    double availableWidth_ = 0;
    bool menuPending_ = false;

    QStackedWidget* body_ = nullptr;
    QToolButton* layoutButton_ = nullptr;
    QToolButton* todayButton_ = nullptr;
    QToolButton* moreButton_ = nullptr;
    QToolButton* dumpButton_ = nullptr;
    CalendarHeader* header_ = nullptr;
    QPushButton* bookings_ = nullptr;
    QPushButton* unscheduled_ = nullptr;
    QLabel* unscheduledCount_ = nullptr;
    QList<QPushButton*> modes_;
    QLabel* offline_ = nullptr;
    HintsModel* hints_ = nullptr;
    bool ownsHints_ = false;
    CalendarIntroCard* intro_ = nullptr;
    HintBanner* hintBanner_ = nullptr;
    SheetHost* guideSheet_ = nullptr;
    DiscoveryCard* discovery_ = nullptr;
    QShortcut* refreshKey_ = nullptr;
    QStackedWidget* content_ = nullptr;
    CalendarPageTurn* pageTurn_ = nullptr;
    bool turning_ = false;
    QDateTime easedDay_;
    SheetHost* settingsSheet_ = nullptr;
    SheetHost* dateSheet_ = nullptr;
    SheetHost* externalSheet_ = nullptr;
    SheetHost* adjustmentSheet_ = nullptr;
    std::optional<Components::Schemas::ExternalEvent> openedExternal_;
    std::optional<QDateTime> stripVisible_;
    CalendarDateStrip* dateStrip_ = nullptr;
    CalendarWeekGrid* weekGrid_ = nullptr;
    QWidget* monthGrid_ = nullptr;
    QList<QDateTime> agendaDays_;

    QPointer<Session> session_;
    std::optional<GuideState> guideState_;
    std::optional<Dailies> dailies_;
    DeviceCalendarsStore* deviceStore_ = nullptr;
    CircleBusyModel* busy_ = nullptr;
    PeopleBusyModel* peopleBusy_ = nullptr;
    QSet<QString> hiddenPeople_;
    QList<Components::Schemas::DatePoll> polls_;
    bool findingTime_ = false;
    bool sharingTime_ = false;
    std::optional<PickedWindow> pickedWindow_;
    std::optional<PickedWindow> pendingWindow_;
    std::optional<NewPoll> newPoll_;
    std::optional<NewPoll> pendingPoll_;
    std::optional<QString> pendingOpenPoll_;
    std::optional<QString> openPoll_;
    QWidget* busyActions_ = nullptr;
    DatePollsStrip* pollsStrip_ = nullptr;
    PeopleBusyBar* peopleBar_ = nullptr;
    CircleBusyBar* circleBar_ = nullptr;
    SheetHost* sharingSheet_ = nullptr;
    SheetHost* findTimeSheet_ = nullptr;
    SheetHost* createPollSheet_ = nullptr;
    SheetHost* pollSheet_ = nullptr;
    QPointer<CalendarQuickAddRequest> quickAdd_;
    SheetHost* quickAddSheet_ = nullptr;
    // The quick-add sheet is placed again once per turn of the event loop;
    // the scrim it lays over the window while it holds it.
    bool quickAddPlacing_ = false;
    QPointer<QWidget> quickAddScrim_;
    SheetHost* windowSheet_ = nullptr;
};
