#pragma once

#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "api/schema/Schemas/CalendarFeed.h"
#include "api/schema/Schemas/CalendarFeedTarget.h"
#include "api/schema/Schemas/ExternalCalendar.h"
#include "design-system/ui/Screen.h"

#include <QCoro/QCoroTask>

#include <optional>

class AppData;
class DeviceCalendarsStore;
class Session;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The calendar's settings, "Calendars": the user's calendar published as a
// feed that outside calendar services subscribe to (what it shares, one
// button per service, the link issued last, the feeds with their
// disconnect), and outside calendars subscribed by their iCal address (add,
// show or hide, remove). Every change is sent when it is made; the lists
// are loaded again after each one.
class CalendarSettingsView : public Screen {
    Q_OBJECT
public:
    // What a new feed publishes.
    struct FeedScope {
        enum class Kind { all, mine, space, circle };
        Kind kind = Kind::all;
        QString id;
        bool operator==(const FeedScope&) const = default;
    };

    // The sections that reach beyond the feeds: busy sharing needs the
    // window's session, the computer's calendars their store.
    struct Sections {
        Session* session = nullptr;
        DeviceCalendarsStore* deviceStore = nullptr;
    };

    CalendarSettingsView(AppData& data, QList<Space> spaces, QList<FamilyCircle> circles, QWidget* parent = nullptr);
    CalendarSettingsView(AppData& data, QList<Space> spaces, QList<FamilyCircle> circles, Sections sections,
                         QWidget* parent = nullptr);

    const QList<Components::Schemas::CalendarFeed>& feeds() const { return feeds_; }
    const QList<Components::Schemas::ExternalCalendar>& calendars() const { return calendars_; }
    bool failed() const { return failed_; }
    bool busy() const { return busy_; }
    const FeedScope& scope() const { return scope_; }
    void setScope(const FeedScope& scope) { scope_ = scope; }

    // Fetches the feeds and the outside calendars. Never fails.
    QCoro::Task<> load();
    QCoro::Task<> issueFeed(Components::Schemas::CalendarFeedTarget target);
    QCoro::Task<> revokeFeed(Components::Schemas::CalendarFeed feed);
    QCoro::Task<> addCalendar();
    QCoro::Task<> setCalendarVisible(Components::Schemas::ExternalCalendar calendar, bool visible);
    QCoro::Task<> removeCalendar(Components::Schemas::ExternalCalendar calendar);

private:
    struct Issued {
        Components::Schemas::CalendarFeedTarget target;
        QString url;
    };

    QWidget* buildFeedSection();
    QWidget* buildExternalSection();
    void refresh();
    void refreshFeeds();
    void refreshCalendars();
    void copyIssued();
    static void open(const QUrl& url);

    AppData& data_;
    QList<Space> spaces_;
    QList<FamilyCircle> circles_;
    QList<Components::Schemas::CalendarFeed> feeds_;
    QList<Components::Schemas::ExternalCalendar> calendars_;
    FeedScope scope_;
    // The picker's choices, in its order.
    QList<FeedScope> scopes_;
    std::optional<Issued> issued_;
    std::optional<QString> feedError_;
    std::optional<QString> addError_;
    bool busy_ = false;
    bool copied_ = false;
    bool failed_ = false;

    QLabel* failedRow_ = nullptr;
    QComboBox* scopePicker_ = nullptr;
    QList<QPushButton*> targets_;
    QWidget* issuedBlock_ = nullptr;
    QLabel* linkHint_ = nullptr;
    QLabel* address_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* reopen_ = nullptr;
    QLabel* feedErrorLabel_ = nullptr;
    QVBoxLayout* feedRows_ = nullptr;
    QLabel* disconnectHint_ = nullptr;
    QLineEdit* url_ = nullptr;
    QPushButton* add_ = nullptr;
    QLabel* addErrorLabel_ = nullptr;
    QLabel* empty_ = nullptr;
    QVBoxLayout* calendarRows_ = nullptr;
};
