/*
 * Shows one habit as a header button above its mark buttons and keeps only the habit's id, not the
 * habit. refresh() pulls everything from the model; it runs at the end of the constructor, on each
 * changed() signal and on a language change. A tap goes the other way: tap() works out the value
 * and starts the model's mark() in a task, and the buttons are picked anew only by the next
 * refresh(). The model is held by reference and has to outlive the row.
 */
#include "DozudOru/habits/HabitRowView.h"

#include "DozudOru/habits/HabitIconTile.h"
#include "DozudOru/habits/HabitMarkButton.h"
#include "DozudOru/habits/HabitWeekDots.h"
#include "DozudOru/habits/HabitsModel.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/habits/HabitCardRules.h"
#include "ZazorKit/habits/HabitIcons.h"
#include "design-system/Theme.h"
#include "design-system/ui/ElidedLabel.h"
#include "design-system/ui/KeyedTasks.h"
#include "l10n/generated/Common.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace habit_row_view {

constexpr int tileSide = 40;

}  // namespace habit_row_view

HabitRowView::HabitRowView(HabitsModel& model, QString habitId, bool compact, bool showsDivider, QWidget* parent)
    : QWidget(parent),
      model_(model),
      habitId_(std::move(habitId)),
      showsDivider_(showsDivider),
      tasks_(new KeyedTasks(this)),
      header_(new PressButton({}, this)),
      tile_(new HabitIconTile(habit_row_view::tileSide)),
      title_(new ElidedLabel),
      line_(new ElidedLabel),
      marks_(new QWidget(this)),
      marksRow_(new QHBoxLayout(marks_)),
      error_(ThemedText::label({}, TypeScale::Style::caption, Theme::danger()))
{
    setObjectName(QStringLiteral("habitRow.") + habitId_);
    header_->setObjectName(QStringLiteral("habitRow.open"));
    title_->setObjectName(QStringLiteral("habitRow.title"));
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::body, QFont::DemiBold), Theme::text());
    ThemedText::apply(line_, TypeScale::Style::caption, Theme::textMuted());
    line_->setObjectName(QStringLiteral("habitRow.line"));
    error_->setObjectName(QStringLiteral("habitRow.error"));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(title_);
    texts->addWidget(line_);
    // `dots_` stays null in a compact row, so code that uses it has to test it first.
    if (!compact) {
        dots_ = new HabitWeekDots(habitId_, model_);
        texts->addWidget(dots_, 0, Qt::AlignLeft);
    }
    // The tile and the two labels were created without a parent; they get one when these layouts
    // are installed on `label`.
    auto* label = new QWidget;
    auto* headerRow = new QHBoxLayout(label);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(int(Theme::Space::m));
    headerRow->addWidget(tile_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    headerRow->addLayout(texts, 1);
    header_->setLabel(label);
    header_->setAction([this] { Q_EMIT opened(habitId_); });

    marksRow_->setContentsMargins(0, 0, 0, 0);
    marksRow_->setSpacing(6);
    // The stretch goes in before any button, so the buttons that refresh() adds later gather at
    // the trailing end.
    marksRow_->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(Theme::Space::m), 10, int(Theme::Space::m), 10);
    column->setSpacing(int(Theme::Space::s));
    column->addWidget(header_);
    column->addWidget(marks_);
    column->addWidget(error_);

    connect(&model_, &HabitsModel::changed, this, &HabitRowView::refresh);
    refresh();
}

void HabitRowView::refresh()
{
    const std::optional<HabitsModel::Habit> habit = model_.habit(habitId_);
    // A habit the model no longer holds leaves the row as it last looked; nothing here hides or
    // removes it.
    if (!habit)
        return;
    const QString today = model_.todayKey();
    tile_->setSymbol(HabitIcons::symbol(habit->icon));
    tile_->setStage(model_.line(*habit).stage);
    title_->setText(habit->title);
    line_->setText(model_.lineText(*habit));
    header_->setAccessibleName(habit->title + QStringLiteral(", ") + line_->text());

    const QList<HabitMarkButton::Value> values = HabitCardRules::rowValues(habit->kind);
    // Buttons are rebuilt only when the list of values differs, as it may after a change of kind.
    // Otherwise the same widgets stay, and with them the keyboard focus and the haptic rule of
    // setPicked(), which depends on the earlier state.
    bool same = buttons_.size() == values.size();
    for (int i = 0; same && i < values.size(); ++i)
        same = buttons_[i]->value() == values[i];
    if (!same) {
        qDeleteAll(buttons_);
        buttons_.clear();
        for (HabitMarkButton::Value value : values) {
            auto* button = new HabitMarkButton(value, [this, value] { tap(value); }, marks_);
            marksRow_->addWidget(button);
            buttons_.append(button);
        }
    }
    const std::optional<HabitMarkButton::Value> current = model_.markValue(habitId_, today);
    // With no mark for today `current` is empty and equals no button's value, so all of them end
    // up unpicked.
    for (HabitMarkButton* button : buttons_)
        button->setPicked(current == button->value());
    // Disabling the container disables all its buttons, so no second tap can start while today's
    // mark is under way.
    marks_->setEnabled(!model_.isInFlight(habitId_, today));
    error_->setText(L10n::Common::error());
    error_->setVisible(model_.hasFailedMark(habitId_));
    if (dots_)
        dots_->update();
}

void HabitRowView::tap(HabitMarkButton::Value tapped)
{
    const std::optional<HabitsModel::Habit> habit = model_.habit(habitId_);
    if (!habit)
        return;
    const QString today = model_.todayKey();
    const std::optional<HabitMarkButton::Value> value =
        HabitCardRules::tapValue(tapped, model_.markValue(habitId_, today));
    HabitsModel* model = &model_;
    const HabitsModel::Habit marked = *habit;
    // The task captures the model and copies of the habit, day and value, not the row, so its body
    // does not depend on the row still being there. The day is the one at the tap, even if
    // midnight passes before the call ends.
    tasks_->start(QStringLiteral("mark"), [model, marked, today, value](TaskGuard) -> QCoro::Task<> {
        co_await model->mark(marked, today, value);
    });
}

void HabitRowView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void HabitRowView::paintEvent(QPaintEvent*)
{
    if (!showsDivider_)
        return;
    QPainter painter(this);
    // The divider takes the lowest pixel row, which lies inside the column's bottom margin of 10,
    // so no child covers it.
    painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::surface2().current());
}
