/*
 * Shows one habit as a scrolling card and sends its marks, triggers and archiving to the habits
 * model. The body is never patched in place: rebuild() discards it and builds another from the
 * model after a model change, a language change, a new day or a finished mark. What must survive
 * that, such as `day_` and `askTrigger_`, is kept in the sheet. Presses arrive in tap(),
 * pickTrigger() and archive(), which run their requests on `tasks_`. The methods that build
 * sections dereference the habit unchecked, so they may be called only where rebuild() has already
 * found it.
 */
#include "DozudOru/habits/HabitCardSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/habits/HabitMarkButton.h"
#include "DozudOru/habits/HabitMonthGrid.h"
#include "DozudOru/habits/HabitSetupSheet.h"
#include "DozudOru/habits/HabitWeekChart.h"
#include "DozudOru/habits/HabitsModel.h"
#include "DozudOru/habits/SproutView.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/FlowLayout.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "ZazorKit/habits/HabitCardRules.h"
#include "ZazorKit/habits/HabitFigures.h"
#include "ZazorKit/habits/HabitText.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/KeyedTasks.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Habits.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::HabitKind;

namespace habit_card_sheet {

// A block on a rounded fill, or inside a rounded outline.
class Panel : public QWidget {
public:
    // A radius that rounds the ends into half circles, whatever the height.
    static constexpr qreal capsule = -1;

    // Without a fill the panel is an outline in the theme's border colour, as question() uses it;
    // summary() and the trigger chips pass a fill.
    Panel(std::optional<DynamicColor> fill, qreal radius, QWidget* parent)
        : QWidget(parent), fill_(std::move(fill)), radius_(radius)
    {
        if (fill_)
            PaintedFill::declare(this, *fill_);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half pixel on each side keeps the one-pixel outline inside the widget. A 100 × 30
        // panel gives a 99 × 29 box starting at 0.5, so the pen reaches exactly to the edge; with
        // `capsule` the radius is 29 / 2 = 14.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath shape = ContinuousRoundedRect::path(box, radius_ == capsule ? box.height() / 2 : radius_);
        if (fill_)
            painter.fillPath(shape, fill_->current());
        else
            painter.strokePath(shape, QPen(Theme::border().current(), 1));
    }

private:
    std::optional<DynamicColor> fill_;
    qreal radius_;
};

QLabel* heading(const QString& text)
{
    QLabel* label = ThemedText::label(text, TypeScale::Style::subheadline, Theme::text());
    label->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    return label;
}

// Wraps, because the card has no horizontal scroll bar and a long translation has to grow
// downwards.
QLabel* note(const QString& text, const DynamicColor& color, const QString& name)
{
    QLabel* label = ThemedText::label(text, TypeScale::Style::caption, color);
    label->setWordWrap(true);
    label->setObjectName(name);
    return label;
}

}  // namespace habit_card_sheet

// `edit_` starts as null and gets its button in the body. rebuild() uses `header_`, `edit_` and
// `column_`, so the first call has to come after all three are ready.
HabitCardSheet::HabitCardSheet(AppData& data, QString habitId, QWidget* parent)
    : QWidget(parent),
      data_(data),
      habitId_(std::move(habitId)),
      day_(data.habits().todayKey()),
      tasks_(new KeyedTasks(this)),
      header_(new SheetHeader(QString(), this)),
      edit_(nullptr),
      editHost_(new SheetHost(this)),
      column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("habitCard"));
    // No close button of its own: the card goes with Escape, the window's
    // close button, or at the end of the archive action.
    edit_ = header_->addDoneButton(QStringLiteral("habitCard.edit"), [this] {
        // The habit is looked up at the press, not when the button is made, so the form starts
        // from the model's present copy. If the habit is not there, nothing opens.
        if (const std::optional<HabitsModel::Habit> habit = data_.habits().habit(habitId_))
            editHost_->present(QStringLiteral("edit"), [this, habit]() -> QWidget* {
                return new HabitSetupSheet(data_, habit);
            });
    });
    // Edit opens the form only when pressed: the card confirms nothing, so
    // Return has no button to press here.
    edit_->setDefault(false);
    edit_->setAutoDefault(false);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(header_);
    // The signal is not filtered by habit: whatever change the model announces rebuilds the card.
    connect(&data_.habits(), &HabitsModel::changed, this, &HabitCardSheet::rebuild);
    rebuild();
}

// Labels receive their translated text when they are built, so a new language needs a new body;
// rebuild() also sets the edit button's text again.
void HabitCardSheet::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        rebuild();
}

// Changes only which day the card shows and marks; nothing is sent. Choosing the day already shown
// skips the rebuild.
void HabitCardSheet::setDay(const QString& day)
{
    if (day_ == day)
        return;
    // The question stays: it shows again on a day with a mark, and only a
    // mark or a trigger settles it.
    day_ = day;
    rebuild();
}

// Replaces everything below the header. While the model has no habit under `habitId_`, the body is
// a spinner and editing is disabled; the next `changed` signal looks again, so the card fills in
// by itself once the habit arrives.
void HabitCardSheet::rebuild()
{
    const HabitsModel& model = data_.habits();
    const std::optional<HabitsModel::Habit> habit = model.habit(habitId_);
    header_->titleLabel()->setText(habit ? habit->title : QString());
    edit_->setText(L10n::Habits::Card::edit());
    edit_->setEnabled(habit.has_value());
    // The old body may hold the button whose click led here: it goes later.
    if (body_)
        body_->deleteLater();
    if (!habit) {
        body_ = ProgressSpinner::centred(this, 28);
        body_->setObjectName(QStringLiteral("habitCard.loading"));
        body_->setMinimumSize(360, 240);
        column_->addWidget(body_, 1);
        return;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent, because setWidget() below hands it to the scroll area, which then
    // owns it. QScrollArea expects the widget's layout to be in place before that call, so the
    // sections are added first.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("habitCard.content"));
    auto* layout = new QVBoxLayout(content);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(pad);

    const QString today = model.todayKey();
    const HabitMath::Habit math = HabitsModel::mathHabit(*habit);
    // Empty when the chosen day has no mark. An empty value equals no Value, so neither the slip
    // note nor the question appears on such a day.
    const std::optional<Value> value = model.markValue(habitId_, day_);
    layout->addWidget(summary(content));

    auto* days = new QHBoxLayout;
    days->setSpacing(6);
    auto* todayChip = new IslandChip(L10n::Habits::Mark::today(), day_ == today, [this, today] { setDay(today); }, content);
    todayChip->setObjectName(QStringLiteral("habitCard.today"));
    // Lit for a day other than today. A card opened on the 18th keeps `day_` at the 18th past
    // midnight; once todayKey() gives the 19th, a rebuild lights this chip, and pressing it asks
    // for the 19th less one day, again the 18th.
    auto* yesterdayChip = new IslandChip(L10n::Habits::Mark::yesterday(), day_ != today,
                                         [this, today] { setDay(HabitMath::addDays(today, -1)); }, content);
    yesterdayChip->setObjectName(QStringLiteral("habitCard.yesterday"));
    days->addWidget(todayChip);
    days->addWidget(yesterdayChip);
    days->addStretch(1);
    layout->addLayout(days);
    layout->addWidget(marks(content));
    if (model.hasFailedMark(habitId_))
        layout->addWidget(habit_card_sheet::note(L10n::Common::error(), Theme::danger(), "habitCard.error"));
    if (value == Value::slip)
        layout->addWidget(habit_card_sheet::note(L10n::Habits::Line::slipToday(), Theme::textMuted(), "habitCard.slip"));
    if (value && askTrigger_)
        layout->addWidget(question(content));

    layout->addWidget(habit_card_sheet::heading(L10n::Habits::Card::weeks()));
    auto* chart = new HabitWeekChart(content);
    chart->setObjectName(QStringLiteral("habitCard.weeks"));
    chart->setWeeks(math.kind, HabitCardRules::weekBars(math, model.marks(habitId_), today));
    layout->addWidget(chart);
    layout->addWidget(habit_card_sheet::heading(L10n::Habits::Card::month()));
    auto* month = new HabitMonthGrid(content);
    month->setObjectName(QStringLiteral("habitCard.month"));
    const QList<HabitMath::Mark> marks = model.marks(habitId_);
    // The marks are captured by value, so the lookup does not depend on a local list that ends
    // with this method. The first mark with the asked date wins, and a day without one gives an
    // empty value.
    month->setMonth(math.kind, today, [marks](const QString& day) -> std::optional<HabitMath::Value> {
        for (const HabitMath::Mark& mark : marks)
            if (mark.date == day)
                return mark.value;
        return std::nullopt;
    });
    layout->addWidget(month);
    if (habit->kind != HabitKind::build)
        layout->addWidget(triggers(content));

    // `archivedAt` picks the label here and the direction of the change in archive(), so the two
    // must go on reading the same field.
    auto* archive = new QPushButton(habit->archivedAt ? L10n::Habits::Card::restore() : L10n::Habits::Card::archive(),
                                    content);
    archive->setObjectName(QStringLiteral("habitCard.archive"));
    ZazorButtonRoles::set(archive, ZazorButtonRole::secondary);
    connect(archive, &QPushButton::clicked, this, &HabitCardSheet::archive);
    layout->addWidget(archive);
    layout->addStretch(1);
    scroll->setWidget(content);
    scroll->setMinimumSize(420, 520);
    body_ = scroll;
    column_->addWidget(body_, 1);
}

QWidget* HabitCardSheet::summary(QWidget* parent)
{
    const HabitsModel& model = data_.habits();
    const HabitsModel::Habit habit = *model.habit(habitId_);
    // The picture, the stage's name and the best figure all come from this one Line, so they
    // cannot disagree; the text between them comes from lineText() for the same copy of the habit.
    const HabitsModel::Line line = model.line(habit);
    auto* panel = new habit_card_sheet::Panel(Theme::surface2().withOpacity(0.6), 18, parent);
    panel->setObjectName(QStringLiteral("habitCard.summary"));
    auto* row = new QHBoxLayout(panel);
    const int pad = int(Theme::Space::l);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(pad);
    row->addWidget(new SproutView(line.stage, 64, panel));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* stage = ThemedText::label(HabitText::stage(line.stage), TypeScale::Style::title3, Theme::text());
    stage->setFont(TypeScale::font(TypeScale::Style::title3, QFont::Bold));
    stage->setObjectName(QStringLiteral("habitCard.stage"));
    QLabel* figures = ThemedText::label(model.lineText(habit), TypeScale::Style::subheadline, Theme::text());
    figures->setObjectName(QStringLiteral("habitCard.line"));
    figures->setWordWrap(true);
    QLabel* best = ThemedText::label(L10n::Habits::Line::best(QString::number(line.best)), TypeScale::Style::caption,
                                     Theme::textMuted());
    texts->addWidget(stage);
    texts->addWidget(figures);
    texts->addWidget(best);
    row->addLayout(texts, 1);
    return panel;
}

// The habit's kind decides which buttons there are, through cardValues(). On a day without a mark
// `current` is empty and every button stays unpicked.
QWidget* HabitCardSheet::marks(QWidget* parent)
{
    const HabitsModel& model = data_.habits();
    const HabitsModel::Habit habit = *model.habit(habitId_);
    const std::optional<Value> current = model.markValue(habitId_, day_);
    auto* group = new QWidget(parent);
    group->setObjectName(QStringLiteral("habitCard.marks"));
    auto* flow = new FlowLayout(6, group);
    for (Value value : HabitCardRules::cardValues(habit.kind)) {
        auto* button = new HabitMarkButton(value, [this, value] { tap(value); }, group);
        button->setPicked(current == value);
        flow->addWidget(button);
    }
    // Disabled as a group while a mark for this habit and day is on its way, so a second tap
    // cannot overtake the first. The check includes `day_`, so a request for today does not lock
    // yesterday's buttons.
    group->setEnabled(!model.isInFlight(habitId_, day_));
    return group;
}

// Offers the triggers listed on the habit itself, whereas triggers() counts the ones found in the
// marks.
QWidget* HabitCardSheet::question(QWidget* parent)
{
    const HabitsModel::Habit habit = *data_.habits().habit(habitId_);
    auto* panel = new habit_card_sheet::Panel(std::nullopt, 16, parent);
    panel->setObjectName(QStringLiteral("habitCard.question"));
    auto* layout = new QVBoxLayout(panel);
    const int pad = int(Theme::Space::m);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(6);
    layout->addWidget(habit_card_sheet::heading(L10n::Habits::Card::whyTrigger()));
    auto* chips = new QWidget(panel);
    auto* flow = new FlowLayout(6, chips);
    for (int i = 0; i < habit.triggers.size(); ++i) {
        // Copied for the chip's callback, since `habit` is a local copy that ends with this
        // method. The chips are named by position, so the first is "habitCard.trigger.0" whatever
        // its text.
        const QString trigger = habit.triggers[i];
        auto* chip = new IslandChip(trigger, false, [this, trigger] { pickTrigger(trigger); }, chips);
        chip->setObjectName(QStringLiteral("habitCard.trigger.%1").arg(i));
        flow->addWidget(chip);
    }
    layout->addWidget(chips);
    return panel;
}

// Needs a loaded page, as page() is dereferenced without a check. The count takes in the page's
// marks and narrows them by `habitId_`; it does not depend on the chosen day.
QWidget* HabitCardSheet::triggers(QWidget* parent)
{
    const HabitsModel& model = data_.habits();
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("habitCard.triggers"));
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(habit_card_sheet::heading(L10n::Habits::Card::triggers()));
    const QList<HabitCardRules::TriggerCount> counts =
        HabitCardRules::triggerCounts(model.page()->marks, habitId_);
    if (counts.isEmpty()) {
        layout->addWidget(habit_card_sheet::note(L10n::Habits::Card::noTriggers(), Theme::textMuted(), "habitCard.noTriggers"));
    } else {
        auto* chips = new QWidget(block);
        auto* flow = new FlowLayout(6, chips);
        for (const HabitCardRules::TriggerCount& count : counts) {
            auto* chip = new habit_card_sheet::Panel(Theme::surface2(), habit_card_sheet::Panel::capsule, chips);
            auto* inside = new QHBoxLayout(chip);
            inside->setContentsMargins(10, 4, 10, 4);
            QLabel* text = ThemedText::label(count.trigger + HabitFigures::separator + QString::number(count.count),
                                             TypeScale::Style::caption, Theme::text());
            text->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
            inside->addWidget(text);
            flow->addWidget(chip);
        }
        layout->addWidget(chips);
    }
    layout->addWidget(habit_card_sheet::note(L10n::Habits::Card::specialist(), Theme::textMuted(), "habitCard.specialist"));
    return block;
}

// Works out what a press means before anything is sent. tapValue() compares the pressed value with
// the day's present one, and its optional result goes to mark() as it is, empty or not.
// asksTrigger() is also told whether the habit has triggers, since the question would otherwise
// have no chips to offer.
void HabitCardSheet::tap(Value value)
{
    HabitsModel& model = data_.habits();
    const std::optional<HabitsModel::Habit> habit = model.habit(habitId_);
    if (!habit)
        return;
    const std::optional<Value> current = model.markValue(habitId_, day_);
    const std::optional<Value> sent = HabitCardRules::tapValue(value, current);
    const bool asks = HabitCardRules::asksTrigger(value, current, !habit->triggers.isEmpty());
    // Taken now because setDay() may change `day_` while the request runs; the mark belongs to the
    // day that was shown at the press.
    const QString day = day_;
    HabitsModel* habits = &model;
    tasks_->start(QStringLiteral("mark"), [this, habits, marked = *habit, day, sent, asks](TaskGuard guard) -> QCoro::Task<> {
        co_await habits->mark(marked, day, sent);
        // From here on the card's own members are used, so the task stops if its guard no longer
        // holds. The call above needs only the model.
        if (!guard)
            co_return;
        // Assigned whether true or false, so a later mark that asks nothing also closes an open
        // question. The flag is not part of the model, hence the explicit rebuild() to show it.
        askTrigger_ = asks;
        rebuild();
    });
}

// Sends the day's mark a second time with the same value, now with the trigger attached.
void HabitCardSheet::pickTrigger(const QString& trigger)
{
    HabitsModel& model = data_.habits();
    const std::optional<HabitsModel::Habit> habit = model.habit(habitId_);
    const std::optional<Value> value = model.markValue(habitId_, day_);
    // The question closes at once, without waiting for a reply and even when there turns out to be
    // nothing to send. `trigger` refers to the string held by the pressed chip's callback; it
    // outlives rebuild() because the old body is removed with deleteLater(), and the task below
    // then takes its own copy.
    askTrigger_ = false;
    rebuild();
    if (!habit || !value)
        return;
    HabitsModel* habits = &model;
    // The task captures the model and copies of its arguments but not the card, so it has no need
    // of its guard.
    tasks_->start(QStringLiteral("trigger"),
                  [habits, marked = *habit, day = day_, value, trigger](TaskGuard) -> QCoro::Task<> {
                      co_await habits->mark(marked, day, value, trigger);
                  });
}

void HabitCardSheet::archive()
{
    HabitsModel& model = data_.habits();
    const std::optional<HabitsModel::Habit> habit = model.habit(habitId_);
    if (!habit)
        return;
    Components::Schemas::UpdateHabitBody body;
    // Flips the present state: a habit without `archivedAt` sends true and is archived, one with
    // it sends false and is restored.
    body.archived = !habit->archivedAt.has_value();
    HabitsModel* habits = &model;
    // The card may close meanwhile: the change still lands in the model.
    // A refusal is not told; the habit keeps its state there. Each press
    // runs under a key of its own, so a second one drops none before it.
    const QString key = QStringLiteral("archive.") + QString::number(++archives_);
    // The habit is captured by value, so the request does not depend on the model keeping the same
    // entry meanwhile.
    tasks_->start(key, [this, habits, habit = *habit, body](TaskGuard guard) -> QCoro::Task<> {
        try {
            co_await habits->update(habit, body);
        } catch (const std::exception&) {
        }
        if (!guard)
            co_return;
        // Reached after a refusal too, since the exception is swallowed above: the card closes
        // either way, unless the guard has already stopped the task.
        SheetHost::dismissOrHide(this);
    });
}
