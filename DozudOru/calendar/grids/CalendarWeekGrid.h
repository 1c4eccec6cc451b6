#pragma once

#include "DozudOru/calendar/busy/CalendarBusyLayer.h"
#include "DozudOru/calendar/grids/WeekGridEntryChip.h"
#include "DozudOru/calendar/grids/WeekGridLayout.h"
#include "DozudOru/calendar/grids/WeekGridOverflow.h"
#include "api/schema/Schemas/Booking.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class CalendarModel;
class CalendarQuickAddRequest;
class KeyedTasks;
class QLabel;
class QPushButton;
class QScrollArea;
class QScrollBar;
class SheetHost;
class WeekGridHeader;
class WeekGridTimedArea;

// The calendar's grid of several days side by side: a header of day cells
// with their all-day chips, and the 24 hours of the days below, where timed
// entries are moved, resized and opened and a click on free time proposes a
// new entry. Every change of an entry's time is staged in the model while
// the pointer moves and saved when it is let go: a one-off entry at once, a
// repeating one after the question of which occurrences change.
class CalendarWeekGrid : public QWidget {
    Q_OBJECT
public:
    // The item chosen in a day's list of all-day items.
    using AllDayOpen = WeekGridOverflow::Choice;

    struct Actions {
        std::function<void(const CalendarEntry&)> open;
        std::function<void(const Components::Schemas::ExternalEvent&)> openExternal;
        std::function<void(const QDateTime&)> add;
        std::function<void(int)> page;
        // Without it a crowded cluster is never collapsed.
        std::function<void(const QDateTime&)> openDay;
        // A press on the draft ended: the quick-add form beside the grid
        // takes the keys back, which the click on the grid had taken.
        std::function<void()> draftReleased;
    };

    static constexpr double defaultHourHeight = 48;
    // Clicks and swipes this soon after a card was manipulated are ignored.
    static constexpr double manipulationGuardSeconds = 0.2;

    CalendarWeekGrid(CalendarModel& model, Actions actions, QWidget* parent = nullptr);
    ~CalendarWeekGrid() override;

    void setDays(const QList<QDateTime>& days);
    void setDraft(CalendarQuickAddRequest* draft);
    // Going to today starts the grid afresh: no selection, scrolled to the
    // current hour.
    void jumpToToday();
    void setBusy(const std::optional<CalendarBusyLayer>& busy);
    void setPixelWorld(bool on);
    // The action of the mascot on the now line; none leaves it inert.
    void setOnVovuvado(std::function<void()> action);

    const QList<QDateTime>& days() const { return days_; }
    WeekGridTimedArea* timedArea() const { return area_; }
    const std::optional<QString>& selected() const { return selected_; }
    const std::optional<QString>& dragging() const { return dragging_; }
    const QHash<QString, QList<Components::Schemas::Booking>>& bookingDetails() const { return bookingDetails_; }

    // Drops the selection and any drag; without a save running, also the
    // pending change and its failure.
    void clearSelection();
    // Saves the pending change, or asks about a repeating entry's occurrences.
    void retryAdjustment();
    bool isSelected(const CalendarEntry& entry) const;

    // What one load of the bookings was made for; a change starts another.
    struct BookingLoad {
        QString account;
        bool offline = false;
        QList<CalendarEntry> entries;
        bool operator==(const BookingLoad&) const = default;
    };

    // Seconds on a monotonic clock, for the click guard.
    static double uptime();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Follows the size of the scrolled viewport, which settles after the grid's own.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void modelChanged();
    void relayout();
    void buildHoursBar();
    void placeHoursBar();
    void scrollToAnchor();
    // Scrolls the hours to what is pending (a draft's hour, else the
    // anchor) once they are on screen: a viewport off screen has no height
    // of its own to scroll by.
    void applyPendingScroll();
    // The mark and tint of a local entry, for its chip and its timed card.
    WeekGridEntryChip::Look entryLook();
    void refreshArea();
    void refreshBanner();
    void loadBookings();
    QList<CalendarEntry> bookedEntries() const;
    void presentOverflow();
    bool guarded() const;

    void onTapped(QPointF position, double columnWidth);
    void onCardClicked(const WeekGridLayout::Card& card);
    void openCard(const CalendarEntry& entry);
    void onMoveStep(const CalendarEntry& entry, int column, double columnWidth, QPointF travel);
    void onMoveFinished(const CalendarEntry& entry);
    void onMovingChanged(bool moving);
    void onResizeStep(const CalendarEntry& entry, CalendarInterval::Edge edge, double dy);
    void onResizeFinished();
    void onDraftBody(int column, double columnWidth, QPointF travel);
    void onDraftHandle(CalendarInterval::Edge edge, double dy);
    void onDraftNudged(CalendarInterval::Edge edge, int steps);
    void onDraftFinished();
    void onSwiped(double dx, double dy);
    void draftChanged();

    CalendarModel& model_;
    Actions actions_;
    QList<QDateTime> days_;
    QPointer<CalendarQuickAddRequest> draft_;
    std::optional<CalendarBusyLayer> busy_;
    bool pixelWorld_ = false;
    // Where the hours are to scroll, kept until they are on screen: the
    // unit point they open at, or the top of a new draft's hour row, which
    // wins over the anchor.
    std::optional<double> pendingAnchor_;
    std::optional<int> pendingDraftY_;

    QScrollArea* days_scroll_ = nullptr;
    QWidget* column_ = nullptr;
    QWidget* banner_ = nullptr;
    QPushButton* retry_ = nullptr;
    WeekGridHeader* header_ = nullptr;
    QScrollArea* hours_ = nullptr;
    // The hours' scroll bar, kept at the visible right edge while the days
    // scroll sideways under it.
    QScrollBar* hoursBar_ = nullptr;
    WeekGridTimedArea* area_ = nullptr;
    SheetHost* overflowHost_ = nullptr;
    SheetHost* bookingHost_ = nullptr;
    KeyedTasks* tasks_ = nullptr;

    QHash<QString, QList<Components::Schemas::Booking>> bookingDetails_;
    std::optional<QList<Components::Schemas::Booking>> pickedBookings_;
    std::optional<BookingLoad> bookingLoad_;
    std::optional<QDateTime> allDayDate_;
    std::optional<AllDayOpen> allDayOpen_;

    std::optional<QString> dragging_;
    std::optional<QString> selected_;
    std::optional<QString> selectedItem_;
    std::optional<QDateTime> selectedOccurrence_;
    std::optional<CalendarInterval> baseline_;
    std::optional<int> baselineColumn_;
    std::optional<CalendarInterval::Edge> activeEdge_;
    double lastManipulation_ = -1;
    std::optional<CalendarInterval> draftBaseline_;
    std::optional<int> draftColumn_;
    std::optional<CalendarInterval::Edge> draftEdge_;
    std::optional<QUuid> shownAdjustment_;
    QUuid shownDraft_;
};
