/*
 * Builds one space's items screen and keeps it in step with SpaceItemsModel. User actions go to
 * the model; its changed() leads to refresh(), which picks the page, refills texts, header and
 * menu, and opens or closes the delete question, while itemsChanged() updates the rows and the
 * menus that depend on them. The sheets open and close by flags in the model. Loading begins with
 * appear(), and the spinner shows until then. The list does not scroll itself: it is made as tall
 * as its rows inside an outer scroll area, so fitList() must run after each change of rows or
 * width.
 */
#include "DozudOru/spaces/SpaceItemsView.h"

#include "DozudOru/itemcard/CardConfirmation.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/goals/GoalStepLines.h"
#include "DozudOru/guest/HintBanner.h"
#include "DozudOru/islands/OverlayPill.h"
#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/items/ItemRow.h"
#include "DozudOru/items/ItemRowDelegate.h"
#include "DozudOru/root/motion/RiseRows.h"
#include "DozudOru/items/ItemsModel.h"
#include "DozudOru/mainwindow/ListEmptyState.h"
#include "DozudOru/spaces/SpacesRules.h"
#include "DozudOru/world/interior/LookSheet.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/voice/DictateField.h"
#include "DozudOru/world/room/SpaceWorldView.h"
#include "ZazorKit/session/Session.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/RouteDestination.h"
#include "DozudOru/spaces/RenameSpaceSheet.h"
#include "DozudOru/spaces/SpaceBanner.h"
#include "DozudOru/spaces/SpaceItemsModel.h"
#include "DozudOru/spaces/SpaceItemsRows.h"
#include "DozudOru/spaces/SpaceViewModePicker.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/AccessibleActions.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Hints.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Look.h"
#include "l10n/generated/Settings.h"
#include "l10n/generated/SpaceItems.h"
#include "l10n/generated/Spaces.h"
#include "platform/clock/Clock.h"
#include "design-system/ui/RefreshKey.h"

#include <QtCore/QEvent>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QResizeEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace space_items_view {

// These are positions in the content stack and must match the order in which the constructor adds
// the pages. The room has no entry because it is added later and selected by its widget.
enum Page { loadingPage, listPage };

// The header's heights: the look banner, and the island picture of the
// pixel world.
constexpr int bannerHeight = 96;
constexpr int islandHeight = 168;

QToolButton* iconButton(const QString& objectName, const QString& symbol, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIcon(SymbolTable::icon(symbol, Theme::text()));
    const int side = TypeScale::size(TypeScale::Style::title3);
    button->setIconSize(QSize(side, side));
    return button;
}

// A small capsule over the header picture.
QPushButton* pill(const QString& objectName, const QString& symbol, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
    if (!symbol.isEmpty())
        button->setIcon(SymbolTable::icon(symbol, Theme::text()));
    ZazorButtonRoles::set(button, ZazorButtonRole::secondary);
    return button;
}

} // namespace space_items_view

SpaceItemsView::SpaceItemsView(const Space& space, AppData& data, Session* session, QWidget* parent)
    : Screen(parent), data_(data), model_(new SpaceItemsModel(space, data, this)), session_(session)
{
    setObjectName(QStringLiteral("spaceItems"));
    setAutoFillBackground(true);
    // The rows keep a pointer to the clock and ask it for the time whenever they need it, so the
    // app data must outlive this view.
    rows_ = new SpaceItemsRows(*model_, [clock = &data.clock()] { return clock->now(); }, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, int(Theme::Space::s), 0, 0);
    column->setSpacing(int(Theme::Space::s));
    column->addWidget(buildTitleRow());
    modes_ = new SpaceViewModePicker(QStringLiteral("spaceItems.view"), this);
    modes_->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), int(Theme::Space::s));
    connect(modes_, &SpaceViewModePicker::chosen, model_, &SpaceItemsModel::setViewMode);
    column->addWidget(modes_);
    content_ = new QStackedWidget(this);
    content_->addWidget(ProgressSpinner::centred(content_, 28));
    content_->addWidget(buildListPage());
    column->addWidget(content_, 1);

    bindSheets();
    connect(model_, &SpaceItemsModel::changed, this, &SpaceItemsView::refresh);
    // The rows connected to this signal earlier, in their constructor, and Qt runs slots in the
    // order they were connected. They are therefore already rebuilt when the row actions look up
    // the current row.
    connect(model_, &SpaceItemsModel::itemsChanged, this, &SpaceItemsView::refreshRowActions);
    connect(model_, &SpaceItemsModel::itemsChanged, this, &SpaceItemsView::refreshMenu);
    // An island archived from its own page leaves it: back to where it was
    // opened from.
    connect(model_, &SpaceItemsModel::dismissRequested, this, [this] { closePage(routePage()); });
    auto* refreshKey = new QShortcut(RefreshKey::sequence(), this);
    connect(refreshKey, &QShortcut::activated, model_, [this] { model_->refresh(); });
    // Must come last: refresh() uses the title, picker, pages, composer and menu button without
    // checking that they exist.
    refresh();
}

QWidget* SpaceItemsView::buildTitleRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::s), 0);
    title_ = new ElidedLabel(QString(), row);
    title_->setObjectName(QStringLiteral("spaceItems.title"));
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::title2, QFont::Bold), Theme::text());
    layout->addWidget(title_, 1);
    options_ = space_items_view::iconButton(QStringLiteral("spaceItems.options"), QStringLiteral("ellipsis"), row);
    // A click opens the menu directly; the button has no action of its own.
    options_->setPopupMode(QToolButton::InstantPopup);
    layout->addWidget(options_);
    return row;
}

QWidget* SpaceItemsView::buildListPage()
{
    // The hint, the header picture and the composer are the list's first
    // sections: they scroll away with the items, so the list takes its whole
    // height in one scrolling column.
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    const int margin = int(Theme::Space::l);
    column->setContentsMargins(margin, 0, margin, 0);
    column->setSpacing(int(Theme::Space::m));
    hint_ = new HintBanner(QStringLiteral("space"), L10n::Hints::space(), page);
    column->addWidget(hint_);
    banner_ = new SpaceBanner([this] { return data_.client(); }, page);
    column->addWidget(banner_);
    column->addWidget(buildComposer());

    list_ = new QListView(page);
    list_->setObjectName(QStringLiteral("spaceItems.list"));
    list_->setModel(rows_);
    NativeLayout::listStyle(list_);
    // Rows wrap their text, so their heights differ and the list must measure each one.
    list_->setUniformItemSizes(false);
    list_->setMouseTracking(true);
    // Qt builds the context menu from the actions attached to the list, which refreshRowActions()
    // replaces for the current row.
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Together with the fixed vertical size policy this leaves all scrolling to the outer column;
    // fitList() supplies the height.
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Rows are put in order by dragging them; screen readers move them by
    // one place with the rows' own actions.
    AccessibleActions::setRows(list_, [this](const QModelIndex& index) { return moveActions(index); });
    // A drop inside the list reaches the row model's moveRows(), which refuses moves between
    // sections.
    list_->setDragDropMode(QAbstractItemView::InternalMove);
    list_->setDefaultDropAction(Qt::MoveAction);
    list_->setDropIndicatorShown(true);
    auto* delegate = new ItemRowDelegate([this](const Item& item) { model_->toggleDone(item); }, list_);
    GoalStepLines::attach(delegate, list_, data_);
    // The source gives nothing for the header and the placeholder; those rows get their text, font
    // and colour from the row model's data().
    delegate->setRowSource([this](const QModelIndex& index) { return rows_->itemRow(index); });
    list_->setItemDelegate(delegate);
    RiseRows::install(list_, &data_.clock());
    delegate->openRows(list_, [this](const QModelIndex& index) { activate(index); });
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, &SpaceItemsView::refreshRowActions);
    column->addWidget(list_);
    column->addStretch(1);
    empty_ = new ListEmptyState(list_);
    empty_->setMessage(L10n::SpaceItems::empty());
    // Queued so that the list and every other receiver of the reset are done before the rows are
    // measured.
    connect(rows_, &QAbstractItemModel::modelReset, this, &SpaceItemsView::fitList, Qt::QueuedConnection);
    connect(rows_, &QAbstractItemModel::layoutChanged, this, [this] { fitList(); }, Qt::QueuedConnection);
    // Resizes are watched on the list itself, but Qt delivers drag moves to its viewport, so the
    // filter is needed on both.
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);

    scroll_ = new QScrollArea(content_);
    scroll_->setObjectName(QStringLiteral("spaceItems.scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    // The page was created without a parent; the scroll area takes ownership of it here.
    scroll_->setWidget(page);
    return scroll_;
}

QWidget* SpaceItemsView::buildComposer()
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::xs));
    auto* row = new QHBoxLayout;
    row->setSpacing(int(Theme::Space::m));
    composer_ = new QLineEdit(box);
    composer_->setObjectName(QStringLiteral("spaceItems.composer"));
    NativeLayout::textFieldStyle(composer_);
    // textEdited reports only what the user types, not setText(), so when refresh() writes the
    // draft into the field it does not come back as an edit.
    connect(composer_, &QLineEdit::textEdited, model_, &SpaceItemsModel::setDraft);
    // Return does not pass through the send button's enabled state; submit() makes its own check
    // for active dictation.
    connect(composer_, &QLineEdit::returnPressed, model_, &SpaceItemsModel::submit);
    // While dictation listens the send button waits for it.
    new DictateField(
        composer_, data_,
        // Dictation adds to what was typed; the field follows the draft.
        [model = QPointer<SpaceItemsModel>(model_)](const QString& dictated) {
            // Dictated text that arrives after the model is gone is dropped.
            if (model)
                model->appendDictation(dictated);
        },
        [model = QPointer<SpaceItemsModel>(model_)](bool active) {
            // The flag makes canSend() false, and the signal that follows disables the send button
            // through refresh().
            if (model)
                model->setVoiceActive(active);
        });
    row->addWidget(composer_, 1);
    send_ = space_items_view::iconButton(QStringLiteral("spaceItems.send"), QStringLiteral("arrow.up.circle.fill"), box);
    const int side = TypeScale::size(TypeScale::Style::title2);
    send_->setIconSize(QSize(side, side));
    connect(send_, &QToolButton::clicked, model_, &SpaceItemsModel::submit);
    row->addWidget(send_);
    column->addLayout(row);

    notice_ = new QWidget(box);
    auto* noticeRow = new QHBoxLayout(notice_);
    noticeRow->setContentsMargins(0, 0, 0, 0);
    noticeText_ = new QLabel(notice_);
    noticeText_->setObjectName(QStringLiteral("spaceItems.notice"));
    ThemedText::apply(noticeText_, TypeScale::Style::footnote, Theme::textMuted());
    noticeRow->addWidget(noticeText_, 1);
    noticeUndo_ = new QPushButton(notice_);
    noticeUndo_->setObjectName(QStringLiteral("spaceItems.notice.undo"));
    noticeUndo_->setFlat(true);
    noticeUndo_->setFont(TypeScale::font(TypeScale::Style::footnote));
    connect(noticeUndo_, &QPushButton::clicked, model_, &SpaceItemsModel::removeParsedDue);
    noticeRow->addWidget(noticeUndo_);
    column->addWidget(notice_);
    return box;
}

RouteDestination* SpaceItemsView::routePage() const
{
    // Searches upwards through the parents, so it finds a page only while this view sits inside
    // one; otherwise the result is null and closePage() does nothing with it.
    for (QWidget* at = parentWidget(); at; at = at->parentWidget()) {
        if (auto* page = qobject_cast<RouteDestination*>(at))
            return page;
    }
    return nullptr;
}

// Works only on its argument, so it can still run after the view has been destroyed. The page is
// tested before queuing and again when the queued call runs, because it may disappear in between.
void SpaceItemsView::closePage(QPointer<RouteDestination> page)
{
    // Queued, as the rename sheet that archived the island is closing.
    if (page)
        QMetaObject::invokeMethod(page, [page] { if (page) page->goBack(); }, Qt::QueuedConnection);
}

void SpaceItemsView::fitList()
{
    // As tall as all its rows (laid out first); empty, room for its words.
    list_->doItemsLayout();
    // The last row's lower edge gives the total height, as the list shows all rows and is not
    // scrolled. QRect::bottom() is inclusive: a last row ending at y = 199 means 200 pixels, plus
    // the spacing below it. With no rows there is no rectangle to ask for.
    const int count = rows_->rowCount();
    const int rowsHeight = count == 0 ? 0
        : list_->visualRect(rows_->index(count - 1)).bottom() + 1 + list_->spacing();
    // At least two minimum rows high, which leaves room for the empty message, plus the frame at
    // top and bottom.
    list_->setFixedHeight(std::max(rowsHeight, 2 * ItemRow::minimumHeight) + 2 * list_->frameWidth());
}

bool SpaceItemsView::eventFilter(QObject* watched, QEvent* event)
{
    if (!list_)
        return Screen::eventFilter(watched, event);
    if (watched == list_ && event->type() == QEvent::Resize) {
        // Comparing only widths also ends the cycle: fitList() changes the height, and the resize
        // this causes does not ask for another fit.
        const auto* resize = static_cast<QResizeEvent*>(event);
        // Rows wrap to the width: a new width may change their heights.
        if (resize->size().width() != resize->oldSize().width())
            QMetaObject::invokeMethod(this, &SpaceItemsView::fitList, Qt::QueuedConnection);
    } else if (watched == list_->viewport() && event->type() == QEvent::DragMove) {
        // A row dragged towards the column's edge scrolls the column, as the
        // list would scroll itself.
        const QPoint at = list_->viewport()->mapTo(scroll_->widget(), static_cast<QDragMoveEvent*>(event)->position().toPoint());
        // The point has been mapped into the column's coordinates, which is what the scroll area
        // expects. The vertical margin of one minimum row starts the scrolling before the pointer
        // reaches the edge.
        scroll_->ensureVisible(at.x(), at.y(), 0, ItemRow::minimumHeight);
    }
    // The event is passed on, so the list still does its own resizing and drag handling.
    return Screen::eventFilter(watched, event);
}

Session* SpaceItemsView::session() const
{
    return session_;
}

void SpaceItemsView::bindSheets()
{
    renameSheet_ = new SheetHost(this);
    renameSheet_->setObjectName(QStringLiteral("spaceItems.renameSheet"));
    // The model's flag is the only record of whether the sheet is wanted: the first function names
    // the sheet while isEditing() is true, and the last one clears the flag. The look sheet below
    // follows the same pattern with editsLook().
    renameSheet_->bind(
        model_, &SpaceItemsModel::changed,
        [this] { return model_->isEditing() ? QStringLiteral("rename") : QString(); },
        NativeLayout::sheet([this]() -> QWidget* {
            const QPointer<SpaceItemsModel> model(model_);
            // The archive's closing sync may outlive this screen (its route
            // shows "no longer here" once the island is gone): the page that
            // held it still closes.
            const QPointer<RouteDestination> page(routePage());
            // The callbacks capture the guarded model and page but not the view, since they may
            // run after the view is gone. The page is looked up when the sheet is made, while the
            // view still has its parents.
            return new RenameSpaceSheet(
                data_, model_->space(),
                [model](const Space& saved) {
                    if (model)
                        model->spaceChanged(saved);
                },
                [model, page] {
                    // A living model closes the page by way of dismissRequested(); only when it is
                    // gone is the page closed directly, so just one of the two paths runs.
                    if (model)
                        model->archived();
                    else
                        closePage(page);
                });
        }),
        [this] { model_->setEditing(false); });
    lookSheet_ = new SheetHost(this);
    lookSheet_->setObjectName(QStringLiteral("spaceItems.lookSheet"));
    lookSheet_->bind(
        model_, &SpaceItemsModel::changed, [this] { return model_->editsLook() ? QStringLiteral("look") : QString(); },
        NativeLayout::sheet([this]() -> QWidget* {
            // A copy, because the model's space can be replaced while the sheet is open.
            const Space space = model_->space();
            const QPointer<SpaceItemsModel> model(model_);
            // Captured by itself so that the client lookup does not depend on this view.
            AppData& data = data_;
            return new LookSheet([&data] { return data.client(); },
                                 LookOwner::space(space.id), space.look, space.kind, SpacesRules::isPrivate(space),
                                 [model](const std::optional<Look>& look) {
                                     if (model)
                                         model->lookChanged(look);
                                 });
        }),
        [this] { model_->setEditsLook(false); });
}

void SpaceItemsView::appear()
{
    // Can be called each time the screen appears: the list model is made only once, though its own
    // start() is called every time.
    model_->start();
}

void SpaceItemsView::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    // The labels hold finished text, so a new language has to be written into them again.
    if (event->type() == QEvent::LanguageChange)
        refresh();
}

void SpaceItemsView::refresh()
{
    const Space& space = model_->space();
    title_->setText(SpaceDisplay::displayName(space));
    options_->setAccessibleName(L10n::Spaces::Rename::action());
    options_->setToolTip(L10n::Spaces::Rename::action());
    // Until the island's list model exists the spinner stands alone; while
    // that model loads, the List/World switch stands over the spinner.
    modes_->setVisible(model_->items() != nullptr && model_->showsModePicker());
    modes_->setMode(fromRaw<SpaceViewMode>(model_->viewMode()));
    // Loading is tested first: a stored world choice still shows the spinner, and the room is
    // first built when the list model has finished loading.
    if (model_->isLoading())
        content_->setCurrentIndex(space_items_view::loadingPage);
    else if (model_->showsRoom())
        showRoom();
    else
        content_->setCurrentIndex(space_items_view::listPage);
    hint_->setText(L10n::Hints::space());
    empty_->setMessage(L10n::SpaceItems::empty());
    refreshHeader();

    composer_->setPlaceholderText(L10n::SpaceItems::composer());
    // While the user types, field and draft are equal and the field is left alone; setText() would
    // throw the cursor to the end. They differ after a submit, which empties the draft, or after
    // dictation, which extends it.
    if (composer_->text() != model_->draft())
        composer_->setText(model_->draft());
    send_->setEnabled(model_->canSend());
    send_->setIcon(SymbolTable::icon(u"arrow.up.circle.fill", model_->draft().isEmpty() ? Theme::textMuted() : Theme::primary()));
    send_->setAccessibleName(L10n::Calendar::New::addTask());
    notice_->setVisible(model_->parsedNotice().has_value());
    if (model_->parsedNotice())
        noticeText_->setText(model_->parsedNotice()->due);
    noticeUndo_->setText(L10n::Item::Card::dueParsedUndo());
    refreshMenu();
    // At most one question is open at a time. If the pending deletion is cleared elsewhere the box
    // is closed here; its finished handler then calls cancelDelete(), which finds nothing pending
    // and returns.
    if (model_->deleting() && !confirm_)
        showDeleteConfirmation();
    else if (!model_->deleting() && confirm_)
        confirm_->close();
}

void SpaceItemsView::showRoom()
{
    const QList<Item> items = model_->openItems() + model_->doneItems();
    // Without preferences the room is not calm.
    const bool calm = data_.preferences() && data_.preferences()->behaviorEnabled(QStringLiteral("calmWorld"));
    // Built on first use and then kept, so switching between list and room reuses the same widget.
    if (!room_) {
        SpaceWorldView::Inputs inputs;
        inputs.space = model_->space();
        inputs.items = items;
        inputs.isCalm = calm;
        inputs.onOpen = [this](const Item& item) { model_->openItem(item.id); };
        inputs.onSpaceChanged = [this](const Space& space) { model_->spaceChanged(space); };
        inputs.onAdd = [this](const QString& text) { model_->addInRoom(text); };
        room_ = new SpaceWorldView(std::move(inputs), data_, session_, content_);
        content_->addWidget(room_);
        // itemsChanged() does not lead to refresh(), so the room needs its own link to the items.
        // With the room as context, the connection ends when the room is destroyed.
        connect(model_, &SpaceItemsModel::itemsChanged, room_, [this] {
            room_->setItems(model_->openItems() + model_->doneItems());
        });
    }
    // Repeated on every refresh, because an existing room would otherwise keep the space and calm
    // setting it was built with.
    room_->setSpace(model_->space());
    room_->setItems(items);
    room_->setCalm(calm);
    // Reported only on the switch to the room. A refresh while it is already showing reports
    // nothing; coming back from the list or the spinner reports it again.
    if (content_->currentWidget() != room_) {
        content_->setCurrentWidget(room_);
        model_->roomShown();
    }
}

void SpaceItemsView::refreshHeader()
{
    const bool pixel = model_->usesPixelIsland();
    banner_->setSpace(model_->space(), pixel);
    banner_->setFixedHeight(pixel ? space_items_view::islandHeight : space_items_view::bannerHeight);
    // refresh() runs on every keystroke, so the corner button is kept while the header style is
    // unchanged. Looking for a button inside the banner catches the first run, when the style may
    // match but nothing has been built yet.
    if (pixel == pixelHeader_ && banner_->findChild<QPushButton*>())
        return;
    pixelHeader_ = pixel;
    QPushButton* control = nullptr;
    if (pixel) {
        control = new QPushButton(banner_);
        control->setObjectName(QStringLiteral("space.openIsland"));
        control->setFlat(true);
        control->setAccessibleName(L10n::Islands::Task::show());
        auto* text = new QLabel(L10n::Islands::Task::show());
        // White on the pill's dark plate, whatever the button around it says.
        ThemedText::apply(text, TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold),
                          DynamicColor(QStringLiteral("#ffffff"), QStringLiteral("#ffffff")));
        auto* pill = new OverlayPill(true, text, control);
        // The pill lies on top of the button; letting mouse events through makes clicks on it
        // reach the button.
        pill->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* inside = new QHBoxLayout(control);
        const int pad = int(Theme::Space::m);
        inside->setContentsMargins(pad, pad, pad, pad);
        inside->addWidget(pill);
        connect(control, &QPushButton::clicked, model_, &SpaceItemsModel::openIsland);
    } else {
        control = space_items_view::pill(QStringLiteral("space.look"), QStringLiteral("paintbrush"), banner_);
        control->setText(L10n::Look::edit());
        // Only sets the flag; the sheet host bound to it opens the look sheet.
        connect(control, &QPushButton::clicked, model_, [this] { model_->setEditsLook(true); });
    }
    banner_->setCornerControl(control);
}

void SpaceItemsView::refreshMenu()
{
    // The menu is rebuilt whole each time, since the favourite entry and the sort marks are fixed
    // when it is made. A favourite change arrives through changed(), a new sort through
    // itemsChanged(), and both lead here.
    const Space& space = model_->space();
    const bool favorite = space.favorite && *space.favorite;
    QList<MenuAction> entries{
        MenuAction(QStringLiteral("spaceItems.addTask"), L10n::Calendar::New::addTask(), [this] { model_->addTask(); })
            .withSymbol(QStringLiteral("plus")),
        MenuAction(QStringLiteral("spaceItems.favorite"), favorite ? L10n::Spaces::unfavorite() : L10n::Spaces::favorite(),
                   [this] { model_->startToggleFavorite(); })
            .withSymbol(favorite ? QStringLiteral("star.fill") : QStringLiteral("star")),
    };
    // Sorting belongs to the list model, so the submenu is left out until that exists.
    if (model_->items()) {
        const std::optional<ItemOrder::Sort> sort = model_->sort();
        QList<MenuAction> sorts;
        const QList<QPair<ItemOrder::Sort, QString>> choices{{ItemOrder::Sort::manual, L10n::Settings::sortManual()},
                                                             {ItemOrder::Sort::due, L10n::Settings::sortDue()},
                                                             {ItemOrder::Sort::importance, L10n::Settings::sortImportance()}};
        // Each action keeps its own copy of its choice, as the loop variable is gone by the time
        // it is triggered. The mark goes to the choice equal to the current sort; with no sort
        // known, none is marked.
        for (const auto& [choice, text] : choices) {
            sorts.append(MenuAction(QStringLiteral("spaceItems.sort.") + toRaw(choice), text,
                                    [this, choice = choice] { model_->setSort(choice); })
                             .withChecked(sort == choice));
        }
        entries.append(MenuAction(QStringLiteral("spaceItems.sort"), L10n::Settings::sort()).withSubmenu(sorts));
    }
    entries.append(MenuAction(QStringLiteral("spaceItems.rename"), L10n::Spaces::Rename::action(),
                              [this] { model_->setEditing(true); })
                       .withSymbol(QStringLiteral("slider.horizontal.3")));
    ActionMenu::attach(options_, entries);
}

void SpaceItemsView::refreshRowActions()
{
    // Without a current row the index gives row -1, for which item() returns null, as it does for
    // the header and the placeholder. The old actions are then removed, so they cannot act on a
    // row that is no longer current.
    const Item* shown = rows_->item(list_->currentIndex().row());
    if (!shown) {
        ActionMenu::setContextActions(list_, {});
        return;
    }
    // Copied because the pointer leads into the row model's lists, which the next rebuild replaces
    // while the menu action lives on.
    const Item item = *shown;
    ActionMenu::setContextActions(
        list_, {
                   ItemRowDelegate::openWindowAction(item),
                   MenuAction(QStringLiteral("spaceItems.row.delete"), L10n::Common::delete_(),
                              [this, item] { model_->requestDelete(item); })
                       .withSymbol(QStringLiteral("trash"))
                       .withDestructive(),
               });
}

QList<AccessibleAction> SpaceItemsView::moveActions(const QModelIndex& index) const
{
    const Item* shown = rows_->item(index.row());
    if (!shown)
        return {};
    // A screen reader may hold these actions for longer than the rows or the model last, hence the
    // guarded pointer and the copied item.
    const QPointer<SpaceItemsModel> model(model_);
    const Item item = *shown;
    // Both moves are offered on every item row, even the first and last; the model ignores a step
    // beyond the section's end.
    return {{L10n::Common::moveUp(), [model, item] { if (model) model->moveUp(item); }},
            {L10n::Common::moveDown(), [model, item] { if (model) model->moveDown(item); }}};
}

QMessageBox* SpaceItemsView::deleteConfirmation() const
{
    return confirm_;
}

void SpaceItemsView::showDeleteConfirmation()
{
    const QString name = QStringLiteral("spaceItems.deleteConfirm");
    // Guards the confirm callback, which may be called when the model no longer exists.
    const QPointer<SpaceItemsModel> model(model_);
    confirm_ = CardConfirmation::ask(this, name, L10n::Item::Card::DeleteConfirm::title(),
                                     L10n::Item::Card::DeleteConfirm::message(), L10n::Common::delete_(), [model] {
                                         if (model)
                                             model->confirmDelete();
                                     });
    // The box closes before its button's own slot runs: any other way out
    // than Delete keeps the task.
    connect(confirm_, &QMessageBox::finished, this, [this, name] {
        // Cleared before anything else: cancelDelete() emits changed(), and refresh() would
        // otherwise see the box as still open and close it again.
        QMessageBox* box = std::exchange(confirm_, nullptr);
        // The Delete button is recognised by its object name, the box's name plus ".confirm". If
        // it was clicked, the pending item is left in place for confirmDelete(); another button,
        // Escape or closing the box drops it.
        if (!box || box->clickedButton() != box->findChild<QPushButton*>(name + QStringLiteral(".confirm")))
            model_->cancelDelete();
    });
}

void SpaceItemsView::activate(const QModelIndex& index)
{
    // The header and the placeholder have no value for this role, so their id is empty and
    // activating them opens nothing.
    const QString id = index.data(SpaceItemsRows::ItemIdRole).toString();
    if (!id.isEmpty())
        model_->openItem(id);
}
