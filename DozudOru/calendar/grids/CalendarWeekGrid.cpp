/*
 * Shows a run of days as an all-day header over a scrolling area of hours, and turns gestures
 * there into changes of the model, of the quick-add draft or into calls of the given actions. The
 * area reports each gesture in steps; a first step stores a baseline interval, later steps are
 * computed from it, and the finish clears it and saves. The state of a move, a resize and a draft
 * is kept apart so that each can block the others. Changes of the model come back through
 * modelChanged(), which rebuilds what is shown.
 */
#include "DozudOru/calendar/grids/CalendarWeekGrid.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/calendar/CalendarModel.h"
#include "DozudOru/calendar/grids/CalendarBookingDetail.h"
#include "DozudOru/calendar/grids/CalendarEntryMark.h"
#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "DozudOru/calendar/grids/WeekGridDraftHandle.h"
#include "DozudOru/calendar/grids/WeekGridHeader.h"
#include "DozudOru/calendar/grids/WeekGridOverflow.h"
#include "DozudOru/calendar/grids/WeekGridTimedArea.h"
#include "DozudOru/calendar/quickadd/CalendarQuickAddRequest.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/main/Haptics.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "design-system/Hairline.h"
#include "design-system/Theme.h"
#include "design-system/ui/KeyedTasks.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Common.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

using Card = WeekGridLayout::Card;

namespace calendarWeekGridHelpers {

// At a caption size of 12 the gutter is 57.6 points.
double gutterWidth()
{
    // 48 points at the default caption-2 size, growing with it.
    return 48.0 * TypeScale::size(TypeScale::Style::caption2) / 10;
}

} // namespace calendarWeekGridHelpers

using namespace calendarWeekGridHelpers;

CalendarWeekGrid::CalendarWeekGrid(CalendarModel& model, Actions actions, QWidget* parent)
    : QWidget(parent), model_(model), actions_(std::move(actions)), tasks_(new KeyedTasks(this))
{
    setObjectName(QStringLiteral("calendar.weekGrid"));
    // The calendar's keys work from here, and a click in the grid brings the
    // focus here; Tab goes through what the grid shows, not to the grid.
    setFocusPolicy(Qt::ClickFocus);
    build();
    connect(&model_, &CalendarModel::changed, this, &CalendarWeekGrid::modelChanged);
}

CalendarWeekGrid::~CalendarWeekGrid() = default;

// Seconds on a steady clock that starts at the first call. Only differences between two readings
// mean anything, and a change of the system time does not disturb them.
double CalendarWeekGrid::uptime()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.nsecsElapsed() / 1e9;
}

void CalendarWeekGrid::build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Two scroll areas are nested: this outer one moves the days sideways, the inner one moves the
    // hours up and down. Neither resizes its content by itself; relayout() sets the sizes.
    days_scroll_ = new QScrollArea(this);
    days_scroll_->setObjectName(QStringLiteral("calendar.days"));
    days_scroll_->setFocusPolicy(Qt::NoFocus);
    days_scroll_->setFrameShape(QFrame::NoFrame);
    days_scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    days_scroll_->setWidgetResizable(false);
    outer->addWidget(days_scroll_);

    // Made without a parent, since the scroll area takes ownership of it in setWidget().
    column_ = new QWidget;
    auto* stack = new QVBoxLayout(column_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    banner_ = new QWidget(column_);
    banner_->setObjectName(QStringLiteral("calendar.moveFailedBanner"));
    auto* bannerRow = new QHBoxLayout(banner_);
    const int pad = int(Theme::Space::s);
    bannerRow->setContentsMargins(pad, pad, pad, pad);
    auto* cancel = new QPushButton(L10n::Common::cancel(), banner_);
    cancel->setObjectName(QStringLiteral("calendar.moveFailed.cancel"));
    connect(cancel, &QPushButton::clicked, this, &CalendarWeekGrid::clearSelection);
    auto* failed = new QLabel(L10n::Calendar::moveFailed(), banner_);
    ThemedText::apply(failed, TypeScale::Style::footnote, Theme::danger());
    retry_ = new QPushButton(L10n::Common::retry(), banner_);
    retry_->setObjectName(QStringLiteral("calendar.moveFailed.retry"));
    connect(retry_, &QPushButton::clicked, this, &CalendarWeekGrid::retryAdjustment);
    bannerRow->addWidget(cancel);
    bannerRow->addWidget(failed);
    bannerRow->addStretch(1);
    bannerRow->addWidget(retry_);
    banner_->hide();
    stack->addWidget(banner_);

    header_ = new WeekGridHeader(model_, column_);
    stack->addWidget(header_);
    connect(header_, &WeekGridHeader::entryChipClicked, this, &CalendarWeekGrid::openCard);
    connect(header_, &WeekGridHeader::eventChipClicked, this, [this](const auto& event) {
        if (actions_.openExternal)
            actions_.openExternal(event);
    });
    connect(header_, &WeekGridHeader::moreClicked, this, [this](const QDateTime& day) {
        allDayDate_ = day;
        presentOverflow();
    });
    stack->addWidget(new Hairline(Qt::Horizontal, column_));

    hours_ = new QScrollArea(column_);
    hours_->setObjectName(QStringLiteral("calendar.hoursScroll"));
    hours_->setFocusPolicy(Qt::NoFocus);
    hours_->setFrameShape(QFrame::NoFrame);
    hours_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hours_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hours_->setWidgetResizable(false);
    area_ = new WeekGridTimedArea;
    hours_->setWidget(area_);
    stack->addWidget(hours_, 1);
    days_scroll_->setWidget(column_);
    // The viewport can change its size without the grid doing so, so its resizes are watched as
    // well.
    days_scroll_->viewport()->installEventFilter(this);
    buildHoursBar();

    // The header and the hours both follow one sideways offset and have to be told together, or
    // the day heads would part from their columns.
    connect(days_scroll_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        area_->setHorizontalOffset(value);
        header_->setHorizontalOffset(value);
    });
    connect(area_, &WeekGridTimedArea::tapped, this, &CalendarWeekGrid::onTapped);
    connect(area_, &WeekGridTimedArea::cardClicked, this, &CalendarWeekGrid::onCardClicked);
    connect(area_, &WeekGridTimedArea::moveStep, this, &CalendarWeekGrid::onMoveStep);
    connect(area_, &WeekGridTimedArea::moveFinished, this, &CalendarWeekGrid::onMoveFinished);
    connect(area_, &WeekGridTimedArea::movingChanged, this, &CalendarWeekGrid::onMovingChanged);
    connect(area_, &WeekGridTimedArea::resizeStep, this, &CalendarWeekGrid::onResizeStep);
    connect(area_, &WeekGridTimedArea::resizeFinished, this, &CalendarWeekGrid::onResizeFinished);
    connect(area_, &WeekGridTimedArea::draftBodyStep, this, &CalendarWeekGrid::onDraftBody);
    connect(area_, &WeekGridTimedArea::draftHandleStep, this, &CalendarWeekGrid::onDraftHandle);
    connect(area_, &WeekGridTimedArea::draftFinished, this, &CalendarWeekGrid::onDraftFinished);
    connect(area_, &WeekGridTimedArea::draftReleased, this, [this] {
        if (actions_.draftReleased)
            actions_.draftReleased();
    });
    connect(area_, &WeekGridTimedArea::draftNudged, this, &CalendarWeekGrid::onDraftNudged);
    connect(area_, &WeekGridTimedArea::swiped, this, &CalendarWeekGrid::onSwiped);
    connect(header_, &WeekGridHeader::swiped, this, &CalendarWeekGrid::onSwiped);
    connect(area_, &WeekGridTimedArea::bookingsPicked, this, [this](const auto& bookings) {
        pickedBookings_ = bookings;
        QStringList ids;
        for (const auto& booking : bookings)
            ids << booking.id;
        // The sheet is presented under the bookings' ids joined in order, while the builder keeps
        // its own copy of the list.
        bookingHost_->present(ids.join(QLatin1Char(':')), [bookings, this] {
            return new CalendarBookingDetail(model_.data(), bookings);
        });
    });

    area_->setNow([this] { return model_.now(); });
    const WeekGridEntryChip::Look look = entryLook();
    header_->setLook(look, pixelWorld_);
    area_->setLook({
        look.mark,
        look.tint,
        [this](const Components::Schemas::ExternalEvent& event) {
            if (const auto rgb = model_.deviceColor(event))
                return QColor::fromRgbF(rgb->red, rgb->green, rgb->blue);
            return QColor::fromHsvF(model_.hue(event) / 360.0, 0.55, 0.8);
        },
    });

    overflowHost_ = new SheetHost(this);
    overflowHost_->setWriteBack([this] { allDayDate_.reset(); });
    // A choice in the overflow sheet is only noted while the sheet is open and acted on here, once
    // it is dismissed. The exchange empties the note, so a dismissal without a choice opens
    // nothing and no choice is opened twice.
    overflowHost_->setOnDismiss([this](const QString&) {
        const auto chosen = std::exchange(allDayOpen_, std::nullopt);
        if (!chosen)
            return;
        if (const auto* entry = std::get_if<CalendarEntry>(&*chosen); entry && actions_.open)
            actions_.open(*entry);
        else if (const auto* event = std::get_if<Components::Schemas::ExternalEvent>(&*chosen);
                 event && actions_.openExternal)
            actions_.openExternal(*event);
    });
    bookingHost_ = new SheetHost(this);
    bookingHost_->setWriteBack([this] { pickedBookings_.reset(); });
}

// The functions read `pixelWorld_` each time they are called. That is why the hours area, given
// its look once in build(), still picks up a later switch. The colour of an entry's mark goes
// before the island or theme colour.
WeekGridEntryChip::Look CalendarWeekGrid::entryLook()
{
    return {
        [this](const CalendarEntry& entry) { return CalendarEntryMark::of(entry, model_.space(entry.spaceId)); },
        [this](const CalendarEntry& entry) {
            if (const auto mark = CalendarEntryMark::of(entry, model_.space(entry.spaceId)))
                return mark->color;
            // The island's colour belongs to the pixel world's look.
            return pixelWorld_ ? IslandsKit::islandTint(model_.space(entry.spaceId)) : Theme::primary().current();
        },
    };
}

void CalendarWeekGrid::setDays(const QList<QDateTime>& days)
{
    // The same days again leave everything alone, above all the place the user has scrolled to.
    if (days_ == days)
        return;
    days_ = days;
    // The geometry comes first because relayout() takes its widths from it, and the columns are
    // filled after that. The scroll is asked for last, when the height of the hours has been set.
    area_->setGeometryData(WeekGridGeometry(model_.calendar(), days_, defaultHourHeight, gutterWidth()));
    relayout();
    refreshArea();
    loadBookings();
    scrollToAnchor();
}

void CalendarWeekGrid::jumpToToday()
{
    // Only the selection and the scroll position are handled here. The days themselves stay, so
    // the hours go to the present only if today is among them.
    clearSelection();
    scrollToAnchor();
}

void CalendarWeekGrid::scrollToAnchor()
{
    // Opens near the current hour on a page with today, else at 08:00. The
    // anchor is a unit point: the content's point at that fraction stands at
    // the same fraction of the view, so 08:00 opens a third of the way down.
    double anchor = 1.0 / 3;
    for (const QDateTime& day : days_) {
        if (model_.calendar().isSameDay(day, model_.now())) {
            // At 14:20 this gives 13 / 24, about 0.54, which keeps an hour of the past in reach.
            // In the first hour of the day the maximum holds it at 0.
            anchor = std::max(model_.calendar().time(model_.now()).hour() - 1, 0) / 24.0;
            break;
        }
    }
    pendingAnchor_ = anchor;
    // Put off to the next turn of the event loop, so that the layout has settled and the heights
    // used for the scroll are the final ones.
    QTimer::singleShot(0, this, &CalendarWeekGrid::applyPendingScroll);
}

void CalendarWeekGrid::applyPendingScroll()
{
    // While the hours are not visible the wish is kept, and eventFilter() tries again when they
    // are shown.
    if ((!pendingAnchor_ && !pendingDraftY_) || !hours_->viewport()->isVisible())
        return;
    QScrollBar* bar = hours_->verticalScrollBar();
    // A draft's position goes before the general anchor, and both are cleared afterwards so that
    // the anchor cannot pull the hours away from the draft later.
    if (pendingDraftY_) {
        bar->setValue(*pendingDraftY_);
    } else {
        // With 1440 points of hours in a view of 600, 840 can be scrolled. An anchor of a third
        // scrolls by 280, and the point at 480 then stands 200 down, a third of the view.
        const int overflow = std::max(0, area_->height() - hours_->viewport()->height());
        bar->setValue(int(*pendingAnchor_ * overflow));
    }
    pendingAnchor_.reset();
    pendingDraftY_.reset();
}

void CalendarWeekGrid::setDraft(CalendarQuickAddRequest* draft)
{
    if (draft_ == draft)
        return;
    // The former draft must no longer reach this grid; without this its later changes would still
    // redraw the hours.
    if (draft_)
        disconnect(draft_, nullptr, this, nullptr);
    draft_ = draft;
    if (draft_) {
        // Dragging a draft writes into the request, and the hours are redrawn through this signal,
        // not by the drag handlers.
        connect(draft_, &CalendarQuickAddRequest::intervalChanged, this, &CalendarWeekGrid::refreshArea);
        connect(draft_, &CalendarQuickAddRequest::titleChanged, this,
                [this] { area_->setDraftTitle(draft_ ? draft_->title() : QString()); });
        connect(draft_, &QObject::destroyed, this, [this] { draftChanged(); });
    }
    draftChanged();
}

void CalendarWeekGrid::setBusy(const std::optional<CalendarBusyLayer>& busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    area_->setBusy(busy);
}

void CalendarWeekGrid::setOnVovuvado(std::function<void()> action)
{
    area_->setOnVovuvado(std::move(action));
}

void CalendarWeekGrid::setPixelWorld(bool on)
{
    if (pixelWorld_ == on)
        return;
    pixelWorld_ = on;
    area_->setPixelWorld(on);
    // The header is given a fresh look and rebuilt, as its chips depend on the switch; the area
    // only needs to know the new value.
    header_->setLook(entryLook(), on);
    header_->rebuild(days_, area_->geometry().gutter(), area_->columnWidth(), draft_ != nullptr);
}

void CalendarWeekGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void CalendarWeekGrid::buildHoursBar()
{
    // A bar of the grid itself, because the inner area's own bar would sit at the right end of the
    // column and scroll out of sight when the days are wider than the view.
    hoursBar_ = new QScrollBar(Qt::Vertical, this);
    hoursBar_->setObjectName(QStringLiteral("calendar.hoursBar"));
    QScrollBar* inner = hours_->verticalScrollBar();
    connect(inner, &QScrollBar::rangeChanged, this, [this](int min, int max) {
        hoursBar_->setRange(min, max);
        placeHoursBar();
    });
    // The two bars drive each other. This comes to rest because a bar emits its signal only when
    // the value really changes.
    connect(inner, &QScrollBar::valueChanged, hoursBar_, &QScrollBar::setValue);
    connect(hoursBar_, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    hours_->installEventFilter(this);
    hours_->viewport()->installEventFilter(this);
}

void CalendarWeekGrid::placeHoursBar()
{
    QScrollBar* inner = hours_->verticalScrollBar();
    hoursBar_->setPageStep(inner->pageStep());
    hoursBar_->setSingleStep(inner->singleStep());
    const int barWidth = hoursBar_->sizeHint().width();
    const QRect viewport(days_scroll_->mapTo(this, QPoint(0, 0)), days_scroll_->viewport()->size());
    const int top = hours_->mapTo(this, QPoint(0, 0)).y();
    // QRect::bottom() is the last row inside the rectangle, hence the added 1. The bar ends where
    // the hours or the visible part end, whichever is higher up.
    const int bottom = std::min(top + hours_->height(), viewport.bottom() + 1);
    hoursBar_->setGeometry(viewport.right() + 1 - barWidth, top, barWidth, std::max(bottom - top, 0));
    // As needed: only while the hours do not all fit.
    hoursBar_->setVisible(inner->maximum() > inner->minimum());
    hoursBar_->raise();
}

bool CalendarWeekGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == days_scroll_->viewport() && event->type() == QEvent::Resize)
        relayout();
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    // The days' viewport is already watched before the bar has been made, so the bar is tested
    // first.
    if (hoursBar_ && moved && (watched == hours_ || watched == hours_->viewport()))
        placeHoursBar();
    // Days or a draft given while the grid was off screen scroll the hours
    // once they are shown and laid out.
    if ((pendingAnchor_ || pendingDraftY_) && hours_ && watched == hours_->viewport()
        && event->type() == QEvent::Show)
        QTimer::singleShot(0, this, &CalendarWeekGrid::applyPendingScroll);
    return QWidget::eventFilter(watched, event);
}

void CalendarWeekGrid::relayout()
{
    const WeekGridGeometry& g = area_->geometry();
    const double available = days_scroll_->viewport()->width();
    const double content = g.contentWidth(available);
    // The column may be wider than the view and then scrolls sideways, but it is exactly as high,
    // which leaves all vertical scrolling to the hours. The hours area takes the full height of a
    // day, rounded up so that its last line is not cut off.
    column_->setFixedSize(int(content), days_scroll_->viewport()->height());
    area_->setFixedSize(int(content), int(std::ceil(g.dayHeight())));
    header_->rebuild(days_, g.gutter(), g.columnWidth(available), draft_ != nullptr);
}

void CalendarWeekGrid::modelChanged()
{
    refreshArea();
    refreshBanner();
    header_->rebuild(days_, area_->geometry().gutter(), area_->columnWidth(), draft_ != nullptr);
    // The selection ends when the adjustment it belonged to is gone, for instance after a save. It
    // stays if the adjustment merely turned into another, or while a card is being moved or
    // resized.
    const auto id = model_.adjustment() ? std::optional<QUuid>(model_.adjustment()->id) : std::nullopt;
    if (id != shownAdjustment_) {
        // Noted before clearSelection(), which writes to the model: should that bring another
        // change here, the ids already agree and nothing is cleared again.
        shownAdjustment_ = id;
        if (!id && !dragging_ && !activeEdge_)
            clearSelection();
    }
    loadBookings();
}

// Gathers all that the hours show into one input, afresh each time, so callers only have to change
// the state and then call this.
void CalendarWeekGrid::refreshArea()
{
    WeekGridLayout::Input input;
    const Calendar system = Calendar::current();
    for (const QDateTime& day : days_) {
        WeekGridLayout::Day column{day, {}, {}};
        // The hours take entries that have a start or a clock time on their due date. One that is
        // merely due on a day has no place on the scale and is left out.
        for (const CalendarEntry& entry : model_.entries(day))
            if (entry.startAt || ItemTime::hasClock(entry.dueAt, system))
                column.locals << WeekGridLayout::Local{entry, model_.interval(entry)};
        // All-day events are left out for the same reason.
        for (const auto& event : model_.externalEvents(day))
            if (!event.allDay)
                column.outside << event;
        input.days << column;
    }
    input.canOpenDay = bool(actions_.openDay);
    // A draft without a start cannot be placed in a column and is not passed on.
    if (draft_ && draft_->interval() && draft_->interval()->start())
        input.draft = draft_->interval();
    input.selected = selected_;
    area_->setSaving(model_.adjustmentSaving());
    // The resize handles are hidden while a card is being moved.
    area_->setHandlesShown(!dragging_);
    area_->setInput(input);
}

void CalendarWeekGrid::refreshBanner()
{
    banner_->setVisible(model_.adjustmentFailed());
    // During a save the button can be seen but not pressed, so a second save cannot start from
    // here.
    retry_->setEnabled(!model_.adjustmentSaving());
}

// ---- Selection and saving ----

void CalendarWeekGrid::clearSelection()
{
    selected_.reset();
    selectedItem_.reset();
    selectedOccurrence_.reset();
    baseline_.reset();
    baselineColumn_.reset();
    dragging_.reset();
    activeEdge_.reset();
    // An adjustment that is being saved is left in the model, since the save still works with it;
    // only the grid's own selection goes. Otherwise the change that was not saved is dropped, and
    // the entry shows its stored time again.
    if (!model_.adjustmentSaving()) {
        model_.setAdjustment(std::nullopt);
        model_.setAdjustmentFailed(false);
    }
    refreshArea();
}

void CalendarWeekGrid::retryAdjustment()
{
    // Also the ordinary way to save: a finished move or resize ends here, not just the banner's
    // button. Without an adjustment, or with a save under way, nothing happens.
    if (!model_.adjustment() || model_.adjustmentSaving())
        return;
    // For a recurring entry the adjustment is shown first instead of being saved at once; a single
    // entry is saved directly.
    if (model_.adjustment()->entry.recurring)
        model_.setShowsAdjustment(true);
    else
        model_.startSaveAdjustment();
}

bool CalendarWeekGrid::isSelected(const CalendarEntry& entry) const
{
    // The occurrences of a recurring entry share one item id, so for those the occurrence has to
    // match too. It falls back to the due date, the same rule by which onMoveStep() stores it.
    if (!selectedItem_ || *selectedItem_ != entry.itemId)
        return false;
    if (!entry.recurring)
        return true;
    return selectedOccurrence_ && *selectedOccurrence_ == entry.occurrenceAt.value_or(entry.dueAt);
}

bool CalendarWeekGrid::guarded() const
{
    // True for a short while after the last step of a move or resize. The click or swipe that the
    // same release may bring is then not taken for a new gesture.
    return uptime() - lastManipulation_ <= manipulationGuardSeconds;
}

// ---- Gestures ----

void CalendarWeekGrid::onTapped(QPointF position, double columnWidth)
{
    // A tap does one thing at a time. It is ignored while a draft is open, it only clears a
    // selection if there is one, and it adds an entry only when neither is the case and the point
    // stands for a time.
    if (draft_)
        return;
    if (selected_) {
        clearSelection();
        return;
    }
    if (const auto time = area_->geometry().tapTime(position.x(), position.y(), columnWidth); time && actions_.add)
        actions_.add(*time);
}

void CalendarWeekGrid::onCardClicked(const Card& card)
{
    // What a click does depends on the kind of card. Entries go through openCard() with its
    // guards, outside events open only without a draft, a crowd card opens its whole day, and the
    // draft's own card does nothing.
    switch (card.kind) {
    case Card::Kind::local:
        openCard(*card.entry);
        break;
    case Card::Kind::external:
        if (!draft_ && actions_.openExternal)
            actions_.openExternal(*card.event);
        break;
    case Card::Kind::crowd:
        if (actions_.openDay)
            actions_.openDay(card.day);
        break;
    case Card::Kind::draft:
        break;
    }
}

void CalendarWeekGrid::openCard(const CalendarEntry& entry)
{
    // Header chips and cards both come through here. A click during a gesture or right after one
    // is dropped, or letting go of a moved card would open it.
    if (draft_ || dragging_ || activeEdge_ || guarded())
        return;
    clearSelection();
    if (actions_.open)
        actions_.open(entry);
}

void CalendarWeekGrid::onMoveStep(const CalendarEntry& entry, int column, double columnWidth, QPointF travel)
{
    if (!CalendarModel::isAdjustable(entry) || model_.adjustmentSaving() || activeEdge_)
        return;
    // The first step starts the move: it selects the card and keeps the interval and column from
    // before. `dragging_` marks the move as running, so later steps skip this.
    if (!dragging_) {
        lastManipulation_ = uptime();
        selected_ = entry.key;
        selectedItem_ = entry.itemId;
        selectedOccurrence_ = entry.occurrenceAt.value_or(entry.dueAt);
        dragging_ = entry.key;
        baseline_ = model_.interval(entry);
        baselineColumn_ = column;
        Haptics::tap();
    }
    if (!baseline_ || !baselineColumn_)
        return;
    lastManipulation_ = uptime();
    // Computed from the baseline and the whole travel, not from the interval of the step before,
    // so the rounding of single steps cannot add up and dragging back returns to the start.
    model_.adjust(entry, area_->geometry().moved(*baseline_, *baselineColumn_, travel.x(), travel.y(), columnWidth));
    refreshArea();
}

void CalendarWeekGrid::onMoveFinished(const CalendarEntry& entry)
{
    // An end for another card, or for a move that clearSelection() has already broken off, must
    // not save anything.
    if (dragging_ != entry.key)
        return;
    lastManipulation_ = uptime();
    Haptics::tap();
    // Cleared before the refresh so that the handles come back; `selected_` stays, and the card
    // remains selected while it is saved.
    dragging_.reset();
    baseline_.reset();
    baselineColumn_.reset();
    refreshArea();
    retryAdjustment();
}

void CalendarWeekGrid::onMovingChanged(bool moving)
{
    // A card being moved holds the hours still.
    hours_->verticalScrollBar()->setEnabled(!moving);
    hoursBar_->setEnabled(!moving);
    if (moving)
        return;
    // A move that ended without its end step leaves no selection behind.
    QTimer::singleShot(0, this, [this] {
        if (!area_->movingCard() && dragging_)
            clearSelection();
    });
}

void CalendarWeekGrid::onResizeStep(const CalendarEntry& entry, CalendarInterval::Edge edge, double dy)
{
    if (!CalendarModel::isAdjustable(entry) || model_.adjustmentSaving())
        return;
    // The first step fixes the interval from before the resize, and each later one applies its
    // distance to that. While `activeEdge_` is set, move steps are refused.
    if (!activeEdge_) {
        activeEdge_ = edge;
        baseline_ = model_.interval(entry);
        Haptics::tap();
    }
    if (!baseline_)
        return;
    lastManipulation_ = uptime();
    model_.adjust(entry, area_->geometry().resized(*baseline_, edge, dy));
    refreshArea();
}

void CalendarWeekGrid::onResizeFinished()
{
    // Read before the reset. A handle that was pressed and let go without a step has changed
    // nothing and saves nothing.
    const bool wasResizing = activeEdge_.has_value();
    if (wasResizing)
        Haptics::tap();
    activeEdge_.reset();
    baseline_.reset();
    if (wasResizing)
        retryAdjustment();
}

void CalendarWeekGrid::onDraftBody(int column, double columnWidth, QPointF travel)
{
    // While an edge of the draft is held, steps of its body are ignored, or both would write to
    // the same interval.
    if (!draft_ || draftEdge_ || !draft_->interval())
        return;
    // The baseline and the column are stored together, so from here on both are there for the
    // computation below.
    if (!draftBaseline_) {
        draftBaseline_ = draft_->interval();
        draftColumn_ = column;
        Haptics::tap();
    }
    // Only the request is changed; its `intervalChanged` signal brings the new place back into the
    // hours.
    draft_->setInterval(area_->geometry().moved(*draftBaseline_, *draftColumn_, travel.x(), travel.y(), columnWidth));
}

void CalendarWeekGrid::onDraftHandle(CalendarInterval::Edge edge, double dy)
{
    if (!draft_ || !draft_->interval())
        return;
    // The baseline is taken anew even if a drag of the body had already set one, so the edge
    // starts from where the draft stands now.
    if (!draftEdge_) {
        draftEdge_ = edge;
        draftBaseline_ = draft_->interval();
        Haptics::tap();
    }
    if (draftBaseline_)
        draft_->setInterval(area_->geometry().resized(*draftBaseline_, edge, dy));
}

// A nudge moves one edge by whole quarter hours; a draft without a time
// stays without one.
void CalendarWeekGrid::onDraftNudged(CalendarInterval::Edge edge, int steps)
{
    if (!draft_ || !draft_->interval())
        return;
    draft_->setInterval(draft_->interval()->adjusted(edge, double(steps) * WeekGridDraftHandle::stepSeconds));
}

void CalendarWeekGrid::onDraftFinished()
{
    // Forgotten so that the next drag starts from the interval the draft has by then, not from
    // this one's.
    draftBaseline_.reset();
    draftColumn_.reset();
    draftEdge_.reset();
    Haptics::tap();
}

void CalendarWeekGrid::onSwiped(double dx, double dy)
{
    // A sideways drag must not turn the page while a draft, a gesture or an unsaved adjustment is
    // there, nor just after a gesture. Whether the days fit the view is passed on as well, since
    // otherwise the same drag belongs to scrolling.
    const bool blocked = draft_ || dragging_ || activeEdge_ || model_.adjustment() || guarded();
    const bool fits = area_->geometry().fits(days_scroll_->viewport()->width());
    if (const int page = WeekGridGeometry::swipePage(fits, blocked, dx, dy); page != 0) {
        // Cleared first, so that no selection from the old days is carried over to the new page.
        clearSelection();
        if (actions_.page)
            actions_.page(page);
    }
}

void CalendarWeekGrid::draftChanged()
{
    // No draft counts as the null id. Drafts are told apart by id, so being called again for the
    // same one neither clears the selection nor scrolls.
    const QUuid id = draft_ ? draft_->id() : QUuid();
    if (id == shownDraft_)
        return;
    shownDraft_ = id;
    // This also refreshes the hours, which is what makes the new draft appear or the old one
    // vanish. What is left of a drag on the former draft is dropped just below, as its baseline
    // would not fit the new one.
    clearSelection();
    draftBaseline_.reset();
    draftColumn_.reset();
    draftEdge_.reset();
    area_->setDraftTitle(draft_ ? draft_->title() : QString());
    header_->rebuild(days_, area_->geometry().gutter(), area_->columnWidth(), draft_ != nullptr);
    // The draft's hour comes to the top, by the row that stands for it.
    if (draft_ && draft_->start()) {
        if (const QWidget* row = area_->hourRow(model_.calendar().time(*draft_->start()).hour())) {
            // Kept as a wish rather than set directly: if the hours are hidden now, it waits until
            // they are shown. An hour without a row leaves the scroll position alone.
            pendingDraftY_ = row->y();
            applyPendingScroll();
        }
    }
}

// ---- All-day overflow ----

void CalendarWeekGrid::presentOverflow()
{
    // The sheet follows `allDayDate_`: callers set or clear the day and call this again. With no
    // day, an empty key and no builder are passed.
    if (!allDayDate_) {
        overflowHost_->present(QString(), {});
        return;
    }
    // Copied for the builder, as the member may have been cleared by the time it runs.
    const QDateTime day = *allDayDate_;
    overflowHost_->present(day.toString(Qt::ISODate), [this, day] {
        auto* overflow = new WeekGridOverflow(model_, day, pixelWorld_);
        connect(overflow, &WeekGridOverflow::chosen, this, [this](const AllDayOpen& choice) {
            // The choice is stored before the day is cleared, so that it is there when the
            // dismissal is handled.
            allDayOpen_ = choice;
            allDayDate_.reset();
            presentOverflow();
        });
        connect(overflow, &WeekGridOverflow::done, this, [this] {
            allDayDate_.reset();
            presentOverflow();
        });
        return overflow;
    });
}

// ---- Bookings ----

QList<CalendarEntry> CalendarWeekGrid::bookedEntries() const
{
    // An entry that appears on several of the shown days is taken once, by its key. Those without
    // a booking count, or with a count of 0, are left out.
    QList<CalendarEntry> out;
    QSet<QString> seen;
    for (const QDateTime& day : days_)
        for (const CalendarEntry& entry : model_.entries(day))
            if (entry.booked && *entry.booked >= 1 && !seen.contains(entry.key)) {
                seen.insert(entry.key);
                out << entry;
            }
    return out;
}

void CalendarWeekGrid::loadBookings()
{
    // Read on every change of the model. The account never changes under a
    // grid: another account brings its own application data and screens,
    // and with them a new grid that loads for it.
    const QList<CalendarEntry> booked = bookedEntries();
    // Stands for all that decides what has to be loaded. If user, connection and booked entries
    // are the same as last time, the many calls from modelChanged() end here without a request;
    // coming back online makes it differ and loads again.
    BookingLoad load{model_.data().userId(), model_.offline(), booked};
    if (bookingLoad_ == load)
        return;
    bookingLoad_ = std::move(load);
    // Emptied at once, so that details from the former days or entries are not shown while the new
    // ones are on their way.
    bookingDetails_.clear();
    area_->setBookings(bookingDetails_);
    if (model_.offline()) {
        // A load still running from before the connection was lost is stopped, so it cannot fill
        // in details after they were emptied.
        tasks_->cancel(QStringLiteral("bookings"));
        return;
    }
    // Grouped so that there is one request per item, reaching to its latest due date: occurrences
    // on Monday, Wednesday and Friday take a single request up to Friday.
    const auto groups = CalendarGridRules::entriesByItem(booked);
    tasks_->start(QStringLiteral("bookings"), [this, groups](TaskGuard guard) -> QCoro::Task<> {
        for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
            QDateTime until = group->first().dueAt;
            for (const CalendarEntry& entry : *group)
                until = std::max(until, entry.dueAt);
            // Named, not a temporary of the awaited expression: GCC 12
            // destroys such temporaries twice.
            const std::function<bool()> cancelled = [guard] { return !guard; };
            auto bookings = co_await model_.bookings(group.key(), until, cancelled);
            // The load may have been cancelled or replaced during the wait. Its result then
            // belongs to an older state and must not be stored.
            if (!guard)
                co_return;
            bookingDetails_.insert(group.key(), bookings);
            // Handed over after each item, so the first details show without waiting for the rest.
            area_->setBookings(bookingDetails_);
        }
    });
}
