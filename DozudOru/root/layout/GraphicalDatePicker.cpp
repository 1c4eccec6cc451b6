/*
 * Holds the chosen day and the minimum, and keeps the month model, the grid's current cell, the
 * title and the arrows in line with them. Clicks and key moves in the grid go through choose to
 * setSelectedDate, the one place where the chosen day changes; the arrows only change the month
 * shown. Setting the grid's current cell reports back to choose, so the chosen day must be stored
 * before the cell is moved.
 */
#include "DozudOru/root/layout/GraphicalDatePicker.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/MonthGridDelegate.h"
#include "DozudOru/root/layout/MonthGridModel.h"
#include "DozudOru/root/layout/WeekdayHeader.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/engine/Formatter.h"
#include "l10n/generated/Calendar.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace graphical_date_picker {

// Room for the longest month: six weeks.
constexpr int weeks = 6;

QToolButton* arrow(const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    const int side = TypeScale::size(TypeScale::Style::body);
    button->setIconSize(QSize(side, side));
    return button;
}

}  // namespace graphical_date_picker

GraphicalDatePicker::GraphicalDatePicker(QWidget* parent)
    : QWidget(parent), model_(new MonthGridModel(this)), title_(new QLabel(this)),
      previous_(graphical_date_picker::arrow(QStringLiteral("datePicker.previous"), this)),
      next_(graphical_date_picker::arrow(QStringLiteral("datePicker.next"), this)), grid_(new QTableView(this))
{
    setObjectName(QStringLiteral("datePicker"));
    title_->setObjectName(QStringLiteral("datePicker.month"));
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::headline), Theme::text());
    connect(previous_, &QToolButton::clicked, this, [this] { showMonth(shownMonth().addMonths(-1)); });
    connect(next_, &QToolButton::clicked, this, [this] { showMonth(shownMonth().addMonths(1)); });
    auto* header = new QHBoxLayout;
    header->setContentsMargins(int(Theme::Space::s), 0, 0, 0);
    header->addWidget(title_, 1);
    header->addWidget(previous_);
    header->addWidget(next_);

    grid_->setObjectName(QStringLiteral("datePicker.grid"));
    grid_->setModel(model_);
    grid_->setItemDelegate(new MonthGridDelegate(grid_));
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setShowGrid(false);
    grid_->setMouseTracking(true);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The chosen day is kept in selected_ and given to the model; the view has only a current
    // cell, with no selection of its own.
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->viewport()->setAutoFillBackground(false);
    grid_->setAutoFillBackground(false);
    grid_->verticalHeader()->hide();
    auto* heads = new WeekdayHeader(grid_);
    grid_->setHorizontalHeader(heads);
    // The delegate is asked without a particular day, so one height serves all rows; it is also
    // the least width of a column.
    const int cell = grid_->itemDelegate()->sizeHint({}, {}).height();
    grid_->verticalHeader()->setDefaultSectionSize(cell);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The height is the same for all months, so the form around the picker does not jump. Six rows
    // are needed when, say, a 31-day month begins in the last column: 6 blanks and 31 days make 37
    // cells, more than five rows hold.
    grid_->setFixedHeight(heads->sizeHint().height() + graphical_date_picker::weeks * cell);
    grid_->setMinimumWidth(7 * cell);
    connect(grid_, &QTableView::clicked, this, &GraphicalDatePicker::choose);
    // A reset makes the view drop its current cell, and this puts it back on the chosen day.
    // Connected after setModel, it runs after the view's own handling of the reset.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        grid_->setCurrentIndex(model_->indexOf(selected_));
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::xs));
    column->addLayout(header);
    column->addWidget(grid_);
    refresh();
    // The grid's own keys move its current day; the day it reaches is chosen.
    // A grid that gains the focus with no current day makes its first one
    // current: that chooses nothing.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                // With no earlier current cell a key move cannot be told from focus arriving, so
                // nothing is chosen here; a click in that state still chooses through the clicked
                // signal.
                if (before.isValid())
                    choose(now);
            });
}

QDate GraphicalDatePicker::shownMonth() const
{
    return model_->month();
}

void GraphicalDatePicker::showMonth(const QDate& day)
{
    model_->setMonth(day);
    refresh();
}

void GraphicalDatePicker::setFirstDayOfWeek(Qt::DayOfWeek day)
{
    model_->setFirstDayOfWeek(day);
}

void GraphicalDatePicker::setSelectedDate(const QDate& day)
{
    // With a minimum of 10 May, 3 May becomes 10 May. An invalid date sorts before valid ones, so
    // it too becomes the minimum; with no minimum set it is ignored.
    const QDate chosen = minimum_.isValid() && day < minimum_ ? minimum_ : day;
    if (!chosen.isValid())
        return;
    // The month is switched first so that the day has a cell when its index is looked up below.
    // This happens even if the day is already the chosen one, which brings its month back into
    // view.
    model_->setMonth(chosen);
    const bool changed = chosen != selected_;
    selected_ = chosen;
    model_->setSelected(chosen);
    // This can call choose again through currentChanged; it stops there because selected_ already
    // equals the day.
    grid_->setCurrentIndex(model_->indexOf(chosen));
    refresh();
    if (changed)
        Q_EMIT selectionChanged();
}

void GraphicalDatePicker::setMinimumDate(const QDate& day)
{
    minimum_ = day;
    model_->setMinimum(day);
    // Raising the minimum past the chosen day moves the choice and so sends selectionChanged. With
    // nothing chosen yet, nothing gets chosen.
    if (selected_.isValid() && minimum_.isValid() && selected_ < minimum_)
        setSelectedDate(minimum_);
    refresh();
}

void GraphicalDatePicker::choose(const QModelIndex& index)
{
    // A cell without a valid date or one that is disabled is passed over. A click may come here
    // twice, from the change of current cell and from clicked; the second finds the day already
    // chosen.
    const QDate day = index.data(MonthGridModel::DateRole).toDate();
    if (day.isValid() && index.flags().testFlag(Qt::ItemIsEnabled) && day != selected_)
        setSelectedDate(day);
}

// Must follow each change of month or minimum, since the back arrow depends on both: with a
// minimum of 15 March it works from April on and is off in March.
void GraphicalDatePicker::refresh()
{
    const L10n::Formatter formatter;
    title_->setText(formatter.monthTitle(shownMonth()));
    previous_->setIcon(SymbolTable::icon(u"chevron.left", Theme::primary()));
    next_->setIcon(SymbolTable::icon(u"chevron.right", Theme::primary()));
    previous_->setAccessibleName(L10n::Calendar::prev());
    previous_->setToolTip(L10n::Calendar::prev());
    next_->setAccessibleName(L10n::Calendar::next());
    next_->setToolTip(L10n::Calendar::next());
    // Nothing before the minimum's month is offered.
    previous_->setEnabled(!minimum_.isValid() || shownMonth() > QDate(minimum_.year(), minimum_.month(), 1));
}

void GraphicalDatePicker::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        refresh();
        // The days themselves are unchanged, so the heads are announced as new and the cells
        // repainted without resetting the model.
        Q_EMIT model_->headerDataChanged(Qt::Horizontal, 0, 6);
        grid_->viewport()->update();
    }
}
