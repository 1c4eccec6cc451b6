/*
 * Shows today's habits as a card in one of three states: nothing while there is no page, an
 * invitation when there are no active habits, or a list of rows. Showing the card starts a load,
 * the model signals the change, and rebuild picks the state. The state and ids of the last build
 * are remembered, so a mark, which the rows follow themselves, does not replace the content.
 * Hiding the card cancels its own load task.
 */
#include "DozudOru/habits/TodayHabitsCard.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/habits/HabitRowView.h"
#include "DozudOru/habits/HabitSheets.h"
#include "DozudOru/habits/HabitsModel.h"
#include "DozudOru/habits/SproutView.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/today/TodaySectionParts.h"
#include "design-system/Theme.h"
#include "design-system/ui/KeyedTasks.h"
#include "l10n/generated/Habits.h"

#include <QtCore/QEvent>
#include <QtGui/QShowEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace today_habits_card {

// The order is kept, so comparing two such lists also notices habits that have only changed
// places.
QStringList idsOf(const QList<HabitsModel::Habit>& habits)
{
    QStringList ids;
    for (const HabitsModel::Habit& habit : habits)
        ids.append(habit.id);
    return ids;
}

}  // namespace today_habits_card

TodayHabitsCard::TodayHabitsCard(AppData& data, QWidget* parent)
    : QWidget(parent),
      data_(data),
      sheets_(new HabitSheets(data, this)),
      tasks_(new KeyedTasks(this)),
      column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("today.habits"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // The card reads the habits when it first comes on screen, whatever the
    // model holds (a page read an hour ago marks another day), and again
    // when the circles change; off screen that read waits for its return.
    connect(&data_, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        if (which != AppData::Revision::circles)
            return;
        if (isVisible())
            load();
        else
            circlesChanged_ = true;
    });
    connect(&data_.habits(), &HabitsModel::changed, this, &TodayHabitsCard::rebuild);
    // Covers a model that already has its page, for which no changed signal may follow.
    rebuild();
}

void TodayHabitsCard::load()
{
    // The task captures the model and not the card, so it does not touch the card after the wait.
    // What it brings reaches the card through the changed signal.
    HabitsModel* model = &data_.habits();
    tasks_->start(QStringLiteral("load"), [model](TaskGuard) -> QCoro::Task<> { co_await model->load(); });
}

void TodayHabitsCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // exchange reads a flag and resets it in one step, so a pending change of circles is used up
    // by the load it causes, and a plain return to the screen does not load again.
    if (!std::exchange(shownOnce_, true) || std::exchange(circlesChanged_, false))
        load();
}

// The read lives while the card is on screen; the model keeps what it brings.
void TodayHabitsCard::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    tasks_->cancel(QStringLiteral("load"));
}

void TodayHabitsCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // Clearing the ids is not enough when there are no habits, as the list is empty already.
        // Flipping shownNothing_ makes the comparison in rebuild fail in every state, and rebuild
        // then stores the true value again.
        shownIds_.clear();
        shownNothing_ = !shownNothing_;
        rebuild();
    }
}

void TodayHabitsCard::rebuild()
{
    const HabitsModel& model = data_.habits();
    const bool nothing = !model.enabled() || !model.page();
    const QStringList ids = today_habits_card::idsOf(model.active());
    // Empty means a page that holds no active habits. Without a page the answer is not known yet,
    // so the invitation is held back.
    const bool empty = !nothing && ids.isEmpty();
    // The rows follow the model themselves; only another set of habits builds anew.
    if (content_ && nothing == shownNothing_ && empty == shownEmpty_ && ids == shownIds_)
        return;
    shownNothing_ = nothing;
    shownEmpty_ = empty;
    // Stored before list() is called, because list() builds its rows from shownIds_.
    shownIds_ = ids;
    // Deleting the widget also takes it out of the layout. The pointer is cleared because the
    // nothing state puts no other widget in its place.
    delete content_;
    content_ = nullptr;
    if (!nothing)
        content_ = empty ? invitation() : list();
    if (content_)
        column_->addWidget(content_);
    // Nothing to show takes no room, and the card stays on screen so that
    // its showing reads the habits.
    setMaximumHeight(nothing ? 0 : QWIDGETSIZE_MAX);
}

// Offers the first habit: a seed, a short text and a chip that opens the sheet for a new one.
QWidget* TodayHabitsCard::invitation()
{
    auto* card = new IslandCard(this);
    card->setObjectName(QStringLiteral("today.habits.invite"));
    auto* row = new QWidget(card);
    auto* line = new QHBoxLayout(row);
    const int pad = int(Theme::Space::m);
    line->setContentsMargins(pad, pad, pad, pad);
    line->setSpacing(pad);
    line->addWidget(new SproutView(HabitMath::Stage::seed, 36, row));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* title = ThemedText::label(L10n::Habits::Today::title(), TypeScale::Style::subheadline, Theme::text());
    title->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    QLabel* hint = ThemedText::label(L10n::Habits::Empty::hint(), TypeScale::Style::caption, Theme::textMuted());
    hint->setWordWrap(true);
    texts->addWidget(title);
    texts->addWidget(hint);
    line->addLayout(texts, 1);
    auto* create = new IslandChip(L10n::Habits::new_(), false, [this] { sheets_->create(); }, row);
    create->setObjectName(QStringLiteral("today.habits.new"));
    line->addWidget(create, 0, Qt::AlignVCenter);
    card->addWidget(row);
    return card;
}

// Puts a header with a link to the whole habits screen above a card with one row for each id in
// shownIds_.
QWidget* TodayHabitsCard::list()
{
    auto* block = new QWidget(this);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    auto* header = new QHBoxLayout;
    QLabel* title = ThemedText::label(L10n::Habits::Today::title(), TypeScale::Style::headline, Theme::text());
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(TodaySectionParts::pressLink(QStringLiteral("today.habits.all"), L10n::Habits::all(),
                                                   [this] { data_.router().open(Route::habits()); }, block));
    column->addLayout(header);
    auto* card = new IslandCard(block);
    for (int i = 0; i < shownIds_.size(); ++i) {
        auto* row = new HabitRowView(data_.habits(), shownIds_[i], true, i < shownIds_.size() - 1, card);
        // The rows go with each rebuild, while the sheets belong to the card, so an opened habit
        // does not depend on its row staying.
        connect(row, &HabitRowView::opened, sheets_, &HabitSheets::openCard);
        card->addWidget(row);
    }
    column->addWidget(card);
    return block;
}
