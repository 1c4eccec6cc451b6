/*
 * Shows the main window as a sidebar of destinations beside a detail area, with the router holding
 * where the user is. A click on a destination row writes to the router through choose(); the
 * router's changed signal then runs refreshRows(), which marks the current row, and
 * refreshDetail(), which builds or adjusts the page stack. Moves inside the stack go back to the
 * router by the callback that makeStack() installs. The store feeds the island rows and the
 * counts: reloadStreams() reads them whole, and followItems() adjusts the counts for single item
 * changes.
 */
#include "DozudOru/app/MacNavigation.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/MacSidebarRow.h"
#include "DozudOru/app/MacViewport.h"
#include "DozudOru/app/StoreFailureText.h"
#include "DozudOru/app/shims/AppTabPresentation.h"
#include "DozudOru/assistant/AssistantView.h"
#include "DozudOru/calendar/CalendarView.h"
#include "ZazorKit/session/Session.h"
#include "DozudOru/finance/FinanceView.h"
#include "DozudOru/messenger/TelegramInboxButton.h"
#include "DozudOru/root/RouteDestination.h"
#include "DozudOru/root/layout/ToolbarIconButton.h"
#include "DozudOru/spaces/SpacesView.h"
#include "DozudOru/world/WorldRollout.h"
#include "DozudOru/talk/TalkListModel.h"
#include "DozudOru/talk/TalkListView.h"
#include "DozudOru/today/TodayView.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/NavigationStack.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Desktop.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Search.h"
#include "l10n/generated/Settings.h"
#include "l10n/generated/Storage.h"
#include "l10n/generated/Tabs.h"
#include "store/LocalStore.h"

#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace mac_navigation {

// Pixels. The minimum and maximum bound what the user can drag to; the ideal, which must lie
// between them, is what fitSidebar() sets until the first drag.
constexpr int sidebarMinimum = 190;
constexpr int sidebarMaximum = 320;
constexpr int sidebarIdeal = 224;

// The line between the sidebar and the detail, which the user drags to
// widen or narrow the sidebar. Qt widens a thin handle's grip on its own.
class SidebarDivider final : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(contentsRect(), Theme::border().current());
    }
};

class SidebarSplit final : public QSplitter {
public:
    using QSplitter::QSplitter;

protected:
    QSplitterHandle* createHandle() override
    {
        return new SidebarDivider(orientation(), this);
    }
};

// The splitter stacks each widget it takes under the ones before it, so a
// screen reader, which reads children in their stacking order, meets the
// detail before the sidebar that stands left of it. Stacked again in their
// order on screen, the handles on top, where they stay grabbable over the
// edges of their neighbours.
void readInScreenOrder(QSplitter* split)
{
    for (int i = 0; i < split->count(); ++i)
        split->widget(i)->raise();
    for (int i = 0; i < split->count(); ++i)
        split->handle(i)->raise();
}

// Takes the rows out of the layout at once but deletes them later: a click on a row can lead
// through refreshRows() to this call, and deleting that row here would destroy it while its own
// clicked signal is still running.
void clear(QVBoxLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Hidden at once, so that neither the eye nor a screen reader meets
        // a row that is going away beside the one made in its place.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

}  // namespace mac_navigation

// Compares the kind and then the one field that belongs to it; the other fields are ignored,
// whatever they hold.
bool MacNavigation::Destination::operator==(const Destination& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::tab:
        return tab == other.tab;
    case Kind::list:
        return list == other.list;
    case Kind::island:
        return islandId == other.islandId;
    }
    return false;
}

// ---- Rules ----

MacNavigation::Destination MacNavigation::selection(const AppRouter& router, const QList<Space>& islands)
{
    // The spaces path matters on the spaces tab alone. It may still hold an island while the user
    // is on Today, and then Today's row is the selected one.
    if (router.tab() != AppTab::spaces)
        return Destination::ofTab(router.tab());
    const QList<Route> path = router.spacesPath();
    if (path.isEmpty())
        return Destination::ofTab(AppTab::spaces);
    // The first route decides, so pages pushed deeper keep the row marked: a path of island A and
    // then a task still selects A.
    const Route& first = path.first();
    if (first.kind() == Route::Kind::space) {
        // An island that has no row, because it is not among those read from the store, marks the
        // Spaces tab instead, so that the sidebar still shows a selection.
        const bool known = std::any_of(islands.cbegin(), islands.cend(),
                                       [&](const Space& space) { return space.id == first.id(); });
        return known ? Destination::ofIsland(first.id()) : Destination::ofTab(AppTab::spaces);
    }
    if (first.kind() == Route::Kind::smart) {
        if (const std::optional<SmartList> list = SmartList::fromRaw(first.id()))
            return Destination::ofList(*list);
    }
    return Destination::ofTab(AppTab::spaces);
}

// Writes the chosen destination to the router and touches no widget itself. Each case sets the
// path before the tab, so that whoever hears of the new tab already finds the path that goes with
// it.
void MacNavigation::choose(AppRouter& router, const Destination& current, const std::optional<Destination>& chosen)
{
    if (!chosen)
        return;
    // The current destination chosen again changes nothing, Today too: a
    // page pushed on a tab goes back with its own back control.
    if (*chosen == current)
        return;
    switch (chosen->kind) {
    case Destination::Kind::tab:
        // Choosing Spaces leads to its overview, not to where the user last was in it: with island
        // A open, the path goes from [A] to empty. The other tabs keep their paths.
        if (chosen->tab == AppTab::spaces) {
            router.setWorldSpaceId(std::nullopt);
            router.raiseWorldResetRevision();
            router.setSpacesPath({});
        }
        router.setTab(chosen->tab);
        return;
    case Destination::Kind::list:
        router.setSpacesPath({Route::smart(chosen->list.rawValue())});
        router.setTab(AppTab::spaces);
        return;
    case Destination::Kind::island:
        router.setSpacesPath({Route::space(chosen->islandId)});
        router.setTab(AppTab::spaces);
        return;
    }
}

QList<AppTab> MacNavigation::presentedTabs(const QList<AppTab>& visible, AppTab selected, bool talkEnabled,
                                           bool financeEnabled)
{
    return AppTab::available(AppTab::presented(visible, selected), talkEnabled, financeEnabled);
}

QString MacNavigation::islandSymbol(const Space& space)
{
    // Private mode is tested first, so a private space owned by a circle shows the lock and not
    // the two people.
    if (space.encMode == QLatin1String("private"))
        return "lock"_sym;
    if (space.owner.kind == QLatin1String("circle"))
        return "person.2"_sym;
    return "house"_sym;
}

// The part of the spaces path that lies above the stack's own root page. With root A, [A, task]
// gives [task] and [A] gives an empty path; a path that starts with B gives an empty one too.
QList<Route> MacNavigation::stackPath(const QList<Route>& spacesPath, const Route& root)
{
    if (spacesPath.isEmpty() || spacesPath.first() != root)
        return {};
    return spacesPath.mid(1);
}

// The reverse of stackPath(): puts the root back in front, so [task] over root A is stored as [A,
// task].
void MacNavigation::writeStackPath(AppRouter& router, const Route& root, const QList<Route>& path)
{
    const QList<Route> current = router.spacesPath();
    // A stack may report its path after the router has moved on to another tab or island. Written
    // then, it would pull the router back to the place just left, so such a report is dropped.
    if (router.tab() != AppTab::spaces || current.isEmpty() || current.first() != root)
        return;
    router.setSpacesPath(QList<Route>{root} + path);
}

// ---- View ----

MacNavigation::MacNavigation(AuthUser user, AppData& data, AppPreferences& preferences, Session* session,
                             QWidget* parent)
    : Screen(parent),
      user_(std::move(user)),
      session_(session),
      data_(data),
      preferences_(preferences),
      router_(data.router())
{
    setObjectName(QStringLiteral("mainNavigation"));
    setMinimumSize(560, 480);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    split_ = new mac_navigation::SidebarSplit(Qt::Horizontal, this);
    split_->setObjectName(QStringLiteral("sidebar.split"));
    split_->setHandleWidth(1);
    split_->setChildrenCollapsible(false);
    layout->addWidget(split_);
    buildSidebar();
    split_->addWidget(sidebar_);

    auto* detailColumn = new QWidget(split_);
    auto* detailLayout = new QVBoxLayout(detailColumn);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(int(Theme::Space::s), int(Theme::Space::s), int(Theme::Space::s), 0);
    toggle_ = new ToolbarIconButton("sidebar.left"_sym, detailColumn);
    toggle_->setObjectName(QStringLiteral("sidebar.toggle"));
    toggle_->setAccessibleName(L10n::string(QStringLiteral("desktop.toggleSidebar")));
    toggle_->setToolTip(toggle_->accessibleName());
    connect(toggle_, &QToolButton::clicked, this, [this] { setSidebarVisible(!sidebarVisible_); });
    bar->addWidget(toggle_);
    bar->addStretch();
    detailLayout->addLayout(bar);
    viewport_ = new MacViewport(nullptr, detailColumn);
    viewport_->setObjectName(QStringLiteral("mainNavigation.detail"));
    detailLayout->addWidget(viewport_, 1);
    // Added second, the detail brings handle 1, the one between the two; Qt keeps handle 0, before
    // the first widget, hidden.
    split_->addWidget(detailColumn);
    // Named here: the splitter names each handle after its widget.
    split_->handle(1)->setObjectName(QStringLiteral("sidebar.divider"));
    mac_navigation::readInScreenOrder(split_);
    // A wider window widens the detail; the sidebar keeps its width.
    split_->setStretchFactor(0, 0);
    split_->setStretchFactor(1, 1);
    // QSplitter sends this signal when a handle is moved, not for setSizes(), so the widths that
    // fitSidebar() sets do not count as the user's choice.
    connect(split_, &QSplitter::splitterMoved, this, [this] { sidebarSized_ = true; });

    // Both run at any router change. refreshRows() and refreshDetail() compare what is shown with
    // what is wanted, so a change that does not concern them rebuilds nothing.
    connect(&router_, &AppRouter::changed, this, [this] {
        refreshRows();
        refreshDetail();
    });
    connect(&preferences_, &AppPreferences::tabsChanged, this, &MacNavigation::refreshRows);
    connect(&preferences_, &AppPreferences::revisionChanged, this, [this] {
        refreshTexts();
        refreshRows();
    });
    connect(&data_, &AppData::talkEnabledChanged, this, &MacNavigation::refreshRows);
    connect(&data_, &AppData::modulesChanged, this, &MacNavigation::refreshRows);
    // Any commit makes the construction's read stale, whatever table it touched. Spaces are read
    // again at once just while the screen is shown; otherwise the next appear() does it.
    connect(&data_.store(), &LocalStore::committed, this, [this](const QStringList& tables) {
        readFresh_ = false;
        if (isAppeared() && tables.contains(QStringLiteral("space")))
            reloadStreams();
    });
    connect(&data_.store(), &LocalStore::itemsChanged, this, &MacNavigation::followItems);
    // Needs the sidebar, the toggle and the viewport to exist, since the two calls below fill
    // their texts, rows and content.
    refreshTexts();
    // Assigned after the call because reloadStreams() clears the flag as it starts. It ends up
    // true when both reads went through, which lets the first appear() skip a second read.
    readFresh_ = reloadStreams();
}

MacNavigation::~MacNavigation() = default;

// Builds the parts that stay for the life of the view. Tab and island rows depend on preferences
// and the store, so their layouts are left empty here for refreshRows() to fill.
void MacNavigation::buildSidebar()
{
    using namespace mac_navigation;
    sidebar_ = new QWidget(split_);
    sidebar_->setObjectName(QStringLiteral("sidebar"));
    sidebar_->setMinimumWidth(sidebarMinimum);
    sidebar_->setMaximumWidth(sidebarMaximum);
    auto* outer = new QVBoxLayout(sidebar_);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(sidebar_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes from row to row; the frame around them is no stop of its
    // own, and it still scrolls the row reached into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(int(Theme::Space::s), int(Theme::Space::m), int(Theme::Space::s), int(Theme::Space::m));
    // Kept for orderSidebar(), which walks this layout to learn the order on screen.
    sidebarRows_ = rows;
    rows->setSpacing(1);

    auto* title = new QLabel(content);
    title->setObjectName(QStringLiteral("sidebar.title"));
    title->setFont(TypeScale::font(TypeScale::Style::headline));
    title->setContentsMargins(8, 0, 0, int(Theme::Space::s));
    rows->addWidget(title);

    MacSidebarRow* search = addRow(rows, QStringLiteral("sidebar.search"), QString(), "magnifyingglass"_sym);
    // Search and profile open something over the page and are no destinations: they are not
    // checkable and leave the selection alone.
    connect(search, &MacSidebarRow::clicked, this, [this] { router_.setShowsSearch(true); });

    tabRows_ = new QVBoxLayout;
    tabRows_->setSpacing(1);
    rows->addLayout(tabRows_);

    if (!data_.isLocal()) {
        auto* inbox = new TelegramInboxButton(data_, true, content);
        inbox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        rows->addWidget(inbox);
    }

    MacSidebarRow* profile = addRow(rows, QStringLiteral("sidebar.profile"), QString(), "person.crop.circle"_sym);
    connect(profile, &MacSidebarRow::clicked, this, [this] { router_.setShowsSettings(true); });

    addHeader(rows, QStringLiteral("sidebar.lists"), QString());
    for (const SmartList list : SmartList::allCases()) {
        MacSidebarRow* row = addRow(rows, QStringLiteral("sidebar.list.") + list.rawValue(), list.title(),
                                    list.systemImage());
        row->setCheckable(true);
        // A click toggles a checkable row. If its list was already the current one, choose()
        // leaves the router alone and no changed signal follows, so refreshRows() is called here
        // to put the check mark back.
        connect(row, &MacSidebarRow::clicked, this,
                [this, list] { choose(router_, selection(), Destination::ofList(list)); refreshRows(); });
        listRows_.insert(list, row);
    }

    islandsHeader_ = addHeader(rows, QStringLiteral("sidebar.islands"), QString());
    islandRows_ = new QVBoxLayout;
    islandRows_->setSpacing(1);
    rows->addLayout(islandRows_);
    rows->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

// The sidebar opens at its ideal width whatever the detail beside it would
// like, and whatever its titles: a longer one is cut on its line and shows
// whole in its tooltip. Once the user has dragged its edge, the width they
// chose holds.
void MacNavigation::fitSidebar()
{
    if (!sidebarSized_)
        setSidebarWidth(mac_navigation::sidebarIdeal);
}

void MacNavigation::setSidebarWidth(int width)
{
    // Moves width between the two panes and keeps their sum: 300 and 700 with a width of 224
    // become 224 and 776. Before the first layout the sum can be 0; the detail then gets 1, so
    // that no negative size is passed.
    QList<int> sizes = split_->sizes();
    if (sizes.size() != 2 || sizes.first() == width)
        return;
    const int whole = sizes.first() + sizes.last();
    split_->setSizes({width, std::max(whole - width, 1)});
}

MacSidebarRow* MacNavigation::addRow(QVBoxLayout* layout, const QString& objectName, const QString& title,
                                     const QString& symbol)
{
    // A nested layout such as tabRows_ reports the widget of the layout it was added to, so its
    // rows become siblings of the fixed ones. orderSidebar() relies on that when it raises them in
    // turn.
    auto* row = new MacSidebarRow(objectName, title, symbol, layout->parentWidget() ? layout->parentWidget() : sidebar_);
    layout->addWidget(row);
    return row;
}

QLabel* MacNavigation::addHeader(QVBoxLayout* layout, const QString& objectName, const QString& title)
{
    auto* header = new QLabel(title, layout->parentWidget());
    header->setObjectName(objectName);
    header->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
    header->setContentsMargins(8, int(Theme::Space::m), 0, 2);
    QPalette palette = header->palette();
    palette.setColor(QPalette::WindowText, Theme::textMuted().current());
    header->setPalette(palette);
    layout->addWidget(header);
    return header;
}

MacNavigation::Destination MacNavigation::selection() const
{
    return selection(router_, islands_);
}

// Reads spaces and counts anew and redraws with what there is. The result is false if a read
// failed in this call; a stream that had already ended is skipped and does not count as a failure.
bool MacNavigation::reloadStreams()
{
    readFresh_ = false;
    bool whole = true;
    // A failed read ends its stream until the next appearance: the rows keep
    // what it read last, and the other stream goes on.
    if (!spacesEnded_) {
        try {
            // If the read throws, the assignment does not happen and islands_ keeps its former
            // rows. The same holds for counts_ below.
            islands_ = data_.store().spaces();
        } catch (const std::exception& error) {
            whole = false;
            spacesEnded_ = true;
            data_.setNotice(L10n::Storage::openFailed(StoreFailureText::reason(error)));
        }
    }
    if (!countsEnded_) {
        try {
            counts_ = data_.store().itemListCounts(user_.id);
        } catch (const std::exception& error) {
            whole = false;
            countsEnded_ = true;
            data_.setNotice(L10n::Storage::openFailed(StoreFailureText::reason(error)));
        }
    }
    refreshRows();
    refreshDetail();
    return whole;
}

// Applies the changes to the counts in memory instead of counting the store again.
void MacNavigation::followItems(const ItemChanges& changes)
{
    // Cleared before the early return: a change that arrives while the screen is hidden is not
    // applied to the counts, so the next appear() has to read again.
    readFresh_ = false;
    if (!isAppeared() || !counts_ || countsEnded_)
        return;
    counts_->apply(changes);
    refreshRows();
}

// The first appearance right after the construction's read (nothing
// written since, nothing failed) shows what that read found. Every other
// one starts both streams afresh.
void MacNavigation::appear()
{
    // The exchange uses the flag up, so the second appearance reads the store even if nothing was
    // written in between.
    if (std::exchange(readFresh_, false))
        return;
    // Both marks must be cleared first, as reloadStreams() passes over a stream that has ended.
    spacesEnded_ = false;
    countsEnded_ = false;
    reloadStreams();
}

// Finds the fixed labels and rows by object name, so these names must match the ones given in
// buildSidebar(). Titles of tabs, lists and islands are set by refreshRows(), which is why a
// preferences revision runs both.
void MacNavigation::refreshTexts()
{
    // Read again at every change of the interface language.
    sidebar_->findChild<QLabel*>(QStringLiteral("sidebar.title"))->setText(L10n::Desktop::appName());
    sidebar_->findChild<MacSidebarRow*>(QStringLiteral("sidebar.search"))->setTitle(L10n::Search::title());
    sidebar_->findChild<MacSidebarRow*>(QStringLiteral("sidebar.profile"))->setTitle(L10n::Settings::profile());
    sidebar_->findChild<QLabel*>(QStringLiteral("sidebar.lists"))->setText(L10n::Islands::List::lists());
    islandsHeader_->setText(L10n::Tabs::spaces());
    toggle_->setAccessibleName(L10n::string(QStringLiteral("desktop.toggleSidebar")));
    toggle_->setToolTip(toggle_->accessibleName());
}

// Brings the rows in line with the router, the preferences and the last read. Rows are made anew
// only when their set or order differs; otherwise the existing ones just get new titles, counts
// and check marks, so keyboard focus stays where it is.
void MacNavigation::refreshRows()
{
    const Destination current = selection();
    // Tab rows, in the order they are presented.
    const QList<AppTab> tabs =
        presentedTabs(preferences_.tabs(), router_.tab(), data_.talkEnabled(), data_.financeEnabled());
    // The tabs now shown are read back from the rows' object names: the prefix has 12 characters,
    // and what follows is the raw value the row was named with. Names must keep that form, since
    // the result of fromRaw() is used unchecked.
    QList<AppTab> shown;
    for (int i = 0; i < tabRows_->count(); ++i) {
        if (auto* row = qobject_cast<MacSidebarRow*>(tabRows_->itemAt(i)->widget()))
            shown.append(*AppTab::fromRaw(row->objectName().mid(int(qstrlen("sidebar.tab.")))));
    }
    if (shown != tabs) {
        mac_navigation::clear(tabRows_);
        tabRowsByTab_.clear();
        // The selected tab takes part in presentedTabs(), so a mere click on a tab can change this
        // list and replace the rows, the clicked one included.
        for (const AppTab tab : tabs) {
            MacSidebarRow* row = addRow(tabRows_, QStringLiteral("sidebar.tab.") + tab.rawValue(),
                                        AppTabPresentation::title(tab), AppTabPresentation::systemImage(tab));
            row->setCheckable(true);
            connect(row, &MacSidebarRow::clicked, this, [this, tab] {
                choose(router_, selection(), Destination::ofTab(tab));
                refreshRows();
            });
            tabRowsByTab_.insert(tab, row);
        }
    }
    for (auto it = tabRowsByTab_.cbegin(); it != tabRowsByTab_.cend(); ++it) {
        it.value()->setTitle(AppTabPresentation::title(it.key()));
        it.value()->setChecked(current == Destination::ofTab(it.key()));
    }
    for (auto it = listRows_.cbegin(); it != listRows_.cend(); ++it) {
        it.value()->setTitle(it.key().title());
        // Without a successful read the row gets no count at all, which differs from a count of 0.
        it.value()->setCount(counts_ ? std::optional<qint64>(counts_->list(it.key())) : std::nullopt);
        it.value()->setChecked(current == Destination::ofList(it.key()));
    }
    // Island rows follow the stored spaces in their order.
    QStringList ids;
    for (const Space& space : islands_)
        ids.append(QStringLiteral("sidebar.island.") + space.id);
    QStringList shownIds;
    for (int i = 0; i < islandRows_->count(); ++i) {
        if (QWidget* row = islandRows_->itemAt(i)->widget())
            shownIds.append(row->objectName());
    }
    // Compares ids and their order alone. A renamed space, or one whose mode changed, keeps its
    // row and gets its new title and symbol in the loop below.
    if (ids != shownIds) {
        mac_navigation::clear(islandRows_);
        islandRowsById_.clear();
        for (const Space& space : islands_) {
            MacSidebarRow* row = addRow(islandRows_, QStringLiteral("sidebar.island.") + space.id,
                                        SpaceDisplay::displayName(space), islandSymbol(space));
            row->setCheckable(true);
            const QString id = space.id;
            connect(row, &MacSidebarRow::clicked, this, [this, id] {
                choose(router_, selection(), Destination::ofIsland(id));
                refreshRows();
            });
            islandRowsById_.insert(space.id, row);
        }
    }
    for (const Space& space : islands_) {
        // Found for each island, because the row names now equal the ids: either they matched
        // already or the rows were just made from islands_.
        MacSidebarRow* row = islandRowsById_.value(space.id);
        row->setTitle(SpaceDisplay::displayName(space));
        row->setSymbol(islandSymbol(space));
        // The empty iterator merely gives both branches one type; the next line tests counts_
        // before it looks at count. An island absent from the counts shows no number instead of 0.
        const auto count = counts_ ? counts_->spaces().constFind(space.id) : QHash<QString, qint64>::const_iterator();
        row->setCount(counts_ && count != counts_->spaces().cend() ? std::optional<qint64>(*count) : std::nullopt);
        row->setChecked(current == Destination::ofIsland(space.id));
    }
    islandsHeader_->setVisible(!islands_.isEmpty());
    // Comes after both groups of rows are in place, as new rows would otherwise stay last in the
    // tab and reading order.
    orderSidebar();
    fitSidebar();
}

void MacNavigation::orderSidebar()
{
    // Tab rows and island rows are made after the rest and again when they
    // change. Tab walks the sidebar top to bottom as it is shown, then goes
    // on to the page; a screen reader, which reads a widget's children in
    // their stacking order, reads them in that order too once each is
    // raised in turn.
    QList<QWidget*> shown;
    // Flattens the nested layouts in place: title, search, the tab rows, then the rest down to the
    // islands. The stretch at the end is neither widget nor layout and is passed over.
    const std::function<void(QLayout*)> walk = [&shown, &walk](QLayout* layout) {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (QWidget* widget = item->widget())
                shown.append(widget);
            else if (item->layout())
                walk(item->layout());
        }
    };
    walk(sidebarRows_);
    QList<QWidget*> order;
    for (QWidget* widget : shown) {
        widget->raise();
        // Raising concerns all widgets, labels too, while the tab chain takes just those that
        // accept focus by Tab.
        if (widget->focusPolicy() & Qt::TabFocus)
            order.append(widget);
    }
    // Tells a running screen reader that the children's order changed, after the raising is done.
    if (QWidget* content = sidebarRows_->parentWidget(); content && QAccessible::isActive()) {
        QAccessibleEvent reordered(content, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reordered);
    }
    // setTabOrder() places its second widget right after the first, so the chain is built front to
    // back: A before B, then B before C. The last row leads on to the sidebar toggle.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    if (!order.isEmpty())
        QWidget::setTabOrder(order.last(), toggle_);
}

// Wraps a root page in a new stack, stores it in stack_ and returns the widget that holds its
// pages. islandRoot is given when the root is itself the first route of the spaces path, and is
// empty when the root stands for a whole tab.
QWidget* MacNavigation::makeStack(QWidget* root, AppTab tab, const std::optional<Route>& islandRoot)
{
    auto* pages = new QStackedWidget;
    pages->setObjectName(QStringLiteral("mainNavigation.stack"));
    stack_ = std::make_shared<NavigationStack<Route>>(pages, root, [this](const Route& route) -> QWidget* {
        auto* page = new RouteDestination(route, data_, session_.data());
        page->setBack([this] {
            if (stack_)
                stack_->back();
        });
        return page;
    });
    stackRoot_ = islandRoot;
    // Tab and root are copied into the callback, so a stack reports for the place it was made for
    // even when the router is elsewhere by then. An island's path needs its root put in front; a
    // tab's path is stored as it is.
    stack_->setOnPathChanged([this, tab, islandRoot](const QList<Route>& path) {
        if (islandRoot)
            writeStackPath(router_, *islandRoot, path);
        else
            router_.setPath(tab, path);
    });
    return pages;
}

void MacNavigation::refreshDetail()
{
    const AppTab tab = router_.tab();
    const QList<Route> spacesPath = router_.spacesPath();
    // Set for an island or a smart list that starts the spaces path. Any other first route, such
    // as a task, leaves it empty, and the Spaces overview stays the root beneath that page.
    std::optional<Route> islandRoot;
    if (tab == AppTab::spaces && !spacesPath.isEmpty()
        && (spacesPath.first().kind() == Route::Kind::space || spacesPath.first().kind() == Route::Kind::smart))
        islandRoot = spacesPath.first();
    // Names the root page, not the pages above it. Going from [A] to [A, task] keeps the key and
    // so the stack; going from [A] to [B], or to another tab, changes it and builds a new stack.
    const QString key = tab.rawValue() + QLatin1Char('|')
        + (islandRoot ? toRaw(islandRoot->kind()) + QLatin1Char(':') + islandRoot->id() : QString());
    if (key != detailKey_) {
        detailKey_ = key;
        stack_.reset();
        // stackRoot_ goes with stack_: makeStack() sets the two together, and the path below is
        // cut by this root.
        stackRoot_.reset();
        QWidget* content = nullptr;
        switch (tab) {
        case AppTab::today:
            content = makeStack(new TodayView(data_), AppTab::today, std::nullopt);
            break;
        case AppTab::calendar: {
            auto* calendar = new CalendarView(data_, user_);
            calendar->setSession(session_);
            content = makeStack(calendar, AppTab::calendar, std::nullopt);
            break;
        }
        case AppTab::ai:
        {
            // The client is looked up at each call, so the assistant uses the session's client
            // while there is a session and the application state's own one otherwise.
            auto* assistant = new AssistantView(data_, [this] {
                return session_ ? session_->client() : data_.client();
            });
            assistant->setSession(session_);
            content = makeStack(assistant, AppTab::ai, std::nullopt);
            break;
        }
        case AppTab::talk: {
            auto* talk = new TalkListView(data_);
            connect(&talk->model(), &TalkListModel::signInRequested, this, &MacNavigation::signInRequested);
            content = makeStack(talk, AppTab::talk, std::nullopt);
            break;
        }
        case AppTab::finance:
            content = makeStack(new FinanceView(data_), AppTab::finance, std::nullopt);
            break;
        case AppTab::spaces:
            if (islandRoot) {
                // The island was opened from the list of islands: its own
                // back button and keys return there.
                auto* island = new RouteDestination(*islandRoot, data_, session_.data());
                // Emptying the path takes the island out of the key, so the overview is built in
                // its place when the router's change comes round.
                const auto toIslands = [this] { router_.setSpacesPath({}); };
                island->setBack(toIslands, L10n::Islands::List::back());
                content = makeStack(island, AppTab::spaces, islandRoot);
                // Must follow makeStack(), which creates the stack this speaks to.
                stack_->setRootBack(toIslands);
            } else {
                // The overview is the root of the tab's whole path: a route
                // opened over it (a task from search, a link to goals or
                // habits) shows its page above it and goes back to it.
                auto* spaces = new SpacesView(data_);
                spaces->setSession(session_);
                // follow() takes the session by reference, so it is left out where there is none.
                if (session_)
                    WorldRollout::follow(*spaces, *session_, data_);
                content = makeStack(spaces, AppTab::spaces, std::nullopt);
            }
            break;
        }
        viewport_->setContent(content);
    }
    if (!stack_)
        return;
    const QList<Route> path = stackRoot_ ? stackPath(spacesPath, *stackRoot_) : router_.path(tab);
    // Ends the round trip between stack and router. A page pushed in the stack is written to the
    // router, whose signal comes back here; the paths are then equal and nothing is set again. A
    // path changed from outside differs and is applied.
    if (stack_->path() != path)
        stack_->setPath(path);
}

QWidget* MacNavigation::detail() const
{
    return viewport_->content();
}

void MacNavigation::setSidebarVisible(bool visible)
{
    sidebarVisible_ = visible;
    sidebar_->setVisible(visible);
}

void MacNavigation::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    const bool narrow = event->size().width() < narrowWidth;
    // Acts when the width crosses narrowWidth, not at each resize, so a sidebar the user has shown
    // or hidden stays so while the window remains on the same side. A width of exactly narrowWidth
    // counts as wide.
    if (narrow_ != narrow) {
        const bool first = !narrow_.has_value();
        narrow_ = narrow;
        // At the first resize there is no former side: a narrow window hides the sidebar, and a
        // wide one leaves it as it is.
        if (!first || narrow)
            setSidebarVisible(!narrow);
    }
}
