/*
 * Draws the list of goals by building the whole scroll content anew from the current state.
 * Changes of the model, the circles, the segment or the language end in refresh(), which queues
 * one rebuild(); rebuild() then picks cards, failure, empty or spinner. The "load" task fetches
 * the goals first and the circles second, and its id is made from the circles' revision and the
 * chosen segment. The open list is read from the shared GoalsModel at each rebuild, while the
 * archive, its failure flag and the circles are kept here.
 */
#include "DozudOru/goals/GoalsView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/goals/GoalCardRow.h"
#include "DozudOru/goals/GoalSheets.h"
#include "DozudOru/goals/GoalsModel.h"
#include "DozudOru/islands/IslandCard.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ui/RefreshKey.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Goals.h"
#include "l10n/generated/Guest.h"
#include "l10n/generated/Sync.h"

#include <QtCore/QEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace goals_view {

constexpr int emptyInset = 40;

QLabel* centred(const QString& text, TypeScale::Style style, const DynamicColor& color)
{
    QLabel* label = ThemedText::label(text, style, color);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

// The colour is resolved to its present value and drawn into the pixmap, so the icon keeps it
// until the next rebuild. The parent must not be null, as its pixel ratio sets the pixmap's
// sharpness.
QLabel* symbol(QWidget* parent, QStringView name, int size, const DynamicColor& color)
{
    auto* icon = new QLabel(parent);
    icon->setPixmap(SymbolTable::pixmap(name, size, color.current(), parent->devicePixelRatioF()));
    icon->setAlignment(Qt::AlignHCenter);
    return icon;
}

}  // namespace goals_view

GoalsView::GoalsView(AppData& data, QWidget* parent)
    : Screen(parent),
      data_(data),
      sheets_(new GoalSheets(data, this)),
      title_(ThemedText::label({}, TypeScale::Style::title2, Theme::text())),
      add_(new QPushButton(this)),
      segments_(new ZazorSegmentedControl(this)),
      scroll_(new QScrollArea(this))
{
    setObjectName(QStringLiteral("screen.GoalsView"));
    setAutoFillBackground(true);
    title_->setObjectName(QStringLiteral("goals.title"));
    title_->setFont(TypeScale::font(TypeScale::Style::title2, QFont::Bold));
    add_->setObjectName(QStringLiteral("goals.new"));
    add_->setIcon(SymbolTable::icon(u"plus", Theme::primary()));
    add_->setFlat(true);
    ZazorButtonRoles::set(add_, ZazorButtonRole::plain);
    connect(add_, &QPushButton::clicked, this, [this] { sheets_->create(std::nullopt); });
    // The desktop's form of the list's refresh: the Refresh key.
    auto* refreshKey = new QShortcut(RefreshKey::sequence(), this);
    refreshKey->setObjectName(QStringLiteral("goals.refresh"));
    connect(refreshKey, &QShortcut::activated, this, &GoalsView::retry);
    segments_->setObjectName(QStringLiteral("goals.segments"));
    segments_->addSegment(QStringLiteral("goals.segment.open"));
    segments_->addSegment(QStringLiteral("goals.segment.archive"));
    // Set before chosen is connected, so this first selection cannot reach setArchive().
    segments_->setCurrent(0);
    connect(segments_, &ZazorSegmentedControl::chosen, this, [this](int index) { setArchive(index == 1); });

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(title_, 1);
    titleRow->addWidget(add_);
    scroll_->setObjectName(QStringLiteral("goals.scroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, int(Theme::Space::s), pad, 0);
    layout->setSpacing(pad);
    layout->addLayout(titleRow);
    layout->addWidget(segments_);
    layout->addWidget(scroll_, 1);

    connect(&data_.goals(), &GoalsModel::changed, this, &GoalsView::refresh);
    // Each run: the goals (and the archive on its segment), then the circles
    // that name people and circles on the cards.
    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard guard) -> QCoro::Task<> {
        // load() handles its own failures, so the circles are asked for even when the goals could
        // not be fetched. The guard is checked after each await, before any member is used. If the
        // circles fail, the ones from an earlier run stay in use.
        co_await load();
        if (!guard)
            co_return;
        const ZazorClient client = data_.client();
        try {
            QList<FamilyCircle> circles = co_await client.circles();
            if (!guard)
                co_return;
            circles_ = std::move(circles);
            refresh();
        } catch (const std::exception&) {
        }
    });
    updateTaskId();
    connect(&data_, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        if (which == AppData::Revision::circles)
            updateTaskId();
    });
    // Called directly, not through refresh(), so the screen has its texts and content as soon as
    // it is constructed.
    rebuild();
}

void GoalsView::updateTaskId()
{
    // Either part changing gives a new id: at circles revision 4, going from the open goals to the
    // archive turns "4:false" into "4:true".
    setTaskId(QStringLiteral("load"), QStringLiteral("%1:%2").arg(data_.revision(AppData::Revision::circles))
                                          .arg(archive_ ? QStringLiteral("true") : QStringLiteral("false")));
}

void GoalsView::setArchive(bool archive)
{
    // The control is set before the early return, so it matches the shown list also when
    // setArchive() is called from code with the value already in force.
    segments_->setCurrent(archive ? 1 : 0);
    if (archive_ == archive)
        return;
    archive_ = archive;
    refresh();
    // No fetch is started here; the archive's loading hangs on the "load" task getting a new id.
    // The refresh() above redraws with what is already held.
    updateTaskId();
}

QCoro::Task<> GoalsView::load()
{
    QPointer<GoalsView> self(this);
    GoalsModel* goals = &data_.goals();
    co_await goals->load();
    // A guest asks too: the workspace's refusal is the archive's failure.
    if (!self || !archive_)
        co_return;
    try {
        QList<Components::Schemas::Goal> archived = co_await goals->fetchArchived();
        if (!self)
            co_return;
        archived_ = std::move(archived);
        archiveFailed_ = false;
    } catch (const std::exception&) {
        if (!self)
            co_return;
        // archived_ is left as it was, so an archive fetched earlier stays on screen after a
        // failed reload.
        archiveFailed_ = true;
    }
    refresh();
}

void GoalsView::retry()
{
    // Runs under its own name beside the "load" task and repeats only the goals, not the circles.
    // The Refresh key and the retry button both come here.
    tasks().start(QStringLiteral("retry"), [this](TaskGuard) -> QCoro::Task<> { co_await load(); });
}

void GoalsView::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    // All translated texts are set in rebuild(), so building again is enough to change the
    // language.
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void GoalsView::refresh()
{
    // Built again from the event loop: a change may come from a click on a
    // control that the rebuild replaces.
    if (refreshPending_)
        return;
    // Further calls before the queued rebuild runs are dropped, so a burst of signals costs one
    // rebuild. The flag is cleared before rebuild(), so a change that comes during it can queue
    // another.
    refreshPending_ = true;
    QMetaObject::invokeMethod(this, [this] {
        refreshPending_ = false;
        rebuild();
    }, Qt::QueuedConnection);
}

void GoalsView::rebuild()
{
    const GoalsModel& model = data_.goals();
    title_->setText(L10n::Goals::title());
    add_->setAccessibleName(L10n::Goals::new_());
    add_->setToolTip(L10n::Goals::new_());
    // These names must stay the same as those given to addSegment() in the constructor; with a
    // name that matches nothing, findChild() returns null.
    segments_->findChild<QPushButton*>(QStringLiteral("goals.segment.open"))->setText(L10n::Goals::Tabs::open());
    segments_->findChild<QPushButton*>(QStringLiteral("goals.segment.archive"))->setText(L10n::Goals::Tabs::archive());

    // The order of the cases matters. Goals at hand are drawn even if the last load failed.
    // Failure is asked before loaded(), because the model keeps loaded() true after a later
    // failure: an empty list loaded once and then a failed reload must show the retry, not the
    // empty state.
    const QList<Components::Schemas::Goal>& shown = archive_ ? archived_ : model.open();
    QWidget* content;
    // A guest's open goals never load: that segment says why instead of
    // waiting. The archive is asked for, and its refusal shown with a retry.
    if (!model.enabled() && !archive_)
        content = failure(false);
    else if (!shown.isEmpty())
        content = cards(shown);
    else if (model.failed() || (archive_ && archiveFailed_))
        content = failure(true);
    else if (model.loaded())
        content = empty();
    else {
        content = ProgressSpinner::centred(nullptr, 28);
        content->setObjectName(QStringLiteral("goals.loading"));
    }
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("goals.column"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, int(Theme::Space::l));
    layout->addWidget(content);
    layout->addStretch(1);
    // takeWidget() hands the old column over to the caller, so it is deleted here; on the first
    // build it returns null, which delete accepts.
    delete scroll_->takeWidget();
    scroll_->setWidget(column);
}

QWidget* GoalsView::cards(const QList<Components::Schemas::Goal>& goals)
{
    auto* card = new IslandCard;
    card->setObjectName(QStringLiteral("goals.list"));
    for (int i = 0; i < goals.size(); ++i) {
        AppRouter* router = &data_.router();
        // The third argument tells a row whether another follows: three goals give true, true,
        // false. The click action holds the router and a copy of the id, so it depends neither on
        // this view nor on the list that was passed in.
        card->addWidget(new GoalCardRow(goals[i], circles_, i < goals.size() - 1,
                                        [router, id = goals[i].id] { router->open(Route::goal(id)); }));
    }
    return card;
}

// The flag chooses the wording and the retry button, and is not a test of the account: a guest
// whose archive request was refused also gets true, and so can try again.
QWidget* GoalsView::failure(bool signedIn)
{
    auto* panel = new QWidget;
    panel->setObjectName(signedIn ? QStringLiteral("goals.failed") : QStringLiteral("goals.noAccount"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, goals_view::emptyInset, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(goals_view::symbol(panel, u"wifi.exclamationmark", 36, Theme::textMuted()));
    // A guest's goals would live on the service, which a guest has no account on.
    layout->addWidget(goals_view::centred(signedIn ? L10n::Common::error() : L10n::Guest::line(),
                                          TypeScale::Style::headline, Theme::text()));
    layout->addWidget(goals_view::centred(L10n::Sync::requiresConnection(), TypeScale::Style::subheadline, Theme::textMuted()));
    if (!signedIn)
        return panel;
    auto* retry = new QPushButton(L10n::Common::retry(), panel);
    retry->setObjectName(QStringLiteral("goals.retry"));
    ZazorButtonRoles::set(retry, ZazorButtonRole::primary);
    connect(retry, &QPushButton::clicked, this, &GoalsView::retry);
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    return panel;
}

QWidget* GoalsView::empty()
{
    // Built without a parent, like the other contents; adding it to the column's layout in
    // rebuild() gives it its owner.
    auto* panel = new QWidget;
    panel->setObjectName(archive_ ? QStringLiteral("goals.archiveEmpty") : QStringLiteral("goals.empty"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, goals_view::emptyInset, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(goals_view::symbol(panel, u"scope", 40, Theme::warning()));
    layout->addWidget(goals_view::centred(archive_ ? L10n::Goals::archiveEmpty() : L10n::Goals::Empty::title(),
                                          TypeScale::Style::headline, Theme::text()));
    if (!archive_)
        layout->addWidget(goals_view::centred(L10n::Goals::Empty::hint(), TypeScale::Style::subheadline, Theme::textMuted()));
    return panel;
}
