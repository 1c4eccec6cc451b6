#pragma once

#include "ZazorKit/calendar/CalendarEntry.h"
#include "ZazorKit/routes/Route.h"
#include "api/records/AuthUser.h"
#include "api/records/FamilyCircle.h"
#include "api/schema/Schemas/ExternalEvent.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>

#include <functional>
#include <optional>

class AppData;
class CalendarHeader;
class CalendarIntroCard;
class HintsModel;
class CalendarDateStrip;
class CalendarModel;
class CalendarWeekGrid;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class SheetHost;

// The calendar screen of the calendar tab and of the calendar window: a
// toolbar (layout switch, Today, the more menu with its filter submenu),
// the period header, the unscheduled tray, the mode picker, the offline
// notice and the content of the mode: the month, the days as an agenda or
// as a time grid.
//
// Its model is made on the first appearance and kept. The stored settings
// "calendar.view" (default "three"), "calendar.layout" ("timeline"),
// "calendar.busyLayer" (on) and "world.pixel.enabled" (off) are shared by
// every calendar screen. Keys: Left/Right a day, Up/Down a week, Page
// Up/Down a page of the mode, Ctrl+T today.
class CalendarView : public Screen {
    Q_OBJECT
public:
    using Push = std::function<void(const Route&)>;

    // `push` opens a route on the screen's navigation path; by default the
    // calendar tab's path of the router.
    CalendarView(AppData& data, std::optional<AuthUser> user, QWidget* parent = nullptr, Push push = {});
    ~CalendarView() override;

    CalendarModel* model() const;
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

    bool showsSettings() const { return showsSettings_; }
    void setShowsSettings(bool shows);
    bool choosingDate() const { return choosingDate_; }
    void setChoosingDate(bool choosing);

Q_SIGNALS:
    void stateChanged();
    // The intro card asks to invite people into the circle.
    void inviteRequested(const FamilyCircle& circle);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildToolbar();
    QWidget* buildColumn();
    QWidget* buildModePicker();
    void installKeys();
    void installReactions();
    void installSheets();
    void attachModel();
    void refreshState();
    void refreshMenu();
    void refreshContent();
    void retranslate();
    void moveSelection(int days);
    void placeGrids();
    void refreshAgenda();
    void openExternal(const Components::Schemas::ExternalEvent& event);
    void openRoute(const Route& route);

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
    CalendarHeader* header_ = nullptr;
    QPushButton* bookings_ = nullptr;
    QPushButton* unscheduled_ = nullptr;
    QList<QPushButton*> modes_;
    QLabel* offline_ = nullptr;
    HintsModel* hints_ = nullptr;
    bool ownsHints_ = false;
    CalendarIntroCard* intro_ = nullptr;
    QLabel* hintBanner_ = nullptr;
    QStackedWidget* content_ = nullptr;
    SheetHost* settingsSheet_ = nullptr;
    SheetHost* dateSheet_ = nullptr;
    SheetHost* externalSheet_ = nullptr;
    SheetHost* adjustmentSheet_ = nullptr;
    std::optional<Components::Schemas::ExternalEvent> openedExternal_;
    std::optional<QDateTime> stripVisible_;
    CalendarDateStrip* dateStrip_ = nullptr;
    CalendarWeekGrid* weekGrid_ = nullptr;
    QList<QDateTime> agendaDays_;
};
