/*
 * Shows one goal as a page that is thrown away and built again on every change. Coroutines fetch
 * or change the goal through the goals model, store the answer in goal_ and call refresh, which
 * queues one rebuild on the event loop. The rebuild reads goal_, circles_, spaces_, failed_ and
 * busy_, and decides by the viewer's role and the goal's status which parts appear. Buttons start
 * their work under keys of their own, and after each wait the coroutines check that the screen
 * still exists before they touch it.
 */
#include "DozudOru/goals/GoalView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/finance/GoalMoneyProgress.h"
#include "DozudOru/goals/BeaconBadge.h"
#include "DozudOru/goals/ContributionBar.h"
#include "DozudOru/goals/GoalPalette.h"
#include "DozudOru/goals/GoalSheets.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/FlowLayout.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "ZazorKit/goals/GoalRules.h"
#include "ZazorKit/goals/GoalText.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "api/client/APIError.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Goals.h"
#include "store/LocalStore.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::Goal;
using Components::Schemas::GoalStep;
using Components::Schemas::UpdateGoalBody;

namespace goal_view {

// A callback that must return a task returns this one when its screen is gone: it finishes at once
// and does nothing.
QCoro::Task<> nothing()
{
    co_return;
}

// The label is made with the plain subheadline style for its text and colour, then given the
// heavier weight of the same style.
QLabel* heading(const QString& text)
{
    QLabel* label = ThemedText::label(text, TypeScale::Style::subheadline, Theme::text());
    label->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    return label;
}

QPushButton* button(const QString& text, const QString& name, ZazorButtonRole role, QStringView symbol = {})
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    ZazorButtonRoles::set(button, role);
    // The icon takes the colour that goes with the role: the foreground colour on a primary
    // button, the primary colour on the others. With no symbol given the button has text alone.
    if (!symbol.isEmpty())
        button->setIcon(SymbolTable::icon(symbol, role == ZazorButtonRole::primary ? Theme::primaryForeground()
                                                                                    : Theme::primary()));
    return button;
}

// A rounded box on a fill, for the helper's note and the savings.
class Box : public QWidget {
public:
    Box(DynamicColor fill, bool outlined) : fill_(std::move(fill)), outlined_(outlined)
    {
        // The member is passed on, not the parameter, which was moved from in the initialiser list
        // and no longer holds the colour.
        PaintedFill::declare(this, fill_);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half pixel inset puts the centre of the one pixel pen inside the widget. For a width
        // of 100 the shape runs from 0.5 to 99.5, so the outline covers whole pixels and is not
        // cut at the edge.
        const QPainterPath shape = ContinuousRoundedRect::path(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16);
        // The colour is resolved at each paint and not stored, so a repaint picks up the colour
        // that is current then.
        painter.fillPath(shape, fill_.current());
        if (outlined_) {
            painter.setPen(QPen(Theme::border().current(), 1));
            painter.drawPath(shape);
        }
    }

private:
    DynamicColor fill_;
    bool outlined_;
};

// Adding the content to the layout makes it a child of the box, so the box deletes it. The box
// itself has no parent until the caller puts it in a layout.
Box* boxed(QWidget* content, DynamicColor fill, bool outlined, const QString& name)
{
    auto* box = new Box(std::move(fill), outlined);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    const int pad = int(Theme::Space::m);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->addWidget(content);
    return box;
}

// A step row's line under every row of a card but its last.
class DividedRow : public PressButton {
public:
    DividedRow(bool divider, std::function<void()> action) : PressButton(std::move(action)), divider_(divider) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The base class's painting is not called, so the line is all this class paints for the
        // row, and a row without a divider paints nothing.
        if (!divider_)
            return;
        QPainter painter(this);
        // The last pixel row lies at height minus one: a row 48 high gets its line at y 47.
        painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::surface2().current());
    }

private:
    bool divider_;
};

}  // namespace goal_view

// Sets up what lives as long as the screen: the scroll area, the load task and the connections.
// The page inside the scroll area is made by rebuild and replaced many times, so nothing here
// keeps a pointer to a part of it.
GoalView::GoalView(AppData& data, QString goalId, QWidget* parent)
    : Screen(parent), data_(data), goalId_(std::move(goalId)), sheets_(new GoalSheets(data, this)),
      scroll_(new QScrollArea(this))
{
    setObjectName(QStringLiteral("screen.GoalView"));
    setAutoFillBackground(true);
    scroll_->setObjectName(QStringLiteral("goal.scroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_, 1);

    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard) -> QCoro::Task<> { co_await load(); });
    // The savings button comes with the finance module and waits while the
    // finance data is offline; both may change while the goal is open.
    connect(&data_, &AppData::modulesChanged, this, &GoalView::refresh);
    connect(&data_.finance(), &FinanceModel::changed, this, [this] {
        // The button is looked up by name each time, because a rebuild deletes the old one. It is
        // null when the page has no savings button, for instance before the goal is loaded.
        if (auto* money = scroll_->findChild<QPushButton*>(QStringLiteral("goal.money.edit")))
            money->setEnabled(!data_.finance().offline());
    });
    // The id joins both revisions, so a step in either gives a new one: circles 3 and calendar 7
    // make "3:7", and the next calendar change makes "3:8". The colon keeps 1 and 12 apart from 11
    // and 2.
    const auto identity = [this] {
        return QStringLiteral("%1:%2").arg(data_.revision(AppData::Revision::circles))
            .arg(data_.revision(AppData::Revision::calendar));
    };
    setTaskId(QStringLiteral("load"), identity());
    connect(&data_, &AppData::revisionChanged, this, [this, identity](AppData::Revision which) {
        if (which == AppData::Revision::circles || which == AppData::Revision::calendar)
            setTaskId(QStringLiteral("load"), identity());
    });
    // Called directly, not through refresh: no control exists yet that a rebuild could delete
    // under a click. With goal_ still empty this shows the spinner.
    rebuild();
}

void GoalView::start(const QString& key, std::function<QCoro::Task<>()> work)
{
    // Actions are not cancelled by one another: each gets a key of its own.
    static int next = 0;
    // The counter is shared by all screens of this class and never goes back, so two saves get
    // keys such as "save4" and "save5".
    tasks().start(key + QString::number(++next), [work](TaskGuard) -> QCoro::Task<> { co_await work(); });
}

// Gathers what the page needs in order: the spaces from the store, the circles, then the goal.
// Failing to get spaces or circles does not stop the load; names then fall back on what is at
// hand. The outcome of the goal request alone sets failed_.
QCoro::Task<> GoalView::load()
{
    // The pointer turns null when the screen is destroyed. It is checked after every wait, in the
    // error branches too, because an exception can also arrive after the screen is gone.
    QPointer<GoalView> self(this);
    try {
        spaces_ = data_.store().spaces();
    } catch (const std::exception&) {
    }
    // The circles are fetched while the list is empty, so a request that failed or gave nothing is
    // tried again at the next load.
    if (circles_.isEmpty()) {
        const ZazorClient client = data_.client();
        QList<FamilyCircle> circles;
        try {
            circles = co_await client.circles();
        } catch (const std::exception&) {
        }
        if (!self)
            co_return;
        circles_ = std::move(circles);
    }
    GoalsModel* goals = &data_.goals();
    try {
        Goal goal = co_await goals->fetchGoal(goalId_);
        if (!self)
            co_return;
        goal_ = std::move(goal);
        failed_ = false;
    } catch (const ZazorClient::APIError& error) {
        if (!self)
            co_return;
        failed_ = true;
        // These answers mean the viewer may not see the goal or it does not exist, so the copy
        // held here is dropped and the page turns to the error with its retry button. After
        // another failure, such as 500, a goal loaded earlier stays on the page with an error line
        // below it.
        if (error.status == 403 || error.status == 404)
            goal_.reset();
    } catch (const std::exception&) {
        if (!self)
            co_return;
        failed_ = true;
    }
    refresh();
}

// Catches the failure itself and shows it through failed_, so a caller that waits on this task
// sees it end normally either way. On success the answer replaces the whole goal, which brings in
// the new step along with the progress.
QCoro::Task<> GoalView::addStep(Components::Schemas::NewGoalStep step)
{
    QPointer<GoalView> self(this);
    GoalsModel* goals = &data_.goals();
    try {
        Goal goal = co_await goals->addStep(goalId_, std::move(step));
        if (!self)
            co_return;
        goal_ = std::move(goal);
    } catch (const std::exception&) {
        if (!self)
            co_return;
        failed_ = true;
    }
    refresh();
}

// Takes the body by value: the coroutine goes on after its caller has returned, and a reference
// could then point at nothing. busy_ is set before the first wait and cleared on success and
// failure alike, and each time a refresh brings it to the page.
QCoro::Task<> GoalView::save(UpdateGoalBody body)
{
    QPointer<GoalView> self(this);
    busy_ = true;
    refresh();
    GoalsModel* goals = &data_.goals();
    FinanceModel* finance = &data_.finance();
    // Read now, because the body is moved into the request below and must not be looked at
    // afterwards.
    const bool setsStatus = body.status.has_value();
    try {
        Goal goal = co_await goals->update(goalId_, std::move(body));
        if (!self)
            co_return;
        // Read before the move in the next line, which leaves the local goal without dependable
        // contents.
        const bool money = goal.money.has_value();
        goal_ = std::move(goal);
        // A change of status on a goal with savings also reloads the finance model's piggies.
        // Other changes, such as hiding the title, skip this. If the reload fails, the new goal is
        // kept and failed_ is set all the same.
        if (setsStatus && money) {
            co_await finance->loadPiggies();
            if (!self)
                co_return;
        }
    } catch (const std::exception&) {
        if (!self)
            co_return;
        failed_ = true;
    }
    busy_ = false;
    refresh();
}

// Shows the changed goal at once and then reloads the piggies, so the page does not wait for the
// finance data. It sends no update of the goal itself.
QCoro::Task<> GoalView::moneySaved(Goal goal)
{
    QPointer<GoalView> self(this);
    goal_ = std::move(goal);
    refresh();
    FinanceModel* finance = &data_.finance();
    co_await finance->loadPiggies();
}

// The body carries the status alone, with every other field unset. It is copied into the closure
// because the work may run after this method has returned.
void GoalView::saveStatus(UpdateGoalBody::StatusPayload status)
{
    UpdateGoalBody body;
    body.status = status;
    start(QStringLiteral("save"), [this, body]() { return save(body); });
}

void GoalView::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    // The texts are put into the widgets while the page is built, so a new language needs a new
    // page.
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

QString GoalView::ownerName(const Goal& goal) const
{
    return GoalText::name(goal.ownerId, circles_);
}

void GoalView::refresh()
{
    // Built again from the event loop: a change may come from a click on a
    // control that the rebuild replaces.
    if (refreshPending_)
        return;
    // Several changes in one turn of the event loop share a single rebuild: calls made while one
    // is queued return at the check above.
    refreshPending_ = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before the rebuild, so a change reported while it runs queues another one and is
        // not lost.
        refreshPending_ = false;
        rebuild();
    }, Qt::QueuedConnection);
}

// Builds a complete new column from the current state and swaps it into the scroll area at the
// end. It deletes the old controls, so later changes must come through refresh and not call this
// from a control's own handler.
void GoalView::rebuild()
{
    setWindowTitle(goal_ ? GoalText::title(*goal_, circles_) : L10n::Goals::title());
    // A change rebuilds the page: keep the place the user was reading.
    const int scrolled = scroll_->verticalScrollBar()->value();
    // The guard is set up before the early return below, so both ways out restore the position.
    // The timer waits for the event loop, since the new column has no scroll range until it is
    // laid out, and a value set too early would be cut to that range. With the scroll area as
    // context, the timer's call is dropped if that is destroyed first.
    const auto restore = qScopeGuard([this, scrolled] {
        if (scrolled > 0)
            QTimer::singleShot(0, scroll_, [bar = scroll_->verticalScrollBar(), scrolled] { bar->setValue(scrolled); });
    });
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("goal.column"));
    auto* layout = new QVBoxLayout(column);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(pad);
    if (!goal_) {
        layout->addWidget(centredState(), 1);
        // takeWidget hands over ownership of the old column, so it must be deleted here. On the
        // first build it returns null, which delete accepts.
        delete scroll_->takeWidget();
        scroll_->setWidget(column);
        return;
    }
    // This reference is good for the length of the build only. The handlers below copy what they
    // need or read goal_ again, because a later answer replaces the goal.
    const Goal& goal = *goal_;
    const bool helper = goal.viewer == Goal::ViewerPayload::helper;
    const bool open = goal.status == Goal::StatusPayload::open;
    layout->addWidget(header(goal));
    if (helper) {
        QLabel* note = ThemedText::label(L10n::Goals::helperNote(), TypeScale::Style::subheadline, Theme::textMuted());
        layout->addWidget(goal_view::boxed(note, Theme::surface2().withOpacity(0.6), false, QStringLiteral("goal.helperNote")));
    }
    if (goal.progress)
        layout->addWidget(contribution(goal));
    if (goal.money) {
        // Stays empty for a helper, so the progress box gets no action for marking the goal as
        // reached.
        std::function<void()> reach;
        if (!helper)
            reach = [this] { saveStatus(UpdateGoalBody::StatusPayload::reached); };
        auto* progress = new GoalMoneyProgress(goal, std::nullopt, busy_, reach);
        layout->addWidget(goal_view::boxed(progress, Theme::surface(), true, QStringLiteral("goal.money")));
    }
    // Three conditions must hold: the viewer owns the goal, the goal is open and finance is
    // enabled. A goal with savings that fails one of them still shows its amount in the box above,
    // but without this button.
    if (goal.viewer == Goal::ViewerPayload::owner && open && data_.financeEnabled()) {
        QPushButton* money = goal_view::button(goal.money ? L10n::Goals::Money::edit() : L10n::Goals::Money::add(),
                                               QStringLiteral("goal.money.edit"), ZazorButtonRole::secondary, u"banknote");
        money->setEnabled(!data_.finance().offline());
        connect(money, &QPushButton::clicked, this, [this] {
            // Checked at the click, not at the build: a load may have dropped the goal while the
            // rebuild that removes this button is still queued.
            if (goal_)
                sheets_->editMoney(*goal_, [self = QPointer<GoalView>(this)](Goal changed) {
                    return self ? self->moneySaved(std::move(changed)) : goal_view::nothing();
                });
        });
        layout->addWidget(money, 0, Qt::AlignLeft);
    }
    QLabel* steps = goal_view::heading(helper ? L10n::Goals::mySteps() : L10n::Goals::steps());
    steps->setObjectName(QStringLiteral("goal.stepsHeading"));
    layout->addWidget(steps);
    for (const GoalRules::IslandGroup& group : GoalRules::stepsByIsland(goal))
        layout->addWidget(islandGroup(group.spaceId, group.steps));
    if (open) {
        QPushButton* add = goal_view::button(L10n::Goals::addStep(), QStringLiteral("goal.addStep"),
                                             ZazorButtonRole::secondary, u"plus");
        // The suggested island is worked out now and stored in the closure, so the click does not
        // depend on the goal reference, which is gone by then.
        connect(add, &QPushButton::clicked, this, [this, helper, space = GoalRules::nextStepSpace(goal)] {
            // The sheet may outlive this screen while it waits for the answer.
            sheets_->addStep(helper, space, [self = QPointer<GoalView>(this)](Components::Schemas::NewGoalStep step) {
                return self ? self->addStep(std::move(step)) : goal_view::nothing();
            });
        });
        layout->addWidget(add, 0, Qt::AlignLeft);
    }
    if (goal.viewer == Goal::ViewerPayload::owner)
        layout->addWidget(hideSwitch(goal));
    // The close hint and the status buttons are for every viewer but a helper, while the switch
    // above is for the owner alone.
    if (!helper) {
        if (GoalRules::showsCloseHint(goal)) {
            QLabel* hint = ThemedText::label(L10n::Goals::closeHint(), TypeScale::Style::subheadline, Theme::textMuted());
            hint->setObjectName(QStringLiteral("goal.closeHint"));
            layout->addWidget(hint);
        }
        layout->addWidget(statusButtons(goal));
    }
    // Reached with a goal on the page, so this line reports a failed load or change without hiding
    // the goal.
    if (failed_) {
        QLabel* error = ThemedText::label(L10n::Common::error(), TypeScale::Style::footnote, Theme::danger());
        error->setObjectName(QStringLiteral("goal.error"));
        layout->addWidget(error);
    }
    layout->addStretch(1);
    delete scroll_->takeWidget();
    scroll_->setWidget(column);
}

// Fills the page while there is no goal. failed_ tells the two cases apart: unset means the first
// answer is still awaited, set means the load ended without a goal and can be tried again.
QWidget* GoalView::centredState()
{
    if (!failed_) {
        QWidget* spinner = ProgressSpinner::centred(nullptr, 28);
        spinner->setObjectName(QStringLiteral("goal.loading"));
        return spinner;
    }
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("goal.failed"));
    auto* layout = new QVBoxLayout(panel);
    layout->setSpacing(int(Theme::Space::s));
    layout->addStretch(1);
    QLabel* text = ThemedText::label(L10n::Common::error(), TypeScale::Style::headline, Theme::text());
    text->setAlignment(Qt::AlignHCenter);
    layout->addWidget(text);
    QPushButton* retry = goal_view::button(L10n::Common::retry(), QStringLiteral("goal.retry"), ZazorButtonRole::primary);
    connect(retry, &QPushButton::clicked, this, [this] { start(QStringLiteral("retry"), [this] { return load(); }); });
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return panel;
}

// The names come from circles_, so title and owner may read differently once the circles are
// known. The stretches above and below the texts centre them beside the badge.
QWidget* GoalView::header(const Goal& goal)
{
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("goal.header"));
    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Theme::Space::m));
    row->addWidget(new BeaconBadge(GoalRules::beaconStage(goal), block));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(GoalText::title(goal, circles_));
    title->setWordWrap(true);
    title->setObjectName(QStringLiteral("goal.title"));
    ThemedText::apply(title, TypeScale::font(TypeScale::Style::title3, QFont::Bold), Theme::text());
    auto* owner = new ElidedLabel(GoalText::owner(goal, circles_));
    owner->setObjectName(QStringLiteral("goal.owner"));
    ThemedText::apply(owner, TypeScale::Style::caption, Theme::textMuted());
    // With a one line title the badge can be taller than the texts; equal stretches share out the
    // spare height.
    texts->addStretch(1);
    texts->addWidget(title);
    texts->addWidget(owner);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    return block;
}

// Needs goal.progress to be set, since it is read here without a check; rebuild calls this only
// when it is.
QWidget* GoalView::contribution(const Goal& goal)
{
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("goal.contribution"));
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->addWidget(goal_view::heading(L10n::Goals::contribution()), 1);
    QLabel* count = ThemedText::label(L10n::Goals::progress({QString::number(goal.progress->done),
                                                             QString::number(goal.progress->total)}),
                                      TypeScale::Style::subheadline, Theme::text());
    // Digits of equal width keep the count from shifting sideways as its numbers change.
    ThemedText::apply(count, MonospacedDigits::of(TypeScale::font(TypeScale::Style::subheadline)), Theme::text());
    count->setWordWrap(false);
    count->setObjectName(QStringLiteral("goal.progress"));
    top->addWidget(count);
    layout->addLayout(top);
    layout->addWidget(new ContributionBar(goal, block));
    const QList<Goal::ContributionsPayloadPayload> entries =
        goal.contributions.value_or(QList<Goal::ContributionsPayloadPayload>());
    // Without contributions the block ends after the bar, so no empty row of chips takes up space.
    if (entries.isEmpty())
        return block;
    auto* chips = new QWidget(block);
    auto* flow = new FlowLayout(10, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < entries.size(); ++i) {
        auto* chip = new QWidget(chips);
        chip->setObjectName(QStringLiteral("goal.contributor.") + entries[i].userId);
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(int(Theme::Space::xs));
        auto* dot = new QLabel(chip);
        QPixmap pixmap(8, 8);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The colour follows the place in the list, not the person: the first entry gets colour 0,
        // the second colour 1. A changed order therefore changes who has which colour.
        painter.setBrush(GoalPalette::color(i).current());
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(0, 0, 8, 8));
        // Painting must end before the pixmap is handed to the label, because a pixmap should not
        // be copied while a painter is active on it.
        painter.end();
        dot->setPixmap(pixmap);
        row->addWidget(dot);
        QLabel* name = ThemedText::label(GoalText::name(entries[i].userId, circles_) + GoalText::separator +
                                             QString::number(entries[i].done),
                                         TypeScale::Style::caption, Theme::text());
        name->setWordWrap(false);
        row->addWidget(name);
        flow->addWidget(chip);
    }
    layout->addWidget(chips);
    return block;
}

// Makes the heading and card for the steps of one island. The steps come already grouped, and
// their order in the list is the order of the rows.
QWidget* GoalView::islandGroup(const QString& spaceId, const QList<GoalStep>& steps)
{
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("goal.island.") + spaceId);
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs));
    // Kept as the heading when no stored space has this id, for instance when the store could not
    // be read; the steps are listed all the same.
    QString name = GoalText::unknown;
    for (const Space& space : spaces_)
        if (space.id == spaceId) {
            name = SpaceDisplay::displayName(space);
            break;
        }
    QLabel* title = ThemedText::label(name, TypeScale::Style::caption, Theme::textMuted());
    title->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
    title->setObjectName(QStringLiteral("goal.island.name"));
    layout->addWidget(title);
    auto* card = new IslandCard(block);
    // Every row but the last gets a divider: of three steps, rows 0 and 1 have the line and row 2
    // has none. A single step has none at all.
    for (int i = 0; i < steps.size(); ++i)
        card->addWidget(stepRow(steps[i], i < steps.size() - 1));
    layout->addWidget(card);
    return block;
}

QWidget* GoalView::stepRow(const GoalStep& step, bool divider)
{
    AppRouter* router = &data_.router();
    // The action holds the router and a copy of the item id, not the step, which belongs to a goal
    // that may be replaced while the row is still on the page.
    auto* row = new goal_view::DividedRow(divider, [router, id = step.itemId] { router->open(Route::item(id)); });
    row->setObjectName(QStringLiteral("goal.step.") + step.itemId);
    // The row's visible text sits in labels inside it, so the row is given the title as its own
    // name for screen readers.
    row->setAccessibleName(step.title);
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    const int pad = int(Theme::Space::m);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(pad);
    auto* mark = new QLabel(content);
    const int size = TypeScale::size(TypeScale::Style::title3);
    // The pixmap is made for the screen's pixel ratio, so the mark stays sharp on a dense display.
    // A done step differs in both symbol and colour.
    mark->setPixmap(SymbolTable::pixmap(step.done ? u"checkmark.square.fill" : u"square", size,
                                        (step.done ? Theme::success() : Theme::textMuted()).current(),
                                        devicePixelRatioF()));
    layout->addWidget(mark, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* title = ThemedText::label(step.title, TypeScale::Style::body, step.done ? Theme::textMuted() : Theme::text());
    title->setObjectName(QStringLiteral("goal.step.title"));
    // Limits the title to two lines with two pixels to spare: a line spacing of 20 gives at most
    // 42. Longer titles are cut there.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    if (step.done) {
        QFont struck = title->font();
        struck.setStrikeOut(true);
        title->setFont(struck);
    }
    texts->addWidget(title);
    const QString people = GoalRules::assigneeNames(step, circles_);
    // With no names to show the line is left out, and the title stands alone beside the mark.
    if (!people.isEmpty()) {
        auto* line = new ElidedLabel(people);
        line->setObjectName(QStringLiteral("goal.step.people"));
        ThemedText::apply(line, TypeScale::Style::caption, Theme::textMuted());
        texts->addWidget(line);
    }
    layout->addLayout(texts, 1);
    row->setLabel(content);
    return row;
}

QWidget* GoalView::hideSwitch(const Goal& goal)
{
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* toggle = new QCheckBox(L10n::Goals::Form::hideTitle(), block);
    toggle->setObjectName(QStringLiteral("goal.hideTitle"));
    ZazorStyle::setSwitch(toggle);
    // Set before the handler is connected; the other way round, building the page for a hidden
    // title would itself send a save.
    toggle->setChecked(goal.hideTitle);
    connect(toggle, &QCheckBox::toggled, this, [this, toggle](bool on) {
        // The switch shows the stored value until the service has answered.
        const QSignalBlocker blocker(toggle);
        // With the stored value off, a click arrives as on: the switch goes back to off, and the
        // request asks for on. The blocker keeps this step back from arriving as a second toggle,
        // which would send the opposite value. The rebuild after the answer shows the new state.
        toggle->setChecked(!on);
        UpdateGoalBody body;
        body.hideTitle = on;
        start(QStringLiteral("save"), [this, body]() { return save(body); });
    });
    layout->addWidget(toggle);
    QLabel* hint = ThemedText::label(L10n::Goals::Form::hideTitleHint(ownerName(goal)), TypeScale::Style::caption,
                                     Theme::textMuted());
    hint->setObjectName(QStringLiteral("goal.hideTitleHint"));
    layout->addWidget(hint);
    return block;
}

// Offers the ways out of the current status: an open goal can be closed or archived, and a goal in
// any other status can be opened again.
QWidget* GoalView::statusButtons(const Goal& goal)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("goal.status"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    using Status = UpdateGoalBody::StatusPayload;
    // A change in flight locks none of them: a second one starts as well.
    const auto add = [this, layout](QPushButton* button, Status status) {
        connect(button, &QPushButton::clicked, this, [this, status] { saveStatus(status); });
        layout->addWidget(button);
    };
    if (goal.status != Goal::StatusPayload::open) {
        add(goal_view::button(L10n::Goals::restore(), QStringLiteral("goal.restore"), ZazorButtonRole::secondary),
            Status::open);
    } else {
        add(goal_view::button(L10n::Goals::close(), QStringLiteral("goal.close"), ZazorButtonRole::primary), Status::reached);
        add(goal_view::button(L10n::Goals::toArchive(), QStringLiteral("goal.archive"), ZazorButtonRole::secondary),
            Status::archived);
    }
    layout->addStretch(1);
    return row;
}
