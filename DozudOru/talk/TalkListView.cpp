/*
 * Builds the chats screen and keeps it in step with a TalkListModel, which holds the threads, the
 * filter and the flags. User input goes one way, from chips, rows, menus and shortcuts into calls
 * on the model; changes come back through its two signals, which both run showState(). The list's
 * action set follows the current row and serves both the context menu and the menu opened from a
 * row. Sheets for a new chat and for chat information are presented over the screen. Both
 * constructors must set the model before build() runs, since the widgets read it while they are
 * made.
 */
#include "DozudOru/root/layout/ScreenToolButton.h"
#include "DozudOru/talk/TalkListView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/talk/TalkListItems.h"
#include "DozudOru/talk/TalkListModel.h"
#include "DozudOru/talk/TalkPersonPicker.h"
#include "DozudOru/talk/TalkThreadRowDelegate.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/bubbles/TalkPlaybackBar.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/ElidedLabel.h"
#include "DozudOru/talk/info/TalkInfoSheet.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "l10n/generated/Talk.h"
#include "design-system/ui/RefreshKey.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::TalkThread;

namespace talk_list_view {

// The shared look of the screen's text lines: wrapped, with the same side margins. The text stays
// empty here and is filled in by retranslate() or showState().
QLabel* note(const QString& objectName, TypeScale::Style style, const DynamicColor& colour, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), 0);
    ThemedText::apply(label, style, colour);
    return label;
}

}  // namespace talk_list_view

// The model is a child of this view and goes away with it, so the view also starts and stops its
// loads.
TalkListView::TalkListView(AppData& data, QWidget* parent)
    : Screen(parent), model_(new TalkListModel(data, this)), ownsLoad_(true)
{
    build();
}

// ownsLoad_ keeps its default of false: appear() and disappear() leave this model alone, and its
// owner decides when it loads. The view keeps a plain pointer, so the model has to outlive it.
TalkListView::TalkListView(TalkListModel& model, QWidget* parent) : Screen(parent), model_(&model)
{
    build();
}

// Widgets are added in the order they stand on screen, top to bottom. retranslate() and
// showState() come last because they use the labels, buttons and chips without checking for null.
void TalkListView::build()
{
    setObjectName(QStringLiteral("talk"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, int(Theme::Space::s), 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(buildTitleRow());
    // What the user left playing (a note, an audio file) stays in reach here.
    layout->addWidget(new TalkPlaybackBar(model_->me(), true, TalkVoicePlayback::shared(), this));
    layout->addWidget(buildSignIn());
    disabled_ = talk_list_view::note(QStringLiteral("talk.disabled"), TypeScale::Style::body, Theme::textMuted(), this);
    layout->addWidget(disabled_);
    layout->addWidget(buildFilterBar());
    // Nothing under the filter: the words come first, before the pin note.
    empty_ = talk_list_view::note(QStringLiteral("talk.empty"), TypeScale::Style::body, Theme::textMuted(), this);
    layout->addWidget(empty_);
    pinLimit_ = talk_list_view::note(QStringLiteral("talk.pinLimit"), TypeScale::Style::footnote, Theme::textMuted(), this);
    layout->addWidget(pinLimit_);

    items_ = new TalkListItems(*model_, this);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("talk.list"));
    list_->setModel(items_);
    auto* rowDelegate = new TalkThreadRowDelegate(*items_, list_);
    // The delegate asks for the client through a guarded pointer each time it needs one; once the
    // model is gone it gets none instead of reading a dead object.
    rowDelegate->setLookClient([model = QPointer<TalkListModel>(model_)]() -> std::optional<ZazorClient> {
        return model ? std::optional<ZazorClient>(model->client()) : std::nullopt;
    });
    list_->setItemDelegate(rowDelegate);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setUniformItemSizes(false);
    list_->setMouseTracking(true);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With this policy Qt builds the context menu from the list's own actions, the ones
    // refreshRowActions() sets for the current row.
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    list_->setDragDropMode(QAbstractItemView::DragDrop);
    list_->setDefaultDropAction(Qt::MoveAction);
    list_->setDropIndicatorShown(true);
    list_->viewport()->setAutoFillBackground(false);
    list_->setAutoFillBackground(false);
    // Mouse events of a scroll area arrive at its viewport and key events at the list itself, so
    // eventFilter() has to watch both.
    list_->viewport()->installEventFilter(this);
    list_->installEventFilter(this);
    // setModel() gives the list a new selection model, so this connection is only good when made
    // after it.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, &TalkListView::refreshRowActions);
    // A reset drops the current index without a currentChanged signal; without this line the
    // actions of a row that is gone would stay on the list.
    connect(items_, &QAbstractItemModel::modelReset, this, &TalkListView::refreshRowActions);
    layout->addWidget(list_, 1);

    pickerHost_ = new SheetHost(this);
    // When the picker closes, the host's write-back clears the flag that openPicker() set; the
    // information sheet below does the same for infoThread_.
    pickerHost_->setWriteBack([this] { picking_ = false; });
    infoHost_ = new SheetHost(this);
    infoHost_->setWriteBack([this] { infoThread_.reset(); });

    auto* refresh = new QShortcut(RefreshKey::sequence(), this);
    connect(refresh, &QShortcut::activated, model_, &TalkListModel::reload);

    // showState() reads everything it shows from the model, so it does not matter which of the two
    // signals came.
    connect(model_, &TalkListModel::listChanged, this, &TalkListView::showState);
    connect(model_, &TalkListModel::stateChanged, this, &TalkListView::showState);
    retranslate();
    showState();
}

QWidget* TalkListView::buildTitleRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(int(Theme::Space::s), 0, int(Theme::Space::s), 0);
    layout->setSpacing(int(Theme::Space::xs));
    back_ = ScreenToolButton::make(QStringLiteral("talk.backToday"), QStringLiteral("chevron.backward"), row);
    back_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(back_, &QToolButton::clicked, model_, &TalkListModel::backToToday);
    layout->addWidget(back_);
    title_ = new ElidedLabel(QString(), row);
    title_->setObjectName(QStringLiteral("talk.title"));
    title_->setContentsMargins(int(Theme::Space::s), 0, 0, 0);
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::title2, QFont::Bold), Theme::text());
    // The title takes all spare width, which pushes the new-chat button to the far edge and leaves
    // the title to be the part that shrinks.
    layout->addWidget(title_, 1);
    newChat_ = ScreenToolButton::make(QStringLiteral("talk.newChat"), QStringLiteral("square.and.pencil"), row);
    connect(newChat_, &QToolButton::clicked, this, &TalkListView::openPicker);
    layout->addWidget(newChat_);
    return row;
}

// The block is built in every case and showState() decides whether it is seen, so a change of
// account state needs no rebuilding.
QWidget* TalkListView::buildSignIn()
{
    signIn_ = new QWidget(this);
    signIn_->setObjectName(QStringLiteral("talk.signIn"));
    auto* layout = new QVBoxLayout(signIn_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    signInHint_ = talk_list_view::note(QStringLiteral("talk.signIn.hint"), TypeScale::Style::body, Theme::text(), signIn_);
    layout->addWidget(signInHint_);
    signInButton_ = new ZazorButton(ZazorButtonStyle::Kind::primary, QString(), signIn_);
    signInButton_->setObjectName(QStringLiteral("talk.signIn.button"));
    // The press only makes the model emit signInRequested; whoever listens to that signal does the
    // signing in.
    connect(signInButton_, &ZazorButton::clicked, model_, &TalkListModel::requestSignIn);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), 0);
    buttonRow->addWidget(signInButton_, 0, Qt::AlignLeft);
    layout->addLayout(buttonRow);
    return signIn_;
}

// One chip for each key in TalkListRules::filters(), in that order. A press sets the model's
// filter, and the picked look follows when showState() runs again.
QWidget* TalkListView::buildFilterBar()
{
    const int side = int(Theme::Space::l);
    const int top = int(Theme::Space::s);
    auto* bar = new HorizontalStrip(int(Theme::Space::s), QMargins(side, top, side, top), this);
    bar->setObjectName(QStringLiteral("talk.filters"));
    for (const QString& filter : TalkListRules::filters()) {
        auto* chip = new IslandChip(TalkListRules::filterTitle(filter), model_->filter() == filter,
                                    [this, filter] { model_->setFilter(filter); }, bar);
        chip->setObjectName(QStringLiteral("talk.filter.") + filter);
        // The key travels with the chip because its title is translated: retranslate() finds the
        // new title by this property, and showState() compares it with the model's filter.
        chip->setProperty("filter", filter);
        bar->addWidget(chip);
        filters_.append(chip);
    }
    return bar;
}

void TalkListView::appear()
{
    if (ownsLoad_)
        model_->start();
}

void TalkListView::disappear()
{
    if (ownsLoad_)
        model_->stop();
}

void TalkListView::changeEvent(QEvent* event)
{
    // The section titles are looked up when the rows are built, so new label texts alone would
    // leave the old language in the list; the rows are rebuilt too.
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        items_->rebuild();
    }
    Screen::changeEvent(event);
}

// Fixed texts are set here rather than at construction, so the first build and a later language
// change take the same path.
void TalkListView::retranslate()
{
    title_->setText(L10n::Talk::chatsTitle());
    back_->setText(L10n::Talk::backToday());
    back_->setAccessibleName(L10n::Talk::backToday());
    newChat_->setToolTip(L10n::Talk::newChat());
    newChat_->setAccessibleName(L10n::Talk::newChat());
    signInHint_->setText(L10n::Talk::Info::signInHint());
    signInButton_->setText(L10n::Talk::Info::signIn());
    disabled_->setText(L10n::Talk::disabled());
    pinLimit_->setText(L10n::Talk::pinLimit());
    for (IslandChip* chip : filters_)
        chip->setTitle(TalkListRules::filterTitle(chip->property("filter").toString()));
    // The empty text depends on both language and filter and is set in showState(), so that has to
    // run after a language change as well.
    showState();
}

// Sets every state-dependent part from the model and keeps nothing itself, so it may run at any
// time and any number of times.
void TalkListView::showState()
{
    const bool local = model_->isLocal();
    signIn_->setVisible(local);
    // chatsOff() needs a finished load and a config. Before that both chatsOn() and chatsOff() are
    // false, so neither this note nor the new-chat button shows.
    disabled_->setVisible(model_->chatsOff());
    empty_->setText(TalkListRules::emptyText(model_->filter()));
    // Until the first load ends an uncached list stays blank under its
    // filters; the title row's pencil is the one way to a new chat. The
    // model says when there is nothing to list, not the rows.
    empty_->setVisible(model_->showsEmptyText());
    pinLimit_->setVisible(model_->pinLimitShown());
    newChat_->setVisible(!local && model_->chatsOn());
    back_->setVisible(model_->showsBackToToday());
    for (IslandChip* chip : filters_)
        chip->setPicked(chip->property("filter").toString() == model_->filter());
}

// Shared by the mouse and the Space key. The kind is tested first for the row that loads earlier
// chats; a row with neither a thread nor a person does nothing.
void TalkListView::activate(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const TalkListItems::Row& row = items_->row(index.row());
    if (row.kind == TalkListItems::Kind::earlier)
        model_->loadMore();
    else if (row.thread)
        model_->open(row.thread->id);
    else if (row.person)
        model_->openContact(*row.person);
}

void TalkListView::showRowMenu(int row, const QPoint& globalPosition)
{
    // Callers outside the class may pass any number, so the range is checked before the row is
    // read. Only thread rows have a menu.
    if (row < 0 || row >= items_->rowCount() || !items_->row(row).thread)
        return;
    // Making the row current runs refreshRowActions() through currentChanged, so the actions
    // belong to this row before they are added to the menu below. If it was current already, no
    // signal comes and the existing actions serve.
    list_->setCurrentIndex(items_->index(row));
    auto* menu = new QMenu(this);
    menu->addActions(list_->actions());
    // popup() returns at once, so the menu has to live on the heap and delete itself on closing.
    // The actions stay with the list, as addActions() does not take them over.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

void TalkListView::refreshRowActions()
{
    const QModelIndex current = list_->currentIndex();
    // With no current row, or one without a thread, the list is left without actions, so no chat's
    // menu can open there.
    if (!current.isValid() || !items_->row(current.row()).thread) {
        ActionMenu::setContextActions(list_, {});
        return;
    }
    // A copy, because the handlers below keep it after the rows have been rebuilt.
    const TalkThread thread = *items_->row(current.row()).thread;
    QList<MenuAction> actions;
    if (thread.pin)
        actions.append(MenuAction(QStringLiteral("talk.unpin"), L10n::Talk::unpin(), [this, thread] { model_->togglePin(thread); })
                           .withSymbol(QStringLiteral("pin.slash")));
    else
        actions.append(MenuAction(QStringLiteral("talk.pin"), L10n::Talk::pin(), [this, thread] { model_->togglePin(thread); })
                           .withSymbol(QStringLiteral("pin")));
    // An absent saved flag counts as not saved, so information is offered for such a chat; a saved
    // one gets only pin and mute.
    if (!thread.saved.value_or(false))
        actions.append(MenuAction(QStringLiteral("talk.info"), L10n::Talk::Info::title(), [this, id = thread.id] { showInfo(id); })
                           .withSymbol(QStringLiteral("info.circle")));
    actions.append(MenuAction(QStringLiteral("talk.mute"), thread.muted ? L10n::Talk::unmute() : L10n::Talk::mute(),
                              [this, thread] { model_->toggleMute(thread); })
                       .withSymbol(QStringLiteral("bell.slash")));
    ActionMenu::setContextActions(list_, actions);
}

bool TalkListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = list_->indexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && index.isValid()) {
            // A left release on the "more" area of a thread row opens its menu; elsewhere on the
            // row it opens the chat. This test comes first, as the area lies inside the row and
            // one click would otherwise open the chat.
            if (items_->row(index.row()).thread
                && TalkThreadRowDelegate::moreRect(list_->visualRect(index)).contains(mouse->position().toPoint())) {
                showRowMenu(index.row(), mouse->globalPosition().toPoint());
                return true;
            }
            // Disabled rows are skipped. The event is not consumed here, so the list still gets
            // its own release handling.
            if (index.flags() & Qt::ItemIsEnabled)
                activate(index);
        }
    }
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The rows are buttons: Space presses the focused one.
        const QModelIndex current = list_->currentIndex();
        // Only a bare Space counts. Returning true keeps the list from also using the key for its
        // selection.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && current.isValid()
            && (current.flags() & Qt::ItemIsEnabled)) {
            activate(current);
            return true;
        }
        if (key->key() == Qt::Key_Menu && list_->currentIndex().isValid()) {
            // visualRect() is in viewport coordinates, so the centre of the row is mapped from the
            // viewport and not from the list.
            showRowMenu(list_->currentIndex().row(), list_->viewport()->mapToGlobal(list_->visualRect(list_->currentIndex()).center()));
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void TalkListView::showInfo(const QString& threadId)
{
    // The model holds the application state through a guarded pointer, so this can be null, and
    // then no sheet opens.
    AppData* data = model_->data();
    if (!data)
        return;
    infoThread_ = threadId;
    // The thread id is part of the key, which gives each chat's sheet a key of its own.
    infoHost_->present(QStringLiteral("info:") + threadId,
                       [data, threadId]() -> QWidget* { return TalkInfoSheet::inSheet(*data, threadId); });
}

void TalkListView::openPicker()
{
    picking_ = true;
    pickerHost_->present(QStringLiteral("picker"), [this]() -> QWidget* {
        // An empty me() is passed on as no id at all, and the picker then leaves nobody out as the
        // user.
        return new TalkPersonPicker(model_->client(), model_->me().isEmpty() ? std::nullopt : std::optional(model_->me()),
                                    [self = QPointer<TalkListView>(this)](const TalkThread& thread) {
                                        // The list may have gone while the service answered.
                                        if (self)
                                            self->model_->open(thread.id);
                                    });
    });
}
