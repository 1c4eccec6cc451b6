/*
 * Puts a smart list on screen by wiring the model, its rows, the list view, the row delegate and
 * the motion together. Store deliveries reach the rows through the model, and the rows announce
 * moves to the motion object on both sides of their reset. Checks go from the delegate to the
 * model, while opening a row goes through the router. The store is observed only between appear()
 * and disappear().
 */
#include "DozudOru/spaces/SmartListView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/goals/GoalStepLines.h"
#include "DozudOru/items/ItemRowDelegate.h"
#include "DozudOru/mainwindow/ListEmptyState.h"
#include "DozudOru/mainwindow/ListRowMotion.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/spaces/SmartListModel.h"
#include "DozudOru/spaces/SmartListRows.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Smart.h"
#include "platform/clock/Clock.h"

#include <QtCore/QEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QVBoxLayout>

namespace smart_list_view {

constexpr SpringMotion rowSpring{0.5, 0.85};

} // namespace smart_list_view

// The members are initialised in the order the header declares them, so model_ must stay declared
// before rows_, which reads its lists at once. The user id is read here once. The clock is asked
// anew on each call, so rows are judged by the current time.
SmartListView::SmartListView(SmartList list, AppData& data, QWidget* parent)
    : Screen(parent),
      data_(data),
      model_(new SmartListModel(list, data, data.userId(), this)),
      rows_(new SmartListRows(*model_, [clock = &data.clock()] { return clock->now(); }, this)),
      title_(new QLabel(this)),
      list_(new QListView(this)),
      empty_(nullptr),
      motion_(nullptr)
{
    setObjectName(QStringLiteral("smartList"));
    setAutoFillBackground(true);

    title_->setObjectName(QStringLiteral("smartList.title"));
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::title2, QFont::Bold), Theme::text());
    list_->setObjectName(QStringLiteral("smartList.list"));
    list_->setModel(rows_);
    empty_ = new ListEmptyState(list_);
    empty_->label()->setObjectName(QStringLiteral("smartList.empty"));
    NativeLayout::listStyle(list_);
    // The header asks for a height of its own, so the view may not assume that one row's size fits
    // all.
    list_->setUniformItemSizes(false);
    list_->setMouseTracking(true);
    auto* delegate = new ItemRowDelegate([this](const Item& item) { model_->toggleDone(item); }, list_);
    GoalStepLines::attach(delegate, list_, data_);
    delegate->setRowSource([this](const QModelIndex& index) { return rows_->itemRow(index); });
    list_->setItemDelegate(delegate);
    delegate->offerWindows(list_);
    delegate->openRows(list_, [this](const QModelIndex& index) { open(index); });
    // The motion setting is passed as a function, not as a value, so it can be asked again after
    // the screen is built.
    motion_ = new ListRowMotion(list_, SmartListRows::MotionKeyRole, smart_list_view::rowSpring,
                                [] { return !Motion::reduceMotion(); }, this);
    // These are direct calls within one thread: before() runs while the rows still hold the old
    // lists, after() once the reset is finished.
    connect(rows_, &SmartListRows::rowsMoving, motion_, &ListRowMotion::before);
    connect(rows_, &SmartListRows::rowsMoved, motion_, &ListRowMotion::after);

    auto* column = new QVBoxLayout(this);
    const int margin = int(Theme::Space::l);
    column->setContentsMargins(margin, int(Theme::Space::s), margin, 0);
    column->setSpacing(int(Theme::Space::s));
    column->addWidget(title_);
    column->addWidget(list_, 1);

    connect(model_, &SmartListModel::changed, this, &SmartListView::refresh);
    // Sets the texts at once, since the first delivery comes only after appear().
    refresh();
}

void SmartListView::appear()
{
    model_->start();
}

void SmartListView::disappear()
{
    model_->stop();
}

void SmartListView::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void SmartListView::refresh()
{
    // Only texts are set here, which is why a language change can use it too; the rows update
    // themselves.
    title_->setText(model_->list().title());
    empty_->setMessage(L10n::Smart::empty());
}

void SmartListView::open(const QModelIndex& index)
{
    // The header has no value for this role, so its id is empty and activating it opens nothing.
    const QString id = index.data(SmartListRows::ItemIdRole).toString();
    if (!id.isEmpty())
        data_.router().open(Route::item(id));
}
