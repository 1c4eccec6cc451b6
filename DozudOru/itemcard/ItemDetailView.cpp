/*
 * Puts one item on screen as a scrolled form of sections and keeps typed text, focus and sheets in
 * step with the card's model. Model signals lead to refresh() or onItemChanged(), which bring the
 * sections up to date. Title, note and step texts are held here while typed and reach the model
 * when their field is left or the card disappears. Focus has two holders, focus_ for registered
 * fields and noteFocused_ for the note editor, and announceField() tells the model which part is
 * being edited. Coroutines hold a QPointer to the screen and check it after a wait before using
 * the screen again.
 */
#include "DozudOru/itemcard/ItemDetailView.h"

#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/ItemNoteEditor.h"
#include "DozudOru/app/PushCenter.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/booking/setup/ItemBookingSection.h"
#include "DozudOru/guest/HintBanner.h"
#include "DozudOru/guests/EventGuestsSection.h"
#include "DozudOru/sheets/DelegateItemSheet.h"
#include "DozudOru/spaces/NewSpaceSheet.h"
#include "DozudOru/itemcard/AssigneesSheet.h"
#include "DozudOru/itemcard/CardConfirmation.h"
#include "DozudOru/itemcard/ItemAttachmentsSection.h"
#include "DozudOru/itemcard/ItemCardFooter.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/itemcard/ItemHistorySheet.h"
#include "DozudOru/itemcard/ItemMarksSection.h"
#include "DozudOru/itemcard/ItemNoteSection.h"
#include "DozudOru/itemcard/ItemPeopleRows.h"
#include "DozudOru/itemcard/ItemRemindersPrompt.h"
#include "DozudOru/itemcard/ItemScheduleRows.h"
#include "DozudOru/itemcard/ItemStepsSection.h"
#include "DozudOru/itemcard/ItemTitleSection.h"
#include "DozudOru/islands/NotificationPermissionSheet.h"
#include "ZazorKit/session/Session.h"
#include "ZazorKit/tasks/RemindersPrompt.h"
#include "design-system/ui/SheetDialog.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/ElidedLabel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Hints.h"
#include "l10n/generated/Item.h"
#include "platform/notifications/NotificationCenter.h"

#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace item_detail_view {

constexpr int maximumWidth = 860;
const QString pixelWorldKey = QStringLiteral("world.pixel.enabled");

// One group of the form: its rows on the surface colour, rounded.
QFrame* group(QWidget* content, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("item.group"));
    frame->setAutoFillBackground(true);
    CardStyle::tint(frame, QPalette::Window, Theme::surface());
    auto* layout = new QVBoxLayout(frame);
    const int pad = int(Theme::Space::m);
    layout->setContentsMargins(pad, pad, pad, pad);
    // This makes content a direct child of the frame. refreshVisibility() and setNoteFocused()
    // count on that when they reach the frame through parentWidget().
    layout->addWidget(content);
    return frame;
}

QString editingText(const Editor& editor)
{
    using namespace L10n::Item::Card;
    if (!editor.field)
        return Editing::viewing(editor.name);
    switch (*editor.field) {
    case EditingField::title: return Editing::title(editor.name);
    case EditingField::notes: return Editing::notes(editor.name);
    case EditingField::steps: return Editing::steps(editor.name);
    case EditingField::schedule: return Editing::schedule(editor.name);
    }
    // Reached only by a value outside the cases above. With no default label, the compiler can
    // warn when a new field is not handled.
    return Editing::viewing(editor.name);
}

// The new-circle sheet of the delegation: the created island goes back to
// the delegation sheet, which lists it once the card's spaces are reloaded.
QCoro::Task<> handOver(DelegateItemSheet::Created created, Space island, std::optional<FamilyCircle> circle)
{
    // A coroutine in form only: the form's callback returns a task, but nothing here waits.
    created(island, circle);
    co_return;
}

QWidget* newCircleSheet(const ZazorClient& client, AppData* data, const QList<FamilyCircle>& circles,
                        const DelegateItemSheet::Created& created)
{
    NewSpaceForm::Inputs inputs{client, circles, {}, {}, false, true, {}, {}, {}};
    // The callback is captured by copy, because it is called after this function has returned.
    inputs.onCreated = [created](Space island, std::optional<FamilyCircle> circle) {
        return handOver(created, std::move(island), std::move(circle));
    };
    return new NewSpaceSheet(std::move(inputs), data);
}

}  // namespace item_detail_view

ItemDetailView::ItemDetailView(ItemCardModel* model, Session* session, QWidget* parent)
    : Screen(parent), model_(model), session_(session), title_(model->item().title),
      notes_(model->item().notes.value_or(QString()))
{
    // From here the screen owns the model and deletes it along with its other children.
    model_->setParent(this);
    setObjectName(QStringLiteral("screen.ItemDetailView"));
    build();
    showTitle();
    connect(model_, &ItemCardModel::itemChanged, this, &ItemDetailView::onItemChanged);
    for (auto signal : {&ItemCardModel::spacesChanged, &ItemCardModel::peopleChanged, &ItemCardModel::filesChanged})
        connect(model_, signal, this, &ItemDetailView::refresh);
    connect(model_, &ItemCardModel::editorsChanged, this, &ItemDetailView::refresh);
    connect(model_, &ItemCardModel::goneChanged, this, [this] {
        if (model_->isGone())
            close();
    });
    connect(&data(), &AppData::revisionChanged, this, [this](AppData::Revision which) {
        if (which == AppData::Revision::circles)
            followPeople();
    });
    // This signal covers the whole application, so onFocusWidget() has to sort the card's own
    // fields from other widgets.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { onFocusWidget(now); });

    addAppearanceTask(QStringLiteral("first"), [this](TaskGuard) { return firstTask(QPointer<ItemDetailView>(this)); });
    addAppearanceTask(QStringLiteral("people"), [this](TaskGuard) { return peopleTask(QPointer<ItemDetailView>(this)); });
    followPeople();
}

// The people the card offers are those of the item's island: moved to
// another island, or with the circles changed, they are read again.
void ItemDetailView::followPeople()
{
    // For an item in space s1 at circles revision 4 the id is "s1#4". A move to s2 makes it
    // "s2#4", and a change of circles makes it "s1#5"; an edit that touches neither leaves the id
    // as it was.
    setTaskId(QStringLiteral("people"), model_->item().spaceId + QLatin1Char('#') +
                                            QString::number(data().revision(AppData::Revision::circles)));
}

ItemDetailView::~ItemDetailView()
{
    // A card taken down while on screen still keeps what was typed.
    if (isAppeared())
        savePendingText();
    // The children go after this object's members: nothing of theirs may
    // reach back here while they do.
    disconnect(qApp, nullptr, this, nullptr);
    // This undoes the destroyed connection made in registerField(), whose handler would otherwise
    // edit fields_ after its end.
    for (QWidget* field : fields_.keys())
        field->disconnect(this);
    // The card's model is its first child and would go before the sheets
    // over the card; a sheet that saves as it goes (the delegation note)
    // still needs it, so the sheets go first.
    qDeleteAll(findChildren<SheetDialog*>(QString(), Qt::FindDirectChildrenOnly));
}

AppData& ItemDetailView::data() const
{
    return model_->data();
}

std::optional<QString> ItemDetailView::me() const
{
    // Empty both without a session and with a session that has no user.
    if (session_) {
        if (const std::optional<AuthUser> user = session_->user())
            return user->id;
    }
    return std::nullopt;
}

void ItemDetailView::build()
{
    auto* content = new QWidget;
    content->setMaximumWidth(item_detail_view::maximumWidth);
    auto* form = new QVBoxLayout(content);
    const int gap = int(Theme::Space::l);
    form->setContentsMargins(gap, gap, gap, gap);
    form->setSpacing(gap);

    hint_ = new HintBanner(QStringLiteral("item"), L10n::Hints::item(), content);
    hint_->setObjectName(QStringLiteral("item.hint"));
    editors_ = new QWidget(content);
    editors_->setObjectName(QStringLiteral("item.editors"));
    editorsBox_ = new QVBoxLayout(editors_);
    editorsBox_->setContentsMargins(0, 0, 0, 0);
    titleSection_ = new ItemTitleSection(*this);
    prompt_ = new ItemRemindersPrompt(*this);
    steps_ = new ItemStepsSection(*this);
    schedule_ = new ItemScheduleRows(*this);
    marks_ = new ItemMarksSection(*model_, this);
    people_ = new ItemPeopleRows(*this);
    note_ = new ItemNoteSection(*this);
    attachments_ = new ItemAttachmentsSection(*model_);
    guests_ = new EventGuestsSection(model_->item().id, session_ ? session_->client() : model_->client(),
                                     &data().router(), me());
    connect(guests_, &EventGuestsSection::pageChanged, this, &ItemDetailView::refreshVisibility);
    // A guest's card shows the section too: the guest workspace refuses its
    // load, and the section tells that as its own failure.
    if (session_)
        booking_ = new ItemBookingSection(*session_, &data(), model_->item().id);
    footer_ = new ItemCardFooter(*this);

    form->addWidget(hint_);
    form->addWidget(editors_);
    QWidget* groups[] = {titleSection_, prompt_, steps_,        schedule_, marks_,
                         people_,       note_,   attachments_, guests_,   footer_};
    // The array order is the order on screen. The booking group exists only with a session, so it
    // is slipped in right after the guests and not listed in the array.
    for (QWidget* section : groups) {
        form->addWidget(item_detail_view::group(section, content));
        if (section == guests_ && booking_)
            form->addWidget(item_detail_view::group(booking_, content));
    }
    form->addStretch();

    auto* centred = new QWidget;
    auto* row = new QHBoxLayout(centred);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    // The stretches at the sides have factor 0, so the form takes the width first, up to its
    // maximum. In a view 1200 wide it stops at 860, and the remaining 340 is shared as about 170
    // on each side.
    row->addWidget(content, 100);
    row->addStretch();

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("item.scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(centred);

    // No member keeps this button: refresh() finds it again by its object name, so the two strings
    // must match.
    auto* important = new QToolButton(this);
    important->setObjectName(QStringLiteral("item.important"));
    important->setAutoRaise(true);
    connect(important, &QToolButton::clicked, this, [this] { model_->toggleImportant(); });
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(gap, int(Theme::Space::s), gap, 0);
    barTitle_ = new ElidedLabel(QString(), this);
    barTitle_->setObjectName(QStringLiteral("item.barTitle"));
    ThemedText::apply(barTitle_, TypeScale::font(TypeScale::Style::headline), Theme::text());
    bar->addWidget(barTitle_, 1);
    bar->addWidget(important);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(scroll_);
    setAutoFillBackground(true);

    sheets_ = new SheetHost(this);
    sheets_->setObjectName(QStringLiteral("item.sheets"));
    // Keeps sheet_ from going on naming a sheet that the host has put away.
    sheets_->setWriteBack([this] { sheet_ = Sheet::none; });
    sheets_->setOnDismiss([this](const QString& identity) { sheetGone(identity); });
    // Comes last because refresh() uses the sections, the editors' box and the bar button made
    // above.
    refresh();
}

void ItemDetailView::refresh()
{
    CardStyle::tint(this, QPalette::Window, Theme::background());
    const Item& item = model_->item();
    if (auto* important = findChild<QToolButton*>(QStringLiteral("item.important"))) {
        important->setIcon(item.isImportant() ? SymbolTable::icon("star.fill"_sym, Theme::accent())
                                              : SymbolTable::icon("star"_sym, Theme::textMuted()));
        important->setAccessibleName(item.isImportant() ? L10n::Item::Card::unmarkImportant()
                                                        : L10n::Item::Card::markImportant());
    }
    refreshEditors();
    titleSection_->refresh();
    prompt_->refresh();
    steps_->refresh();
    schedule_->refresh();
    people_->refresh();
    note_->refresh();
    attachments_->refresh();
    footer_->refresh();
    // Comes after the sections' own refresh, because some of the group frames follow the
    // visibility their section has by then.
    refreshVisibility();
}

void ItemDetailView::refreshEditors()
{
    // The lines are rebuilt from nothing each time. takeAt() hands over the layout item but does
    // not delete the widget in it, so both are deleted here.
    while (QLayoutItem* entry = editorsBox_->takeAt(0)) {
        delete entry->widget();
        delete entry;
    }
    const QFont font = TypeScale::font(TypeScale::Style::footnote);
    // The symbol is drawn as a square as high as the text line beside it.
    const int side = QFontMetrics(font).height();
    for (const Editor& editor : model_->editors()) {
        // The people symbol, then who is changing what, in the accent colour.
        auto* line = new QWidget(editors_);
        line->setObjectName(QStringLiteral("item.editor.") + editor.userId);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(int(Theme::Space::xs));
        auto* symbol = new QLabel(line);
        symbol->setPixmap(SymbolTable::icon("person.2.fill"_sym, Theme::accent()).pixmap(side, side));
        row->addWidget(symbol);
        auto* text = new QLabel(item_detail_view::editingText(editor), line);
        text->setObjectName(QStringLiteral("item.editor.text"));
        text->setFont(font);
        CardStyle::tint(text, QPalette::WindowText, Theme::accent());
        row->addWidget(text, 1);
        editorsBox_->addWidget(line);
    }
    // Hidden when nobody else is listed, so the empty box takes no room in the form.
    editors_->setVisible(!model_->editors().isEmpty());
}

void ItemDetailView::refreshVisibility()
{
    const std::optional<Space> own = space();
    // An item whose space is not known counts as open; only a space with the "private" mode closes
    // the marks, guests and booking groups.
    const bool open = !own || own->encMode != QLatin1String("private");
    // Marks need three things at once: a repeat, a workspace that is not local and an open space.
    // The same answer shows the group and makes the section active.
    const bool marks = model_->item().recurrence && !data().localWorkspace() && open;
    marks_->parentWidget()->setVisible(marks);
    marks_->setActive(marks);
    // isVisibleTo() the frame tells whether the section itself is hidden, whatever the state of
    // the frame. isVisible() would be false inside a hidden frame, and the group could then never
    // come back. The attachments and guests below work the same way.
    prompt_->parentWidget()->setVisible(prompt_->isVisibleTo(prompt_->parentWidget()));
    attachments_->parentWidget()->setVisible(attachments_->isVisibleTo(attachments_->parentWidget()));
    // The section shows once its page is in.
    guests_->setItemId(model_->item().id);
    guests_->setActive(open);
    guests_->parentWidget()->setVisible(guests_->isVisibleTo(guests_->parentWidget()));
    if (booking_)
        booking_->parentWidget()->setVisible(open);
}

std::optional<Space> ItemDetailView::space() const
{
    return model_->space();
}

// ---- Text fields ----

void ItemDetailView::setTitle(const QString& text)
{
    // The title stays one paragraph: a line break ends the editing.
    if (text.contains(QLatin1Char('\n'))) {
        // title_ is set before the focus is dropped, because focusMoved() saves title_ when the
        // title is left. The break is removed and not turned into a space: "Buy", a break and
        // "milk" become "Buymilk".
        title_ = QString(text).remove(QLatin1Char('\n'));
        setFocus(std::nullopt);
    } else {
        title_ = text;
    }
    showTitle();
    Q_EMIT viewStateChanged();
}

void ItemDetailView::setNotes(const QString& text)
{
    // Only held here: the note goes to the model when its editing ends or the card disappears.
    notes_ = text;
    note_->refresh();
}

void ItemDetailView::onItemChanged()
{
    const Item& item = model_->item();
    // Text being typed is never replaced from elsewhere.
    if (focus_ != Field::title()) {
        title_ = item.title;
        showTitle();
    }
    if (!noteFocused_)
        notes_ = item.notes.value_or(QString());
    // The change may have moved the item to another island, so the people's task id is worked out
    // again.
    followPeople();
    refresh();
}

void ItemDetailView::registerField(QWidget* widget, const Field& field)
{
    fields_.insert(widget, field);
    // The map is keyed by the bare pointer, so an entry has to go with its widget. The handler
    // uses the pointer only as a key and never follows it.
    connect(widget, &QObject::destroyed, this, [this, widget] { fields_.remove(widget); });
}

void ItemDetailView::onFocusWidget(QWidget* now)
{
    // Stays empty when the focus went to a widget that is not a registered field, which counts as
    // leaving the current field.
    std::optional<Field> field;
    if (now && fields_.contains(now))
        field = fields_.value(now);
    else if (now && note_->editor()->isAncestorOf(now))
        return;  // the note editor's own flag tells
    // Moving between widgets that stand for the same field, or between two that stand for none,
    // saves and announces nothing.
    if (field == focus_)
        return;
    const std::optional<Field> old = focus_;
    focus_ = field;
    focusMoved(old, field);
}

// Moving the widget's focus normally runs onFocusWidget() straight away, through focusChanged, and
// that sets focus_ and calls focusMoved(). The comparison at the end then finds nothing left to
// do, so one move is handled once.
void ItemDetailView::setFocus(const std::optional<Field>& field)
{
    if (field) {
        // If no widget is registered for the field, the loop finds nothing and only the card's
        // state moves.
        for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
            if (it.value() == *field) {
                it.key()->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    } else if (QWidget* focused = QApplication::focusWidget(); focused && fields_.contains(focused)) {
        focused->clearFocus();
    }
    // The widget's focus may not move (a window that is not active): the
    // card's state moves all the same.
    if (focus_ != field) {
        const std::optional<Field> old = focus_;
        focus_ = field;
        focusMoved(old, field);
    }
}

void ItemDetailView::focusMoved(const std::optional<Field>& from, const std::optional<Field>& to)
{
    // The field being left is saved here, from the text held by the card. This also covers a move
    // from one step to another, where from names the step to save.
    if (from && from->kind == Field::Kind::title)
        model_->saveTitle(title_);
    if (from && from->kind == Field::Kind::step)
        saveStepTitle(from->stepId);
    // Entering a field ends the note's editing, which saves the note. With the note not being
    // edited, the call returns at once.
    if (to)
        setNoteFocused(false);
    // Reads both focus_ and noteFocused_, so it has to wait until both are settled.
    announceField();
    titleSection_->refresh();
    Q_EMIT viewStateChanged();
}

void ItemDetailView::saveStepTitle(const QString& stepId)
{
    // No entry means that this step has no typed title waiting.
    const auto edited = stepTitles_.constFind(stepId);
    if (edited == stepTitles_.cend())
        return;
    // The typed title is dropped only once the model has taken it; after a refusal it stays in
    // stepTitles_.
    if (model_->renameStep(stepId, *edited))
        stepTitles_.remove(stepId);
}

void ItemDetailView::setNoteFocused(bool focused)
{
    // Also keeps the note from being saved again each time a field gains focus while the note is
    // not being edited.
    if (noteFocused_ == focused)
        return;
    noteFocused_ = focused;
    if (focused) {
        note_->refresh();
        note_->editor()->setFocused(true);
        scroll_->ensureWidgetVisible(note_, 0, 0);
        // Goes further than making the note visible: the value is the top of the note's group
        // within the form, so the group moves to the top of the view. Near the end of the form the
        // scroll bar stops at its own maximum.
        scroll_->verticalScrollBar()->setValue(note_->parentWidget()->y());
    } else {
        model_->saveNotes(notes_);
        note_->refresh();
    }
    announceField();
    Q_EMIT viewStateChanged();
}

void ItemDetailView::announceField()
{
    std::optional<EditingField> field;
    // A registered field goes before the note. The new-step field is reported as steps, just like
    // an existing step; with neither holder set, the model is told that nothing is being edited.
    if (focus_)
        field = focus_->kind == Field::Kind::title ? EditingField::title : EditingField::steps;
    else if (noteFocused_)
        field = EditingField::notes;
    model_->setEditingField(field);
}

void ItemDetailView::commitNewStep(bool force, bool keepFocus)
{
    // Without force the text is added only while the new-step field has the focus. The focus is
    // moved further down either way.
    if (force || focus_ == Field::newStep()) {
        if (!newStep_.trimmed().isEmpty()) {
            // A refused step ends the call here, so the typed text and the focus stay for another
            // try.
            if (!model_->addStep(newStep_))
                return;
            newStep_.clear();
            steps_->refresh();
        }
    }
    setNoteFocused(false);
    // With keepFocus the cursor stays in the emptied field, so that several steps can be entered
    // in a row.
    setFocus(keepFocus ? std::optional<Field>(Field::newStep()) : std::nullopt);
}

// Saves the text of the part being edited and leaves the focus flags alone. disappear() calls it,
// and so does the destructor when the card is still on screen.
void ItemDetailView::savePendingText()
{
    if (focus_ && focus_->kind == Field::Kind::title)
        model_->saveTitle(title_);
    if (noteFocused_)
        model_->saveNotes(notes_);
    if (focus_ && focus_->kind == Field::Kind::step)
        saveStepTitle(focus_->stepId);
}

// ---- Reminders ----

bool ItemDetailView::remindersDismissed() const
{
    // The key carries no item id, so the answer is shared by all cards.
    return UserDefaults::standard().value(RemindersPrompt::dismissedKey, false).toBool();
}

void ItemDetailView::dismissReminders()
{
    UserDefaults::standard().setValue(RemindersPrompt::dismissedKey, true);
    // The prompt updates itself first, and then its group frame follows.
    prompt_->refresh();
    refreshVisibility();
}

void ItemDetailView::showTitle()
{
    // The bar's title is the text as typed, so it follows the typing.
    setWindowTitle(title_);
    barTitle_->setText(title_);
}

bool ItemDetailView::pixelWorld() const
{
    return UserDefaults::standard().value(item_detail_view::pixelWorldKey, false).toBool();
}

QCoro::Task<> ItemDetailView::requestReminders()
{
    QPointer<ItemDetailView> self(this);
    co_await model_->requestReminderPermission();
    // The screen may be closed while the permission is being asked for, so the status is read
    // again only if it is still there.
    if (self)
        co_await self->refreshRemindersStatus();
}

void ItemDetailView::enableReminders()
{
    // With this setting on, the permission sheet comes first, and its own action then calls
    // requestReminders().
    if (pixelWorld()) {
        showSheet(Sheet::permission);
        return;
    }
    // The task is not awaited. A QCoro task starts at once and runs on without its returned
    // object.
    requestReminders();
}

QCoro::Task<> ItemDetailView::refreshRemindersStatus()
{
    QPointer<ItemDetailView> self(this);
    const NotificationCenter::Authorization status =
        co_await PushCenter::shared().notificationCenter().authorization();
    // The answer can arrive after the card has gone, and the lines below use its members.
    if (!self)
        co_return;
    remindersUndetermined_ = status == NotificationCenter::Authorization::notDetermined;
    prompt_->refresh();
    refreshVisibility();
}

// ---- Life ----

void ItemDetailView::appear()
{
    model_->startPresence();
    guests_->setCardShown(true);
}

void ItemDetailView::disappear()
{
    // The typed text is saved before presence stops, while the card still counts as being edited.
    savePendingText();
    model_->stopPresence();
    guests_->setCardShown(false);
}

QCoro::Task<> ItemDetailView::firstTask(QPointer<ItemDetailView> self)
{
    co_await self->refreshRemindersStatus();
    if (!self)
        co_return;
    // Observation starts before the spaces are loaded, so changes made during that load can
    // already be noticed.
    self->model_->startObservation();
    co_await self->model_->loadSpaces();
    if (!self)
        co_return;
    co_await self->model_->loadFilesConfig();
}

QCoro::Task<> ItemDetailView::peopleTask(QPointer<ItemDetailView> self)
{
    // firstTask() loads the spaces too, but this task may run before it gets there. The people are
    // read only after the spaces.
    if (self->model_->spaces().isEmpty())
        co_await self->model_->loadSpaces();
    if (self)
        co_await self->model_->loadPeople();
}

// ---- Sheets ----

void ItemDetailView::showSheet(Sheet sheet)
{
    // Each sheet is given to the host as an identity and a function that builds it. The same
    // identity comes back in sheetGone(), so the strings there must match these.
    sheet_ = sheet;
    switch (sheet) {
    case Sheet::none:
        sheets_->present(QString(), {});
        return;
    case Sheet::history:
        sheets_->present(QStringLiteral("history"), [this] { return new ItemHistorySheet(*model_); });
        return;
    case Sheet::assignees:
        sheets_->present(QStringLiteral("assignees"),
                         [this] { return new AssigneesSheet(*model_, me(), session_.data()); });
        return;
    case Sheet::delegate:
        // Cleared for each new sheet, so an earlier delegation cannot open the assignees when this
        // one is merely dismissed.
        delegated_ = false;
        sheets_->present(QStringLiteral("delegate"), [this] { return buildDelegateSheet(); });
        break;
    case Sheet::permission:
        sheets_->present(QStringLiteral("permission"), [this] { return buildPermissionSheet(); });
        return;
    }
}

QWidget* ItemDetailView::buildDelegateSheet()
{
    // The client is copied into the new-circle builder below, which therefore needs nothing from
    // this screen.
    const ZazorClient client = session_ ? session_->client() : model_->client();
    QPointer<ItemDetailView> self(this);
    return new DelegateItemSheet(
        data(), *model_, client,
        [self] {
            // Only notes that the item was delegated; sheetGone() acts on it once the sheet has
            // closed.
            if (self)
                self->delegated_ = true;
        },
        [client, data = &data()](const QList<FamilyCircle>& circles, DelegateItemSheet::Created created) {
            return item_detail_view::newCircleSheet(client, data, circles, created);
        });
}

QWidget* ItemDetailView::buildPermissionSheet()
{
    // Both actions check the pointer first, since the sheet may call them after the screen has
    // gone.
    QPointer<ItemDetailView> self(this);
    return new NotificationPermissionSheet(
        [self]() -> QCoro::Task<> {
            if (self)
                co_await self->requestReminders();
        },
        [self] {
            if (self)
                self->dismissReminders();
        });
}

void ItemDetailView::sheetGone(const QString& identity)
{
    // Only a delegation that went through leads on to the assignees. Other sheets, and a
    // delegation that was dismissed, end here.
    if (identity != QLatin1String("delegate") || !delegated_)
        return;
    delegated_ = false;
    // After the dialog has gone: a window shows one sheet at a time.
    QTimer::singleShot(0, this, [this] { showSheet(Sheet::assignees); });
}

void ItemDetailView::delegate()
{
    // A step being typed is added and the focus dropped before the sheet opens, which also saves a
    // title, step or note in progress. If the new step is refused, its text stays and the sheet
    // opens all the same.
    commitNewStep(false, false);
    showSheet(Sheet::delegate);
}

void ItemDetailView::askDelete()
{
    // The answer may come after the card has closed for another reason, so the pointer is checked
    // before the model is used.
    QPointer<ItemDetailView> self(this);
    CardConfirmation::ask(this, QStringLiteral("item.deleteConfirm"), L10n::Item::Card::DeleteConfirm::title(),
                          L10n::Item::Card::DeleteConfirm::message(), L10n::Common::delete_(), [self] {
                              if (!self)
                                  return;
                              self->model_->delete_();
                              self->close();
                          });
}

void ItemDetailView::close()
{
    // Deleting can lead here twice, once through goneChanged and once from askDelete(). The flag
    // lets only the first call through, so onClose or the route change runs once.
    if (closing_)
        return;
    closing_ = true;
    // Whoever set onClose takes the card down, and the route path is then left alone.
    if (onClose) {
        onClose();
        return;
    }
    AppRouter& router = data().router();
    QList<Route> path = router.currentPath();
    // The path is shortened only when this item is at its end. A path of list and item becomes
    // just the list; with another screen on top of the item, the path stays as it is.
    if (!path.isEmpty() && path.last() == Route::item(model_->item().id)) {
        path.removeLast();
        router.setPath(router.tab(), path);
    }
}
