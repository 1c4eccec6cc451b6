#include "DozudOru/calendar/quickadd/CalendarQuickAddSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/calendar/quickadd/QuickAddCreatedView.h"
#include "DozudOru/calendar/quickadd/QuickAddDetailsForm.h"
#include "DozudOru/calendar/quickadd/QuickAddPlaceStrip.h"
#include "DozudOru/calendar/quickadd/QuickAddStepsSection.h"
#include "DozudOru/calendar/quickadd/QuickAddWhenSection.h"
#include "DozudOru/islands/ScrollBleed.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/voice/DictateField.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/FullRowDisclosure.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/sheets/CustomRepeatSheet.h"
#include "ZazorKit/routes/Route.h"
#include "ZazorKit/session/Session.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorCard.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/SheetWork.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Voice.h"

#include <QtCore/QEvent>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QTimer>
#include <QtGui/QResizeEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace calendar_quick_add_sheet {

CalendarQuickAddModel* makeModel(QuickAddOpening opening, AppData& data, Session& session)
{
    const std::optional<AuthUser> user = session.user();
    return new CalendarQuickAddModel(std::move(opening), data, session.client(),
                                     user ? std::optional<QString>(user->id) : std::nullopt);
}

QLabel* warning(const QString& name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setWordWrap(true);
    ThemedText::apply(label, TypeScale::Style::footnote, Theme::danger());
    return label;
}

// Whether the user took the focus to a field (a click, Tab, a shortcut),
// rather than the window getting the keys back. Beside a draft on the
// grid only the user's move makes the sheet large.
bool userMovedFocus(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
           || reason == Qt::ShortcutFocusReason;
}

}  // namespace calendar_quick_add_sheet

using namespace calendar_quick_add_sheet;

CalendarQuickAddSheet::CalendarQuickAddSheet(QuickAddOpening opening, AppData& data, Session& session, QWidget* parent)
    : CalendarQuickAddSheet(makeModel(std::move(opening), data, session), parent)
{
}

CalendarQuickAddSheet::CalendarQuickAddSheet(CalendarQuickAddModel* model, QWidget* parent)
    : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("quickAdd"));
    // Until the item exists, what was typed goes only through Cancel (a click
    // or Escape); after that the sheet closes however the user closes it,
    // also while its files are still sent.
    SheetWork::keepsOpenWhile(this, [this] { return !model_->state().created; });
    model_->setParent(this);
    build();
    connect(model_, &CalendarQuickAddModel::changed, this, &CalendarQuickAddSheet::refresh);
    connect(model_, &CalendarQuickAddModel::created, this, &CalendarQuickAddSheet::created);
    refresh();
}

CalendarQuickAddSheet::~CalendarQuickAddSheet()
{
    // Files still being sent go on without the sheet; the model leaves it
    // before its children go, and what they tell it as they go (a dictation
    // ending) no longer reaches the sheet.
    if (model_->parent() == this && model_->outliveSheet())
        disconnect(model_, nullptr, this, nullptr);
}

void CalendarQuickAddSheet::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new SheetHeader(QString());
    header_ = header;
    navigationTitle_ = header->titleLabel();
    cancel_ = header->addCancelButton(QStringLiteral("quickAdd.cancel"), [this] { SheetHost::dismissSheet(this); });
    // Escape is this Cancel's key, as the desktop's sheets have it; what
    // keeps the form open until the item exists is the window's close button
    // and a click outside.
    save_ = header->addDoneButton(QStringLiteral("quickAdd.save"), [this] { model_->save(); });
    save_->setText(L10n::Calendar::New::save());
    layout->addWidget(header);

    pages_ = new QStackedWidget;
    pages_->addWidget(formPage());
    createdView_ = new QuickAddCreatedView(*model_, [this] { openCreated(); }, [this] { SheetHost::dismissSheet(this); });
    pages_->addWidget(NativeLayout::readableWidth(createdView_, 680));
    layout->addWidget(pages_, 1);

    sheets_ = new SheetHost(this);
    sheets_->setWriteBack([this] { model_->setCustomRepeat(false); });
}

QWidget* CalendarQuickAddSheet::formPage()
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("quickAdd.scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    const int inset = int(Theme::Space::l);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(inset);

    // Kind: a task or an event, one segmented choice whose label only
    // screen readers hear.
    types_ = new ZazorSegmentedControl;
    types_->setObjectName(QStringLiteral("quickAdd.type"));
    types_->addSegment(QStringLiteral("quickAdd.type.task"), L10n::Calendar::New::task());
    types_->addSegment(QStringLiteral("quickAdd.type.event"), L10n::Calendar::New::event());
    types_->setMaximumWidth(260);
    types_->setAccessibleName(L10n::Calendar::New::title());
    connect(types_, &ZazorSegmentedControl::chosen, this,
            [this](int index) { model_->setType(index == 0 ? ItemType::task : ItemType::event); });
    column->addWidget(types_, 0, Qt::AlignLeft);

    title_ = new QLineEdit;
    title_->setObjectName(QStringLiteral("quickAdd.title"));
    title_->setPlaceholderText(L10n::Calendar::New::name());
    title_->setAccessibleName(L10n::Calendar::New::name());
    NativeLayout::textFieldStyle(title_);
    title_->installEventFilter(this);
    connect(title_, &QLineEdit::textEdited, model_, &CalendarQuickAddModel::setTitle);
    // While the title is dictated the form cannot be added.
    new DictateField(
        title_, model_->data(),
        [model = QPointer<CalendarQuickAddModel>(model_)](const QString& dictated) {
            if (model)
                model->appendToTitle(dictated);
        },
        [model = QPointer<CalendarQuickAddModel>(model_)](bool active) {
            if (model)
                model->setVoiceActive(active);
        });
    // The title on a card as the steps are, 12 points in from its leading
    // side and 8 above and below; its microphone at the field's end.
    ZazorCard* titleCard = QuickAddStepsSection::fieldCard(title_, title_);
    titleCard->setObjectName(QStringLiteral("quickAdd.titleCard"));
    titleCard->layout()->setContentsMargins(int(Theme::Space::m), int(Theme::Space::s), int(Theme::Space::s),
                                            int(Theme::Space::s));
    column->addWidget(titleCard);

    // The compact form: the when line and the way to the full form.
    compactWhen_ = QuickAddWhenSection::whenLine();
    column->addWidget(compactWhen_);
    expand_ = new QPushButton(SymbolTable::icon(u"chevron.up", Theme::primary()), L10n::Calendar::New::details());
    expand_->setObjectName(QStringLiteral("quickAdd.expand"));
    expand_->setFlat(true);
    connect(expand_, &QPushButton::clicked, model_, &CalendarQuickAddModel::expand);
    column->addWidget(expand_, 0, Qt::AlignLeft);

    full_ = new QWidget;
    auto* fullColumn = new QVBoxLayout(full_);
    fullColumn->setContentsMargins(0, 0, 0, 0);
    fullColumn->setSpacing(inset);
    when_ = new QuickAddWhenSection(*model_);
    fullColumn->addWidget(when_);
    auto* where = new QLabel(L10n::Calendar::New::space());
    ThemedText::apply(where, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), Theme::textMuted());
    fullColumn->addWidget(where);
    places_ = new QuickAddPlaceStrip(*model_);
    fullColumn->addWidget(places_);
    details_ = new QuickAddDetailsForm(*model_);
    fullColumn->addWidget(details_);
    slotsWrong_ = warning(QStringLiteral("quickAdd.slotsWrong"));
    slotsWrong_->setText(L10n::Item::Card::Slots::wrong());
    fullColumn->addWidget(slotsWrong_);
    failure_ = warning(QStringLiteral("quickAdd.failure"));
    fullColumn->addWidget(failure_);
    column->addWidget(full_);
    // The places scroll out to the form's edges; the other rows keep the inset.
    bleedGroup(full_, inset);
    scrollBleed(places_, inset);
    column->addStretch(1);

    scroll->setWidget(NativeLayout::readableWidth(content, 680));
    return scroll;
}

void CalendarQuickAddSheet::refresh()
{
    const QuickAddState& state = model_->state();
    const bool made = state.created.has_value();
    const QString title = made ? QString()
                               : (model_->opening().initiallyScheduled ? L10n::Calendar::New::title()
                                                                       : L10n::Calendar::New::taskTitle());
    navigationTitle_->setText(title);
    // The sheet's window follows: screen readers name the dialog by it.
    setWindowTitle(title);
    // The created state has no title and neither button: no header band
    // stands empty over it.
    header_->setVisible(!made);
    cancel_->setVisible(!made);
    cancel_->setEnabled(!state.uploading);
    save_->setVisible(!made);
    save_->setEnabled(model_->canSave());
    pages_->setCurrentIndex(made ? 1 : 0);
    if (made) {
        createdView_->refresh();
    } else {
        types_->setCurrent(state.type == ItemType::event ? 1 : 0);
        // Never rewrite the field under the user's typing.
        if (title_->text() != state.title)
            title_->setText(state.title);
        const bool compact = model_->isCompact();
        compactWhen_->setVisible(compact);
        expand_->setVisible(compact);
        full_->setVisible(!compact);
        if (compact) {
            QuickAddWhenSection::refreshLine(compactWhen_, *model_);
        } else {
            when_->refresh();
            places_->refresh();
            details_->refresh();
        }
        slotsWrong_->setVisible(!model_->scheduleValid());
        failure_->setVisible(state.failure.has_value());
        failure_->setText(state.failure.value_or(QString()));
        if (state.focus && state.focus->kind == QuickAddState::Field::Kind::title && !title_->hasFocus())
            title_->setFocus();
    }
    sheets_->present(state.customRepeat ? QStringLiteral("customRepeat") : QString(), [this]() -> QWidget* {
        return NativeLayout::sheetFrame(new CustomRepeatSheet(
            model_->state().recurrence, [this](const Recurrence& rule) { model_->setCustomRecurrence(rule); }));
    });
    refreshSize();
}

void CalendarQuickAddSheet::refreshSize()
{
    const QuickAddState& state = model_->state();
    const int wanted = state.created ? createdHeight : (model_->isCompact() ? compactHeight : fullHeight);
    if (wanted == shownHeight_)
        return;
    shownHeight_ = wanted;
    updateGeometry();
    // In a sheet, the dialog follows the form's height.
    QWidget* host = window();
    if (host != this && host->isVisible()) {
        const QScopedValueRollback sizing(sizing_, true);
        host->resize(host->width(), wanted);
    }
}

// The user's resize of the sheet is its drag: down to the compact height
// or near it the grid's draft takes the compact form (the step typed is
// kept and the focus leaves the form), up past that the full one.
void CalendarQuickAddSheet::followUserHeight(int height)
{
    if (sizing_ || !model_->hasDraft() || model_->state().created)
        return;
    const bool compact = height <= detentThreshold;
    if (compact && !model_->isCompact())
        model_->collapse();
    else if (!compact && model_->isCompact())
        model_->expand();
}

QSize CalendarQuickAddSheet::sizeHint() const
{
    return {NativeLayout::sheetIdealWidth, shownHeight_ > 0 ? shownHeight_ : fullHeight};
}

void CalendarQuickAddSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QWidget* host = window(); host != this && host != watchedHost_) {
        if (watchedHost_)
            watchedHost_->removeEventFilter(this);
        watchedHost_ = host;
        host->installEventFilter(this);
    }
    model_->appear();
    // The title takes the keys from the start, so that nothing typed lands
    // on a button of the sheet.
    takeKeys();
}

void CalendarQuickAddSheet::takeKeys()
{
    if (model_->state().created)
        return;
    // The sheet hands the keys to the field; that is not the user moving
    // into it, so a compact form stays compact.
    givingFocus_ = true;
    QTimer::singleShot(0, this, [this] { givingFocus_ = false; });
    title_->setFocus(Qt::OtherFocusReason);
}

bool CalendarQuickAddSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watchedHost_ && event->type() == QEvent::Resize)
        followUserHeight(static_cast<QResizeEvent*>(event)->size().height());
    if (watched == title_ && event->type() == QEvent::FocusIn
        && (!model_->hasDraft() || (!givingFocus_ && userMovedFocus(static_cast<QFocusEvent*>(event)->reason()))))
        model_->setFocus(QuickAddState::Field::title());
    // A click into the title is the user moving into it also while the
    // sheet's own focus already lies there (no focus change then comes).
    if (watched == title_ && event->type() == QEvent::MouseButtonPress)
        model_->setFocus(QuickAddState::Field::title());
    // Return in the title goes on to the steps; it never presses a button of the sheet.
    if (watched == title_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            model_->submitTitle();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CalendarQuickAddSheet::openCreated()
{
    const std::optional<Item> item = model_->state().created;
    if (!item)
        return;
    AppData& data = model_->data();
    // The open button stays enabled while the files are sent: the sheet
    // goes at once and the uploads end without it.
    SheetHost::dismissSheet(this);
    data.router().open(Route::item(item->id));
}
