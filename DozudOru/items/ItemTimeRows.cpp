/*
 * Builds the time part of an item card once, then keeps it in step with the card's model through a
 * single refresh. Edits go one way: a button calls the model, and the widgets are filled again
 * from the item the model then holds, so they show stored times and not typed ones. The refresh
 * switches between the range and the schedule rows, which are created when an item first has a
 * schedule. The red line hangs on a flag set by refused edits and by the schedule rows, and on the
 * stored order of start and due time.
 */
#include "DozudOru/items/ItemTimeRows.h"

#include "DozudOru/items/ClockButton.h"
#include "DozudOru/items/ScheduleRows.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Item.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace item_time_rows {

QLabel* muted(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    ThemedText::apply(label, TypeScale::Style::body, Theme::textMuted());
    return label;
}

QPushButton* footnoteButton(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    // In a dialog push buttons are auto-default, so Enter pressed elsewhere could trigger one of
    // these; this turns that off.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(TypeScale::font(TypeScale::Style::footnote));
    return button;
}

} // namespace item_time_rows


ItemTimeRows::ItemTimeRows(ItemCardModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("item.time.rows"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));

    range_ = new QWidget(this);
    range_->setAccessibleDescription(L10n::Item::Card::intervalHint());
    auto* rangeColumn = new QVBoxLayout(range_);
    rangeColumn->setContentsMargins(0, 0, 0, 0);
    rangeColumn->setSpacing(int(Theme::Space::s));
    auto* line = new QHBoxLayout;
    line->setSpacing(int(Theme::Space::s));
    auto* clock = new QLabel(range_);
    clock->setPixmap(SymbolTable::pixmap(u"clock", QFontMetrics(font()).height(), Theme::textMuted().current()));
    line->addWidget(clock);
    line->addWidget(item_time_rows::muted(L10n::Item::Card::from(), range_));
    // The clock starts without a value and is filled by the refresh() that ends the constructor.
    // The first argument of commit() names the field: true for the start, false for the end.
    from_ = new ClockButton(L10n::Item::Card::from(), std::nullopt, true,
                            [this](const std::optional<QString>& value) { commit(true, value); }, range_);
    from_->setObjectName(QStringLiteral("item.time.from"));
    line->addWidget(from_);
    line->addWidget(item_time_rows::muted(L10n::Item::Card::to(), range_));
    to_ = new ClockButton(L10n::Item::Card::to(), std::nullopt, true,
                          [this](const std::optional<QString>& value) { commit(false, value); }, range_);
    to_->setObjectName(QStringLiteral("item.time.to"));
    line->addWidget(to_);
    dueDay_ = new QLabel(range_);
    dueDay_->setObjectName(QStringLiteral("item.time.dueDay"));
    ThemedText::apply(dueDay_, TypeScale::Style::caption, Theme::textMuted());
    line->addWidget(dueDay_);
    line->addStretch();
    rangeColumn->addLayout(line);
    noInterval_ = item_time_rows::footnoteButton(QStringLiteral("item.time.noInterval"), L10n::Item::Card::noInterval(), range_);
    // The flag is cleared before the model is called, so the line left by an earlier refused edit
    // goes even when the model has nothing to change.
    connect(noInterval_, &QPushButton::clicked, this, [this] {
        setWrong(false);
        model_.clearStart();
    });
    rangeColumn->addWidget(noInterval_, 0, Qt::AlignLeft);
    addSlot_ = item_time_rows::footnoteButton(QStringLiteral("item.time.addSlot"), L10n::Item::Card::Slots::add(), range_);
    addSlot_->setIcon(SymbolTable::icon(u"plus", Theme::primary()));
    // Once the item carries a schedule, the refresh that follows itemChanged hides this whole
    // range, this button included, and shows the schedule rows.
    connect(addSlot_, &QPushButton::clicked, this, [this] {
        setWrong(false);
        model_.startSchedule();
    });
    rangeColumn->addWidget(addSlot_, 0, Qt::AlignLeft);
    column->addWidget(range_);

    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("item.time.error"));
    error_->setWordWrap(true);
    ThemedText::apply(error_, TypeScale::Style::footnote, Theme::danger());
    column->addWidget(error_);

    connect(&model_, &ItemCardModel::itemChanged, this, &ItemTimeRows::refresh);
    // These are what refresh() compares with to tell a real change of times from a signal about
    // something else. They are set before the first refresh, so the times the item opens with do
    // not count as a change.
    seenStart_ = model_.item().startAt;
    seenDue_ = model_.item().dueAt;
    refresh();
}

void ItemTimeRows::setWrong(bool wrong)
{
    // An unchanged flag skips the refresh, so the schedule rows can report the same state
    // repeatedly at no cost.
    if (wrong_ == wrong)
        return;
    wrong_ = wrong;
    refresh();
}

void ItemTimeRows::commit(bool from, const std::optional<QString>& clock)
{
    // The flag is set after the model call because a signal sent during that call may run
    // refresh(), which clears the flag when the times changed. The refresh below is needed for a
    // refused clock: it puts the stored time back into the button and shows the red line.
    const bool accepted = model_.setClock(from ? ItemTime::Field::from : ItemTime::Field::to, clock);
    wrong_ = !accepted;
    refresh();
}

void ItemTimeRows::refresh()
{
    const Item& item = model_.item();
    // New times make an earlier refusal out of date, whoever changed them, so the flag falls. A
    // change of the title alone leaves the red line standing.
    if (item.startAt != seenStart_ || item.dueAt != seenDue_) {
        seenStart_ = item.startAt;
        seenDue_ = item.dueAt;
        wrong_ = false;
    }
    setVisible(item.dueAt.has_value());
    // The code below reads the due time without testing it again, so an item without one must
    // leave here.
    if (!item.dueAt)
        return;
    const Calendar calendar = Calendar::current();
    if (item.schedule) {
        range_->hide();
        if (!schedule_) {
            schedule_ = new ScheduleRows(model_, *item.schedule, [this](bool wrong) { setWrong(wrong); }, this);
            // The cast holds because the constructor gave this widget a QVBoxLayout. Index 0 puts
            // the rows above the hidden range and the error line.
            static_cast<QVBoxLayout*>(layout())->insertWidget(0, schedule_);
        } else {
            schedule_->setSchedule(*item.schedule);
        }
    } else {
        // Deletion is deferred because this can run inside a call that came from the rows
        // themselves, and an immediate delete would destroy an object still at work.
        if (schedule_) {
            schedule_->hide();
            schedule_->setParent(nullptr);
            schedule_->deleteLater();
        }
        range_->show();
        const ItemTime::Fields texts = ItemTime::fields(item.startAt, *item.dueAt, calendar);
        from_->setValue(texts.from);
        to_->setValue(texts.to);
        // The end's date is shown only when start and due fall on different calendar days: 23:00
        // on 10 March to 01:00 on 11 March names the 11th, while 09:00 to 10:00 on one day names
        // nothing.
        const bool otherDay = item.startAt && calendar.date(*item.startAt) != calendar.date(*item.dueAt);
        dueDay_->setVisible(otherDay);
        if (otherDay)
            dueDay_->setText(L10n::Formatter(calendar.timeZone()).dayMonth(*item.dueAt, L10n::Formatter::Length::abbreviated));
        noInterval_->setVisible(item.startAt.has_value());
    }
    // Equal times count as misordered: 10:00 to 10:00 shows the line, 10:00 to 10:01 does not. The
    // test reads the stored times, so it also catches a pair that no edit here produced.
    const bool misordered = item.startAt && *item.startAt >= *item.dueAt;
    error_->setVisible(wrong_ || misordered);
    error_->setText(item.schedule ? L10n::Item::Card::Slots::wrong() : L10n::Item::Card::intervalOrder());
}
