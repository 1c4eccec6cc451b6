/*
 * Lays out one task as a check box, an open area with its texts and a due label, and keeps them in
 * step with the item. The widgets are built once in the constructor; refresh() then writes the
 * current state into them, after setItem(), on AppData's tickingChanged, and on a change of scheme
 * or language. A press on the box does not change it by itself: toggle() calls onToggle_, and the
 * box follows when a refresh() reads the done state from AppData.
 */
#include "DozudOru/islands/IslandTaskRow.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/energy/EnergyEnvironment.h"
#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/goals/GoalStepLabel.h"
#include "DozudOru/islands/ClampedLabel.h"
#include "DozudOru/islands/IslandTaskCheck.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/tasks/ItemSchedule.h"
#include "design-system/Appearance.h"
#include "design-system/Theme.h"
#include "l10n/generated/Islands.h"
#include "platform/clock/Clock.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace island_task_row {

// Above and below the open area's text.
constexpr int textPadding = 11;

// Stores the colour of the moment in the palette, so it has to be set again when the scheme
// changes; refresh() does that for the due label.
void paintLabel(QLabel* label, const DynamicColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color.current());
    label->setPalette(palette);
}

} // namespace island_task_row

IslandTaskRow::IslandTaskRow(AppData& data, Item item, QString whereLine, bool showsDivider,
                             std::function<void()> onToggle, std::function<void()> onOpen, QWidget* parent)
    : QWidget(parent), data_(&data), item_(std::move(item)), whereLine_(std::move(whereLine)),
      showsDivider_(showsDivider), onToggle_(std::move(onToggle)), onOpen_(std::move(onOpen))
{
    auto* layout = new QHBoxLayout(this);
    // The box carries a reach of 8 around its square. Taking that off the margin puts the visible
    // square, not the tap target, at Theme::Space::m from the edge.
    layout->setContentsMargins(int(Theme::Space::m) - IslandTaskCheck::reach, 0, int(Theme::Space::m), 0);
    // The check's reach stands in the spacing on its trailing side.
    layout->setSpacing(int(Theme::Space::m) - IslandTaskCheck::reach);
    check_ = new IslandTaskCheck(this);
    check_->setAction([this] { toggle(); });
    layout->addWidget(check_, 0, Qt::AlignVCenter);
    open_ = new PressButton([this] {
        if (onOpen_)
            onOpen_();
    }, this);
    buildOpenArea(data);
    open_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(open_, 1);

    connect(&data, &AppData::tickingChanged, this, &IslandTaskRow::refresh);
    connect(&Appearance::instance(), &Appearance::schemeChanged, this, &IslandTaskRow::refresh);
    // Writes to the labels made by buildOpenArea(), so it must come after it.
    refresh();
}

IslandTaskRow::~IslandTaskRow() = default;

void IslandTaskRow::setEnergyFlight(EnergyFlight* flight)
{
    energyFlight_ = flight;
}

void IslandTaskRow::buildOpenArea(AppData& data)
{
    auto* row = new QHBoxLayout(open_);
    row->setContentsMargins(0, island_task_row::textPadding, 0, island_task_row::textPadding);
    row->setSpacing(int(Theme::Space::m));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The texts pass every click to the open area; the goal's line, a
    // button of its own among them, opens the goal.
    title_ = new ClampedLabel(2, open_);
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::body, QFont::Medium), Theme::text());
    texts->addWidget(title_);
    if (item_.goalId) {
        auto* goal = new GoalStepLabel(data, *item_.goalId, {}, open_);
        goal->setObjectName(QStringLiteral("item.goal.") + item_.id);
        texts->addWidget(goal, 0, Qt::AlignLeft);
    }
    where_ = new ClampedLabel(1, open_);
    where_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ThemedText::apply(where_, TypeScale::Style::caption, Theme::textMuted());
    texts->addWidget(where_);
    row->addLayout(texts, 1);
    due_ = new QLabel(open_);
    due_->setAttribute(Qt::WA_TransparentForMouseEvents);
    due_->setTextFormat(Qt::PlainText);
    due_->setFont(TypeScale::font(TypeScale::Style::caption, QFont::Bold));
    row->addWidget(due_, 0, Qt::AlignVCenter);
}

void IslandTaskRow::setItem(const Item& item)
{
    item_ = item;
    refresh();
}

void IslandTaskRow::setItem(const Item& item, const QString& whereLine, bool showsDivider)
{
    // Stored before setItem(), whose refresh() reads it. The divider is painted by the row itself,
    // so a change of it needs its own update().
    whereLine_ = whereLine;
    if (std::exchange(showsDivider_, showsDivider) != showsDivider)
        update();
    setItem(item);
}

bool IslandTaskRow::isDone() const
{
    // The answer comes from AppData, not from the item alone, and is false when data_ is null.
    return data_ && data_->showsDone(item_);
}

QString IslandTaskRow::dueText(const Item& item, const QDateTime& now, const Calendar& calendar)
{
    if (!item.dueAt)
        return QString();
    // The schedule's own label wins; the plain due label stands in where there is none.
    if (const std::optional<QString> label = ItemSchedule::label(item, now, calendar))
        return *label;
    return ItemSchedule::dueLabel(*item.dueAt, now, calendar);
}

bool IslandTaskRow::isLate(const Item& item, const QDateTime& now)
{
    // Strictly before now: an item due at this very moment is not late.
    return item.dueAt && *item.dueAt < now;
}

void IslandTaskRow::refresh()
{
    const QString id = item_.id;
    check_->setObjectName(QStringLiteral("item.toggle.") + id);
    open_->setObjectName(QStringLiteral("item.open.") + id);
    due_->setObjectName(QStringLiteral("item.due.") + id);
    check_->setDone(isDone());
    title_->setFullText(item_.title);
    where_->setFullText(whereLine_);
    where_->setVisible(!whereLine_.isEmpty());
    open_->setAccessibleName(item_.title);
    // The row is the container a screen reader enters before the box, named
    // by its task, so that one row's "Done" is told from the next one's.
    // The box is "Done" in both states (its check state tells which); the
    // task it marks is its description as well.
    setAccessibleName(item_.title);
    check_->setAccessibleName(L10n::Islands::Today::done());
    check_->setAccessibleDescription(item_.title);
    if (item_.dueAt && data_) {
        // One reading of the clock serves both the text and the colour, so the two cannot
        // disagree.
        const QDateTime now = data_->clock().now();
        due_->setText(dueText(item_, now, Calendar::current()));
        island_task_row::paintLabel(due_, isLate(item_, now) ? Theme::danger() : Theme::textMuted());
        due_->show();
    } else {
        due_->clear();
        due_->hide();
    }
}

void IslandTaskRow::toggle()
{
    // Read before onToggle_ runs, since that may change the answer.
    const bool wasDone = isDone();
    // A flight set on the row comes before the one found through EnergyEnvironment.
    EnergyFlight* flight = energyFlight_ ? energyFlight_.data() : EnergyEnvironment::find(this).flight;
    // Only a task not yet done sets an origin, the centre of the square in window coordinates. It
    // is set ahead of the callback, so the place is known to whatever onToggle_ starts.
    if (!wasDone && flight && data_)
        flight->setOrigin(check_->squareInWindow().center(), data_->clock().now());
    if (onToggle_)
        onToggle_();
}

void IslandTaskRow::paintEvent(QPaintEvent*)
{
    if (!showsDivider_)
        return;
    QPainter painter(this);
    // The lowest strip of the row: at a height of 56 it covers 55 to 56.
    painter.fillRect(QRectF(0, height() - 1, width(), 1), Theme::surface2().current());
}

void IslandTaskRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The box's accessible name and the due text are stored as finished strings, so they are
        // fetched again in the new language.
        refresh();
    }
}
