/*
 * Builds the spaces screen and keeps it in step with SpacesModel. Clicks and menu actions go to
 * the model, whose signals come back to choose the visible page, the mode and the sheet. One
 * stacked widget holds the loading, error, list, world, map and pixel pages, and showState() alone
 * switches between them. Sheets take the same path: the model holds a SpacesSheet, and
 * buildSheet() turns it into a widget whose callbacks report to the model. Without the
 * application's data the pixel page does not exist, so code that uses it checks for that first.
 */
#include "DozudOru/root/layout/ScreenToolButton.h"
#include "DozudOru/spaces/SpacesView.h"

#include "DozudOru/energy/EnergyChip.h"

#include "DozudOru/circles/CircleSheet.h"

#include "DozudOru/analytics/TrackScreen.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/guest/HintBanner.h"
#include "DozudOru/guest/HintHelpButton.h"
#include "DozudOru/world/PlaceSheet.h"
#include "DozudOru/world/PlaceSheetHost.h"
#include "DozudOru/world/interior/IslandEditorSheet.h"
#include "DozudOru/app/AppRouter.h"
#include "store/LocalStore.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/layout/ToolbarIconButton.h"
#include "DozudOru/root/sync/SyncStatusHeader.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/sheets/ArchiveContainerSheet.h"
#include "DozudOru/spaces/NewSpaceSheet.h"
#include "DozudOru/spaces/RenameSpaceSheet.h"
#include "DozudOru/spaces/SpaceViewModePicker.h"
#include "DozudOru/spaces/SpacesListModel.h"
#include "DozudOru/spaces/SpacesModel.h"
#include "DozudOru/spaces/SpacesRowDelegate.h"
#include "DozudOru/spaces/SpacesRules.h"
#include "DozudOru/spaces/SpaceViewMode.h"
#include "DozudOru/spaces/SpacesWorldMode.h"
#include "DozudOru/world/map/SpacesMapView.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/world/PixelWorldView.h"
#include "DozudOru/spaces/SpacesPixelHome.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Hints.h"
#include "l10n/generated/Invite.h"
#include "l10n/generated/Search.h"
#include "l10n/generated/Settings.h"
#include "l10n/generated/Spaces.h"
#include "l10n/generated/Tabs.h"
#include "design-system/ui/RefreshKey.h"

#include <QtCore/QEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace spaces_view {

// Indexes into content_, so the order must match the order of the addWidget() calls in build().
// The pixel page comes last because it is optional: leaving it out shifts no other index.
enum ContentPage { loadingPage, errorPage, listPage, worldPage, mapPage, pixelPage };

// The pixel presentation replaces the list and the map while the pixel
// world is on.
bool pixelWorld()
{
    return PixelWorldSetting::enabled();
}

// The new-space sheet's completion, on the screen's model while it lives.
QCoro::Task<> created(QPointer<SpacesModel> model, bool madeCircle, Space space, std::optional<FamilyCircle> circle)
{
    // The pointer is a by-value parameter and so lives in the coroutine's own frame. It is null
    // when the screen's model went away before the form reported its result.
    if (!model)
        co_return;
    if (madeCircle)
        model->circleCreated(space, circle);
    else
        model->spaceCreated(space, circle);
}

} // namespace spaces_view

// Makes its own model, which is a child of the view and is started by appear().
SpacesView::SpacesView(AppData& data, QWidget* parent)
    : Screen(parent), model_(new SpacesModel(data, this)), ownsLoad_(true)
{
    build();
}

// Works on a model the caller supplies. The view does not own it, so the model has to live as long
// as the view uses it.
SpacesView::SpacesView(SpacesModel& model, QWidget* parent) : Screen(parent), model_(&model)
{
    build();
}

// Runs once from either constructor. The texts and the first state come last, since retranslate()
// and showState() touch widgets that are created along the way.
void SpacesView::build()
{
    setObjectName(QStringLiteral("spaces"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, int(Theme::Space::s), 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(buildTitleRow());
    layout->addWidget(buildModePicker());

    content_ = new QStackedWidget(this);
    auto* loading = new QWidget(content_);
    auto* loadingLayout = new QVBoxLayout(loading);
    auto* spinner = new ProgressSpinner(28, loading);
    spinner->setObjectName(QStringLiteral("spaces.loading"));
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    content_->addWidget(loading);
    content_->addWidget(buildErrorBlock());

    rows_ = new SpacesListModel(*model_, this);
    list_ = new QListView(content_);
    list_->setObjectName(QStringLiteral("spaces.list"));
    list_->setModel(rows_);
    auto* rowDelegate = new SpacesRowDelegate(list_);
    // The callback is kept by the delegate and called while painting, so it guards the data with a
    // QPointer. Once the data is gone it gives no client, and no thumbnail is fetched.
    if (const QPointer<AppData> data = model_->data())
        rowDelegate->setLookClient([data]() -> std::optional<ZazorClient> {
            return data ? std::optional<ZazorClient>(data->client()) : std::nullopt;
        });
    list_->setItemDelegate(rowDelegate);
    list_->setFrameShape(QFrame::NoFrame);
    // Section titles and the other rows differ in height, so the view must ask for each row's
    // size.
    list_->setUniformItemSizes(false);
    list_->setMouseTracking(true);
    // The context menu is made of the list's own actions, which refreshRowActions() replaces
    // whenever the current row changes.
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    list_->viewport()->setAutoFillBackground(false);
    list_->setAutoFillBackground(false);
    // A click opens a row; the view's activation (Return, or a click where
    // the style says so) is not a key of this list.
    connect(list_, &QListView::clicked, this, &SpacesView::activate);
    // Must follow setModel(), which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, &SpacesView::refreshRowActions);
    // A model reset clears the current index without a currentChanged signal, so the actions of a
    // vanished row would otherwise remain.
    connect(rows_, &QAbstractItemModel::modelReset, this, &SpacesView::refreshRowActions);
    // The hint is the list's first row: it scrolls away with the rows, so
    // the list takes its whole height in one scrolling column.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list never scrolls by itself: fitList() makes it as tall as its rows, and the scroll
    // area around it does the scrolling.
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(rows_, &QAbstractItemModel::modelReset, this, &SpacesView::fitList);
    connect(rows_, &QAbstractItemModel::layoutChanged, this, [this] { fitList(); });
    connect(rows_, &QAbstractItemModel::rowsInserted, this, [this] { fitList(); });
    connect(rows_, &QAbstractItemModel::rowsRemoved, this, [this] { fitList(); });
    auto* listColumnBox = new QWidget;
    listColumnBox->setObjectName(QStringLiteral("spaces.listColumn"));
    auto* listColumn = new QVBoxLayout(listColumnBox);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(int(Theme::Space::s));
    hint_ = new HintBanner(QStringLiteral("spaces"), L10n::Hints::spaces(), listColumnBox);
    auto* hintRow = new QHBoxLayout;
    hintRow->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), 0);
    hintRow->addWidget(hint_);
    listColumn->addLayout(hintRow);
    listColumn->addWidget(list_);
    // Takes up the spare height, so a short list stays at the top under the hint.
    listColumn->addStretch(1);
    listScroll_ = new QScrollArea(content_);
    listScroll_->setObjectName(QStringLiteral("spaces.listScroll"));
    listScroll_->setFrameShape(QFrame::NoFrame);
    listScroll_->setWidgetResizable(true);
    listScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listScroll_->viewport()->setAutoFillBackground(false);
    listScroll_->setWidget(listColumnBox);
    listColumnBox->setAutoFillBackground(false);
    content_->addWidget(listScroll_);
    fitList();
    content_->addWidget(buildWorld());
    worldMap_ = new SpacesWorldMode(*model_, content_);
    content_->addWidget(worldMap_);
    // While the pixel world is on, the islands page and the island world
    // take the place of the list and the map.
    if (model_->data()) {
        // Made only when the model has application data. Elsewhere a null pixelHome_ is what tells
        // that this page is missing.
        pixelHome_ = new SpacesPixelHome(*model_, content_);
        content_->addWidget(pixelHome_);
    }
    if (AppData* data = model_->data())
        layout->addWidget(new SyncStatusHeader(content_, *data), 1);
    else
        layout->addWidget(content_, 1);
    TrackScreen::attach(this, QStringLiteral("/spaces"));

    // The desktop's form of pulling the list down: in the list, the
    // Refresh key reads the islands and circles again.
    refreshKey_ = new QShortcut(RefreshKey::sequence(), this);
    refreshKey_->setObjectName(QStringLiteral("spaces.refresh"));
    connect(refreshKey_, &QShortcut::activated, model_, &SpacesModel::reload);

    connect(model_, &SpacesModel::stateChanged, this, &SpacesView::showState);
    // The pixel world switched in the settings swaps the presentation at once.
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, &SpacesView::showState);
    sheets_ = new SheetHost(this);
    sheets_->setObjectName(QStringLiteral("spaces.sheet"));
    // The host gets the identity to compare, a builder for the widget and a step that clears the
    // model's sheet, so the model remains the one place that says which sheet is up.
    sheets_->bind(
        model_, &SpacesModel::sheetChanged, [this] { return model_->sheetIdentity(); },
        NativeLayout::sheet([this] { return buildSheet(); }), [this] { model_->setSheet(std::nullopt); });
    retranslate();
    showState();
}

// The title takes the stretch, which pushes the chip, the search and the add button to the right
// end.
QWidget* SpacesView::buildTitleRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::s), 0);
    layout->setSpacing(int(Theme::Space::xs));
    profile_ = ScreenToolButton::make(QStringLiteral("spaces.profile"), QStringLiteral("person.circle"), row);
    connect(profile_, &QToolButton::clicked, model_, &SpacesModel::showSettings);
    layout->addWidget(profile_);
    title_ = new QLabel(row);
    title_->setObjectName(QStringLiteral("spaces.title"));
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::title2, QFont::Bold), Theme::text());
    layout->addWidget(title_, 1);
    layout->addWidget(new EnergyChip(row));
    search_ = ScreenToolButton::make(QStringLiteral("spaces.search"), QStringLiteral("magnifyingglass"), row);
    connect(search_, &QToolButton::clicked, model_, &SpacesModel::showSearch);
    layout->addWidget(search_);
    add_ = ScreenToolButton::make(QStringLiteral("spaces.add"), QStringLiteral("plus"), row);
    // A click opens the menu at once, so the button has no clicked handler; retranslate() attaches
    // the menu.
    add_->setPopupMode(QToolButton::InstantPopup);
    layout->addWidget(add_);
    return row;
}

QWidget* SpacesView::buildModePicker()
{
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), 0);
    layout->setSpacing(int(Theme::Space::s));
    modes_ = new SpaceViewModePicker(QStringLiteral("spaces.view"), bar);
    // The choice makes a round trip: the picker tells the model, and viewModeChanged brings it
    // back to showMode(). A mode changed elsewhere thus reaches the picker the same way.
    connect(modes_, &SpaceViewModePicker::chosen, model_, &SpacesModel::setViewMode);
    connect(model_, &SpacesModel::viewModeChanged, this, &SpacesView::showMode);
    layout->addWidget(modes_, 1);
    worldHint_ = new HintHelpButton(QStringLiteral("world"), L10n::Hints::world(), bar);
    layout->addWidget(worldHint_);
    return bar;
}

void SpacesView::showMode()
{
    // An unknown stored word shows the list, with neither segment chosen.
    modes_->setMode(fromRaw<SpaceViewMode>(model_->viewMode()));
    // A room open on the map closes when the mode changes.
    if (worldMap_)
        worldMap_->closeRoom();
    // The signal is connected before the pages are built, and until they exist there is nothing to
    // switch.
    if (world_)
        showState();
}

QWidget* SpacesView::buildWorld()
{
    world_ = new PixelWorldView(content_);
    world_->setObjectName(QStringLiteral("spaces.world"));
    world_->setAppData(model_->data());
    const auto refresh = [this] { world_->setSpaces(model_->spaces()); };
    // With world_ as the context object, the connection ends when that widget is destroyed, and
    // the lambda cannot run on a dead one.
    connect(model_, &SpacesModel::listChanged, world_, refresh);
    // The signal reports later changes only, so spaces the model already has are handed over here.
    refresh();
    // Shown only without the application's data, where no place sheet can
    // add a task: any place opens the island itself; stepping past either
    // end shows every island at once.
    connect(world_, &PixelWorldView::areaChosen, model_, [this](const Space& space, const QString&) {
        model_->openSpace(space.id);
    });
    connect(world_, &PixelWorldView::overviewRequested, world_, [this] { world_->setOverview(true); });
    return world_;
}

QWidget* SpacesView::buildErrorBlock()
{
    auto* block = new QWidget(content_);
    auto* layout = new QVBoxLayout(block);
    const int margin = int(Theme::Space::xl);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(int(Theme::Space::m));
    layout->addStretch();
    errorText_ = new QLabel(block);
    errorText_->setObjectName(QStringLiteral("spaces.error"));
    errorText_->setAlignment(Qt::AlignCenter);
    errorText_->setWordWrap(true);
    ThemedText::apply(errorText_, TypeScale::Style::body, Theme::textMuted());
    layout->addWidget(errorText_);
    retry_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, QString(), block);
    retry_->setObjectName(QStringLiteral("spaces.retry"));
    // Takes the same path as the Refresh key, which is disabled while the error page shows.
    connect(retry_, &ZazorButton::clicked, model_, &SpacesModel::reload);
    layout->addWidget(retry_, 0, Qt::AlignHCenter);
    layout->addStretch();
    return block;
}

// Its first run, from build(), fills in the labels that were created blank; later runs follow a
// change of language. A new text on this screen has to be set here too, or it keeps the old
// language.
void SpacesView::retranslate()
{
    title_->setText(L10n::Tabs::spaces());
    profile_->setToolTip(L10n::Settings::profile());
    profile_->setAccessibleName(L10n::Settings::profile());
    hint_->setText(L10n::Hints::spaces());
    worldHint_->setText(L10n::Hints::world());
    search_->setToolTip(L10n::Search::title());
    search_->setAccessibleName(L10n::Search::title());
    add_->setToolTip(L10n::Spaces::New::title());
    add_->setAccessibleName(L10n::Spaces::New::title());
    retry_->setText(L10n::Common::retry());
    // The menu is attached anew because its titles are plain strings taken when the actions are
    // made. Capturing this is enough here, as the button is a descendant of the view.
    ActionMenu::attach(add_, {
        MenuAction(QStringLiteral("spaces.add.task"), L10n::Calendar::New::addTask(), [this] { model_->showQuickAdd(); })
            .withSymbol(QStringLiteral("checkmark.circle")),
        MenuAction(QStringLiteral("spaces.add.space"), L10n::Spaces::New::title(), [this] { model_->newSpace(); })
            .withSymbol(QStringLiteral("square.grid.2x2")),
        MenuAction(QStringLiteral("spaces.add.invite"), L10n::Invite::Accept::open(),
                   [this] { model_->joinWithInvitation(); })
            .withSymbol(QStringLiteral("person.badge.plus")),
    });
    showMode();
    rows_->rebuild();
}

void SpacesView::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// Starts only a model this view made itself, and does so on each appearance.
void SpacesView::appear()
{
    if (ownsLoad_)
        model_->start();
}

// Picks the page in a fixed order: loading first, then an error, then the content. A model that is
// loading again therefore hides an earlier error until it is done.
void SpacesView::showState()
{
    // Only the list reloads by hand; the other states have their own ways.
    refreshKey_->setEnabled(false);
    // The pixel world has no mode switch, while it loads or fails too.
    const bool pixel = spaces_view::pixelWorld();
    // Hides the picker's whole bar, so the world's help button beside it goes as well.
    modes_->parentWidget()->setVisible(!(pixel && pixelHome_));
    if (model_->isLoading()) {
        content_->setCurrentIndex(spaces_view::loadingPage);
    } else if (model_->error()) {
        errorText_->setText(*model_->error());
        content_->setCurrentIndex(spaces_view::errorPage);
    } else {
        const bool world = fromRaw<SpaceViewMode>(model_->viewMode()) == SpaceViewMode::world;
        // Returns before the focus and Refresh key steps below: the key stays disabled on the
        // pixel page, and the focus is left where it is.
        if (pixel && pixelHome_) {
            content_->setCurrentIndex(spaces_view::pixelPage);
            return;
        }
        // Without the application's data there is no pixel home: the
        // islands' world stands in for it.
        const bool still = world && pixel;
        // Reached with the pixel world off, or on but without a pixel home. World mode then gives
        // the world page when it is on and the map when it is off; any other mode gives the list
        // in both cases.
        content_->setCurrentIndex(still ? spaces_view::worldPage : world ? spaces_view::mapPage : spaces_view::listPage);
        refreshKey_->setEnabled(content_->currentIndex() == spaces_view::listPage);
        // The map page is a container, so the focus goes to the map inside it. Likewise, the list
        // itself gets it rather than its scroll area.
        QWidget* shown = still ? static_cast<QWidget*>(world_) : world ? static_cast<QWidget*>(worldMap_->map()) : list_;
        shown->setFocus();
    }
}

// Has to run again after each change of the rows, since the fixed height does not follow them.
// Rows of 30, 44 and 44 px with no frame give 118; an empty model gives 0.
void SpacesView::fitList()
{
    // Every row's height, so that the column around scrolls them all.
    int height = 0;
    for (int row = 0; row < rows_->rowCount(); ++row)
        height += list_->sizeHintForRow(row);
    list_->setFixedHeight(height + 2 * list_->frameWidth());
}

// The world map is made in build(), so it exists from the end of the constructor on.
void SpacesView::setSession(Session* session)
{
    worldMap_->setSession(session);
}

// Opens a row by its id and kind. The ids of islands, smart lists and circles go to different
// calls, so the kind must be read from the same index.
void SpacesView::activate(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QString id = index.data(SpacesListModel::IdRole).toString();
    switch (SpacesListModel::RowKind(index.data(SpacesListModel::KindRole).toInt())) {
    case SpacesListModel::RowKind::island:
        model_->openSpace(id);
        break;
    case SpacesListModel::RowKind::smartList:
        model_->openSmartList(id);
        break;
    case SpacesListModel::RowKind::circleHeader:
        model_->openCircle(id);
        break;
    case SpacesListModel::RowKind::header:
    case SpacesListModel::RowKind::empty:
        break;
    }
}

// Keeps the list's context actions matched to the current row. Only an island that the model still
// knows has any; in the other cases the actions are emptied, so that a menu never acts on a row
// left behind.
void SpacesView::refreshRowActions()
{
    const QModelIndex current = list_->currentIndex();
    std::optional<Space> space;
    if (current.isValid() && rows_->kind(current.row()) == SpacesListModel::RowKind::island)
        space = model_->space(rows_->id(current.row()));
    if (!space) {
        ActionMenu::setContextActions(list_, {});
        return;
    }
    // The actions belong to the list and reach the view through this guarded pointer, so a step
    // that fires too late does nothing.
    const QPointer<SpacesView> self(this);
    ActionMenu::setContextActions(list_, islandActions(*space, [self](const std::function<void(SpacesView&)>& step) {
        if (self)
            step(*self);
    }));
}

// Makes the menu for one island without tying it to a view: reach decides, at the moment an action
// fires, whether there is a view to run the step on. The space is captured by value, so the label
// and the toggle work from the same favourite mark, even if the model's copy has changed since.
QList<MenuAction> SpacesView::islandActions(const Space& shown, Reach reach)
{
    const bool favorite = SpacesRules::isFavorite(shown);
    QList<MenuAction> actions{
        MenuAction(QStringLiteral("spaces.row.favorite"), favorite ? L10n::Spaces::unfavorite() : L10n::Spaces::favorite(),
                   [reach, shown] { reach([shown](SpacesView& view) { view.model_->startToggleFavorite(shown); }); })
            .withSymbol(favorite ? QStringLiteral("star.slash") : QStringLiteral("star")),
        MenuAction(QStringLiteral("spaces.row.rename"), L10n::Spaces::Rename::action(),
                   [reach, shown] {
                       reach([shown](SpacesView& view) { view.model_->setSheet(SpacesSheet::renameSpace(shown)); });
                   }),
    };
    // The personal space gets just the first two actions.
    if (SpacesRules::canArchive(shown)) {
        actions.append(MenuAction(QStringLiteral("spaces.row.archive"), L10n::Spaces::Archive::action(),
                                  [reach, shown] {
                                      reach([shown](SpacesView& view) {
                                          view.model_->setSheet(SpacesSheet::archiveSpace(shown));
                                      });
                                  })
                           .withDestructive());
    }
    return actions;
}

// Turns the model's current sheet into a widget, or gives null when there is none or it cannot be
// shown. Forms report through callbacks that hold a guarded model pointer, because a save may end
// after the screen is gone.
QWidget* SpacesView::buildSheet() const
{
    if (!model_->sheet())
        return nullptr;
    // A copy, since setSheet() can replace the model's value while the code below still reads from
    // it.
    const SpacesSheet sheet = *model_->sheet();
    const QPointer<SpacesModel> model(model_);
    switch (sheet.kind()) {
    case SpacesSheet::Kind::newSpace:
    // Both kinds use one form. The flag decides whether it starts with a new circle and which of
    // the model's two completions is called.
    case SpacesSheet::Kind::newCircle: {
        const bool madeCircle = sheet.kind() == SpacesSheet::Kind::newCircle;
        NewSpaceForm::Inputs inputs{model_->client(), model_->circles(), {}, {}, false, false, {}, {}, {}};
        inputs.onCreated = [model, madeCircle](Space space, std::optional<FamilyCircle> circle) {
            return spaces_view::created(model, madeCircle, std::move(space), std::move(circle));
        };
        // For a new circle these are absent, false and absent, as its factory sets none of them.
        inputs.fixedCircleId = sheet.circleId();
        inputs.fixedOnlyMe = sheet.onlyMe();
        inputs.startsWithNewCircle = madeCircle;
        inputs.spot = sheet.spot();
        return new NewSpaceSheet(std::move(inputs), model_->data());
    }
    case SpacesSheet::Kind::renameSpace: {
        // Dereferenced unchecked: the factory of this kind always fills the space, as do those of
        // the other space sheets below.
        const Space space = *sheet.space();
        return new RenameSpaceSheet(
            *model_->data(), space,
            [model](const Space& saved) {
                if (model)
                    model->replaceSpace(saved);
            },
            [model, space] {
                if (model)
                    model->removeSpace(space);
            });
    }
    case SpacesSheet::Kind::archiveSpace: {
        const Space space = *sheet.space();
        return new ArchiveContainerSheet(*model_->data(), space, [model, space] {
            if (model)
                model->removeSpace(space);
        });
    }
    case SpacesSheet::Kind::circle: {
        // Without application data the user id is empty, and the sheet is not given the data
        // afterwards either.
        auto* circleSheet = new CircleSheet(
            model_->client(), model_->data() ? model_->data()->userId() : QString(), *sheet.circle(),
            model_->circleSpaces(*sheet.circle()),
            [model](const FamilyCircle& changed) {
                if (model)
                    model->circleChanged(changed);
            },
            [model](const FamilyCircle& gone) {
                if (model)
                    model->circleGone(gone);
            });
        if (model_->data())
            circleSheet->setAppData(*model_->data());
        return NativeLayout::sheetFrame(circleSheet);
    }
    case SpacesSheet::Kind::customize: {
        const Space space = *sheet.space();
        // Stays absent when no circle the model lists has the owner's id, as with an island shared
        // from a circle the user is not in.
        std::optional<FamilyCircle> circle;
        for (const FamilyCircle& each : model_->circles()) {
            if (each.id == space.owner.id) {
                circle = each;
                break;
            }
        }
        return NativeLayout::sheetFrame(new IslandEditorSheet(*model_->data(), space, circle, false,
                                                              [model](const Space& saved) {
                                                                  if (model)
                                                                      model->replaceSpace(saved);
                                                              }),
                                        720, 760);
    }
    case SpacesSheet::Kind::place: {
        // The place's open tasks as the pixel world holds them, in its order;
        // they follow the store while the sheet is up.
        AppData* data = model_->data();
        // The tasks come from the pixel home and the sheet needs the data, so no sheet is built if
        // either is missing.
        if (!data || !pixelHome_)
            return nullptr;
        const Space space = *sheet.space();
        const QPointer<SpacesPixelHome> home(pixelHome_);
        // Looks the items up afresh on each call: once to fill the sheet and again after every
        // change. It captures by value because it outlives this function.
        const auto itemsHere = [home, id = space.id, area = sheet.area()] {
            return home ? PlaceSheetHost::itemsOf(home->items(), id, area) : QList<Item>();
        };
        const QPointer<AppData> guarded(data);
        const QPointer<SheetHost> host(sheets_);
        auto* place = new PlaceSheet(
            *data, space, sheet.area(), itemsHere(),
            [guarded, host](const Item& item) {
                // The sheet is dismissed before the route opens, so the new page does not come up
                // behind it. Host and data are guarded separately, since either may be gone by the
                // time of the click.
                if (host)
                    SheetHost::dismissSheet(host->dialog());
                if (guarded)
                    guarded->router().open(Route::item(item.id));
            },
            [guarded, host, id = space.id] {
                if (host)
                    SheetHost::dismissSheet(host->dialog());
                if (guarded)
                    guarded->router().open(Route::space(id));
            });
        // The sheet is the context object, so closing it for good ends the updates, and the lambda
        // cannot reach a deleted sheet.
        connect(pixelHome_, &SpacesPixelHome::itemsChanged, place, [place, itemsHere] { place->setItems(itemsHere()); });
        return NativeLayout::sheetFrame(place);
    }
    }
    // Every kind returns from the switch, so only a value outside the enum gets here.
    return nullptr;
}
