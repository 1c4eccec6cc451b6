/*
 * Shows one inbox entry as a scrolling column and turns the user's input into calls on the entry
 * model. The constructor sets up a fixed frame, and rebuild() fills it with a fresh content widget
 * put together from the section methods. Clicks and switches go straight to the model, whose
 * changed signal leads through modelChanged() back to rebuild() when the shape or the drafts
 * differ from what was last shown. Typed changes go through edit() instead, which keeps the
 * present controls, and with them the cursor and focus. Handlers hold positions of drafts and
 * steps, so the controls have to match the model's current lists.
 */
#include "DozudOru/messenger/TelegramBusinessEntryView.h"
#include "DozudOru/messenger/TelegramBusinessStatus.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorCard.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorStyle.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/TelegramBusiness.h"

#include <QtGui/QTextDocument>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace telegram_business_entry_view {

QLabel* text(const QString& content, TypeScale::Style style, const DynamicColor& color)
{
    return ThemedText::label(content, style, color);
}

// Passing the section to the layout's constructor installs the layout on it, so callers just add
// rows. The margins are zero because the outer column already pads the page.
QVBoxLayout* stack(QWidget* section)
{
    auto* rows = new QVBoxLayout(section);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(int(Theme::Space::s));
    return rows;
}

// The object name is more than a label: refreshStates() finds the confirm button by it.
ZazorButton* button(const QString& name, const QString& title, ZazorButtonStyle::Kind kind, bool enabled)
{
    auto* made = new ZazorButton(kind, title);
    made->setObjectName(name);
    made->setEnabled(enabled);
    return made;
}

// A button that removes or dismisses: its label and symbol in the danger
// colour, without a fill.
QPushButton* destructive(const QString& name, const QString& title, bool enabled)
{
    auto* made = new QPushButton(SymbolTable::icon(u"trash", Theme::danger()), title);
    made->setObjectName(name);
    made->setFlat(true);
    ZazorButtonRoles::set(made, ZazorButtonRole::plainDestructive);
    made->setEnabled(enabled);
    return made;
}

// A text field that grows with its lines, up to a few.
QPlainTextEdit* growingField(const QString& value, const QString& placeholder)
{
    auto* field = new QPlainTextEdit(value);
    field->setPlaceholderText(placeholder);
    // Tab moves to the next control instead of typing a tab character, so the form can be walked
    // through with the keyboard.
    field->setTabChangesFocus(true);
    const auto fit = [field] {
        const int lines = std::clamp(field->document()->blockCount(), 1, 6);
        field->setFixedHeight(field->fontMetrics().lineSpacing() * lines + 2 * int(Theme::Space::s));
    };
    // Resizing is bound to the field itself, so the connection ends with it. The first call below
    // is needed because the initial text was set before this connection existed.
    QObject::connect(field, &QPlainTextEdit::textChanged, field, fit);
    fit();
    return field;
}

}  // namespace telegram_business_entry_view

// Builds the parts that outlive every rebuild: the scroll area, its holder and the padded column.
// Content is put into column_ afterwards, so replacing it leaves the scroll area itself in place.
TelegramBusinessEntryView::TelegramBusinessEntryView(TelegramBusinessEntryModel* model, QWidget* parent)
    : QWidget(parent), model_(model), column_(new QVBoxLayout)
{
    // The view becomes the model's QObject parent, so the model is destroyed with the view at the
    // latest and the handlers below can use model_ as long as the view exists.
    model_->setParent(this);
    setObjectName(QStringLiteral("telegramBusiness.entry"));
    auto* holder = new QWidget;
    holder->setLayout(column_);
    const int pad = int(Theme::Space::l);
    column_->setContentsMargins(pad, pad, pad, pad);
    auto* scroll = new QScrollArea;
    // Lets the holder take the width of the viewport and grow in height with its content; without
    // it the holder would keep its own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(holder);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    connect(model_, &TelegramBusinessEntryModel::changed, this, &TelegramBusinessEntryView::modelChanged);
    rebuild();
}

// Runs on each show, not just the first, so the model is told again when the view returns after
// being hidden.
void TelegramBusinessEntryView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    model_->appear();
}

// Sums up in one string what decides which controls exist. A draft with two steps and a due date
// adds "2:1", and one without steps or due date adds "0:0". Draft texts are left out because
// modelChanged() compares the drafts themselves. A section that starts to depend on another model
// value needs that value here, or a change of it alone will not rebuild the view.
QString TelegramBusinessEntryView::shapeKey() const
{
    QStringList parts{model_->entry().status, QString::number(model_->busy()),
                      model_->failure().value_or(QString()), QString::number(model_->entry().created.size()),
                      model_->spaceId()};
    for (const TelegramBusinessDraft& draft : model_->drafts())
        parts.append(QStringLiteral("%1:%2").arg(draft.steps.size()).arg(draft.due.has_value()));
    return parts.join(u'|');
}

// Wraps a model change that the controls already display. While editing_ is set, modelChanged()
// ignores the signals raised by the change, so the field being typed into is not replaced.
void TelegramBusinessEntryView::edit(const std::function<void()>& change)
{
    editing_ = true;
    change();
    editing_ = false;
    // Records the typed drafts as shown. Otherwise the next unrelated signal would find them
    // different and rebuild the controls under the cursor.
    shownDrafts_ = model_->drafts();
    refreshStates();
}

// Both comparisons are needed: the shape catches added or removed controls, and the drafts catch
// new texts or dates in a list of the same shape. A signal that alters neither leaves the controls
// alone.
void TelegramBusinessEntryView::modelChanged()
{
    if (editing_)
        return;
    if (shapeKey() != shownShape_ || model_->drafts() != shownDrafts_)
        rebuild();
}

// Replaces the whole content widget rather than patching single rows, so each section method can
// read the model once and need not handle updates.
void TelegramBusinessEntryView::rebuild()
{
    using namespace telegram_business_entry_view;
    if (content_) {
        column_->removeWidget(content_);
        content_->hide();
        // Deletion waits for the event loop, because a rebuild can start inside a signal of a
        // control in the old content, such as the click that removes a draft. Deleting at once
        // would destroy the sender while it is still emitting. Hiding it first keeps the old
        // controls from showing in the meantime.
        content_->deleteLater();
    }
    content_ = new QWidget;
    QVBoxLayout* rows = stack(content_);
    rows->setSpacing(int(Theme::Space::l));
    if (model_->entry().source)
        rows->addWidget(sourceSection());
    rows->addWidget(statusSection());
    if (model_->editable()) {
        // Each editor group is tied to its position. If the first of two drafts is removed, the
        // second moves to position 0, and the rebuild that follows gives its handlers the new
        // index.
        for (qsizetype i = 0; i < model_->drafts().size(); ++i)
            rows->addWidget(draftSection(i));
        rows->addWidget(actionsSection());
    }
    if (model_->failure()) {
        QLabel* failure = text(*model_->failure(), TypeScale::Style::footnote, Theme::danger());
        failure->setObjectName(QStringLiteral("telegramBusiness.entry.failure"));
        rows->addWidget(failure);
    }
    if (!model_->entry().created.isEmpty())
        rows->addWidget(createdSection());
    // The stretch takes up spare height, so a short entry stays at the top instead of spreading
    // its rows over the window.
    rows->addStretch();
    column_->addWidget(content_);
    // Remembers what these controls were built from; modelChanged() measures later signals against
    // it.
    shownShape_ = shapeKey();
    shownDrafts_ = model_->drafts();
    refreshStates();
}

// Reads the source without a check, so it may be called just when the entry has one, as rebuild()
// ensures.
QWidget* TelegramBusinessEntryView::sourceSection()
{
    using namespace telegram_business_entry_view;
    const TelegramBusinessEntry::Source& source = *model_->entry().source;
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("telegramBusiness.entry.source"));
    QVBoxLayout* rows = stack(section);
    rows->addWidget(text(source.chat, TypeScale::Style::headline, Theme::text()));
    const QString when = L10n::Formatter().shortDateTime(source.date);
    rows->addWidget(text(source.author + QStringLiteral(" \u00B7 ") + when, TypeScale::Style::subheadline,
                         Theme::textMuted()));
    rows->addWidget(text(source.outgoing ? L10n::TelegramBusiness::outgoing() : L10n::TelegramBusiness::incoming(),
                         TypeScale::Style::caption, Theme::textMuted()));
    QLabel* message = text(source.text, TypeScale::Style::body, Theme::text());
    message->setObjectName(QStringLiteral("telegramBusiness.entry.text"));
    // Selection by mouse and keyboard lets the message be copied while it stays read-only.
    message->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    rows->addWidget(message);
    return section;
}

QWidget* TelegramBusinessEntryView::statusSection()
{
    using namespace telegram_business_entry_view;
    auto* section = new QWidget;
    QVBoxLayout* rows = stack(section);
    QLabel* status = text(TelegramBusinessStatus::text(model_->entry().status),
                          TypeScale::Style::body, Theme::text());
    status->setObjectName(QStringLiteral("telegramBusiness.entry.status"));
    rows->addWidget(status);
    if (model_->entry().sourceChanged)
        rows->addWidget(text(L10n::TelegramBusiness::changed(), TypeScale::Style::footnote, Theme::textMuted()));
    return section;
}

// Builds the editors of one draft; index must be a valid position in the model's drafts. The
// handlers capture that index and not the draft reference, since the list may change long after
// this method returns.
QWidget* TelegramBusinessEntryView::draftSection(qsizetype index)
{
    using namespace telegram_business_entry_view;
    const TelegramBusinessDraft& draft = model_->drafts().at(index);
    // Each draft is a group of its own, on a card.
    auto* fields = new QWidget;
    QVBoxLayout* rows = stack(fields);
    auto* section = new ZazorCard(fields);
    section->setObjectName(QStringLiteral("telegramBusiness.entry.draft"));
    // Disabling the card disables every control inside it, so nothing here can be altered while
    // the model reports accepting.
    section->setEnabled(!model_->accepting());

    auto* title = new QLineEdit(draft.title);
    title->setObjectName(QStringLiteral("telegramBusiness.entry.title"));
    title->setPlaceholderText(L10n::TelegramBusiness::taskTitle());
    // textEdited fires for the user's typing and not for text set by the program, so filling the
    // field does not write back to the model.
    connect(title, &QLineEdit::textEdited, this,
            [this, index](const QString& value) { edit([&] { model_->setTitle(index, value); }); });
    rows->addWidget(title);

    QPlainTextEdit* notes = growingField(draft.notes.value_or(QString()), L10n::TelegramBusiness::notes());
    notes->setObjectName(QStringLiteral("telegramBusiness.entry.notes"));
    // This signal carries no text and also fires for changes made by the program. Connecting after
    // the field is filled keeps the build itself from reaching the model.
    connect(notes, &QPlainTextEdit::textChanged, this,
            [this, index, notes] { edit([&] { model_->setNotes(index, notes->toPlainText()); }); });
    rows->addWidget(notes);

    auto* due = new QCheckBox(L10n::TelegramBusiness::due());
    ZazorStyle::setSwitch(due);
    due->setObjectName(QStringLiteral("telegramBusiness.entry.hasDue"));
    due->setChecked(draft.due.has_value());
    // Called outside edit() on purpose: the switch changes the shape, and the rebuild is what adds
    // or removes the picker below. The checked state is set before connecting, so building does
    // not toggle anything.
    connect(due, &QCheckBox::toggled, this, [this, index](bool on) { model_->setHasDue(index, on); });
    rows->addWidget(due);
    if (draft.due) {
        // A due text that does not read shows the current moment and stays
        // as it is until a moment is picked.
        auto* picker = new QDateTimeEdit(draft.dueDate().value_or(QDateTime::currentDateTimeUtc()).toLocalTime());
        picker->setObjectName(QStringLiteral("telegramBusiness.entry.due"));
        picker->setAccessibleName(L10n::TelegramBusiness::due());
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(L10n::formattingLocale().dateTimeFormat(QLocale::ShortFormat));
        // The starting moment went in through the constructor, before this connection, so merely
        // showing the picker does not change the draft.
        connect(picker, &QDateTimeEdit::dateTimeChanged, this,
                [this, index](const QDateTime& moment) { edit([&] { model_->setDue(index, moment); }); });
        rows->addWidget(picker);
    }

    // Every step gets its own field, bound to both its draft and its step position. Typing keeps
    // the number of steps, so these positions hold until a step or draft is added or removed.
    for (qsizetype step = 0; step < draft.steps.size(); ++step) {
        QPlainTextEdit* field = growingField(draft.steps.at(step), L10n::TelegramBusiness::steps());
        field->setObjectName(QStringLiteral("telegramBusiness.entry.step"));
        connect(field, &QPlainTextEdit::textChanged, this,
                [this, index, step, field] { edit([&] { model_->setStep(index, step, field->toPlainText()); }); });
        rows->addWidget(field);
    }
    auto* addStep = new QToolButton;
    addStep->setObjectName(QStringLiteral("telegramBusiness.entry.addStep"));
    addStep->setText(L10n::Item::Card::addStep());
    addStep->setIcon(SymbolTable::icon(u"plus", Theme::primary()));
    addStep->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addStep->setAutoRaise(true);
    // Goes past edit() because a new step needs a new field; the step count in shapeKey() brings
    // about the rebuild.
    connect(addStep, &QToolButton::clicked, this, [this, index] { model_->addStep(index); });
    rows->addWidget(addStep, 0, Qt::AlignLeading);

    QPushButton* remove = destructive(QStringLiteral("telegramBusiness.entry.removeDraft"),
                                      L10n::TelegramBusiness::removeDraft(), true);
    // Also left outside edit(), so that the remaining drafts are rebuilt with their shifted
    // positions.
    connect(remove, &QPushButton::clicked, this, [this, index] { model_->removeDraft(index); });
    rows->addWidget(remove, 0, Qt::AlignLeading);
    return section;
}

// Button states are read from the model once, at build time. The confirm button is the exception:
// refreshStates() updates it after each typed change.
QWidget* TelegramBusinessEntryView::actionsSection()
{
    using namespace telegram_business_entry_view;
    using Kind = ZazorButtonStyle::Kind;
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("telegramBusiness.entry.actions"));
    QVBoxLayout* rows = stack(section);

    auto* spaceLine = new QHBoxLayout;
    spaceLine->addWidget(text(L10n::TelegramBusiness::space(), TypeScale::Style::body, Theme::text()));
    auto* spaces = new QComboBox;
    spaces->setObjectName(QStringLiteral("telegramBusiness.entry.space"));
    spaces->setAccessibleName(L10n::TelegramBusiness::space());
    for (const Space& space : model_->choices())
        spaces->addItem(space.name, space.id);
    // A combo box selects its first item by itself when filled, so the model's space has to be set
    // explicitly. If that space is not among the choices, findData() gives -1 and nothing is
    // selected.
    spaces->setCurrentIndex(spaces->findData(model_->spaceId()));
    spaces->setEnabled(!model_->accepting());
    // Connected last, so that filling the list and choosing the index do not count as the user's
    // choice. The handler reads the stored id, not the row number, which depends on the order of
    // the choices.
    connect(spaces, &QComboBox::currentIndexChanged, this,
            [this, spaces] { model_->setSpaceId(spaces->currentData().toString()); });
    spaceLine->addWidget(spaces, 1);
    rows->addLayout(spaceLine);

    ZazorButton* local = button(QStringLiteral("telegramBusiness.entry.localParse"),
                                L10n::TelegramBusiness::localParse(), Kind::secondary, model_->canAnalyse());
    connect(local, &QPushButton::clicked, this, [this] { model_->analyse(); });
    rows->addWidget(local);
    if (model_->showsParse()) {
        ZazorButton* parse = button(QStringLiteral("telegramBusiness.entry.parse"), L10n::TelegramBusiness::parse(),
                                    Kind::secondary, !model_->busy());
        connect(parse, &QPushButton::clicked, this, [this] { model_->act(QStringLiteral("parse")); });
        rows->addWidget(parse);
    }
    ZazorButton* manual = button(QStringLiteral("telegramBusiness.entry.manual"), L10n::TelegramBusiness::manual(),
                                 Kind::secondary, model_->canAddDraft());
    connect(manual, &QPushButton::clicked, this, [this] { model_->addDraft(); });
    rows->addWidget(manual);
    // While accepting, the title and space controls are locked and this button reads as a retry;
    // canConfirm() alone decides whether it can be pressed.
    ZazorButton* confirm = button(QStringLiteral("telegramBusiness.entry.accept"),
                                  model_->accepting() ? L10n::TelegramBusiness::retry()
                                                      : L10n::TelegramBusiness::accept(),
                                  Kind::primary, model_->canConfirm());
    connect(confirm, &QPushButton::clicked, this, [this] { model_->act(QStringLiteral("accept")); });
    rows->addWidget(confirm);
    QPushButton* ignore = destructive(QStringLiteral("telegramBusiness.entry.ignore"), L10n::TelegramBusiness::ignore(),
                                      model_->canDismiss());
    connect(ignore, &QPushButton::clicked, this, [this] { model_->act(QStringLiteral("ignore")); });
    rows->addWidget(ignore);
    rows->addWidget(text(L10n::TelegramBusiness::offlineHint(), TypeScale::Style::footnote, Theme::textMuted()));
    return section;
}

// Makes one button for each created task. The number of created tasks is part of shapeKey(), so
// another task brings another button.
QWidget* TelegramBusinessEntryView::createdSection()
{
    auto* section = new QWidget;
    QVBoxLayout* rows = telegram_business_entry_view::stack(section);
    for (const TelegramBusinessEntry::Created& created : model_->entry().created) {
        auto* open = new QToolButton;
        open->setObjectName(QStringLiteral("telegramBusiness.entry.openTask"));
        open->setText(L10n::TelegramBusiness::openTask());
        open->setIcon(SymbolTable::icon(u"arrow.up.right", Theme::primary()));
        open->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        open->setAutoRaise(true);
        // The handler keeps its own copy of the id, because the loop's reference points into the
        // model's entry, which may have been replaced by the time of the click.
        const QString id = created.id;
        connect(open, &QToolButton::clicked, this, [this, id] { model_->openCreated(id); });
        rows->addWidget(open, 0, Qt::AlignLeading);
    }
    return section;
}

// Typing changes only whether confirming is possible.
void TelegramBusinessEntryView::refreshStates()
{
    // The search starts at content_, so an old confirm button of the same name that still awaits
    // deletion is not found. When the model is not editable there is no such button, and the
    // result is null.
    if (auto* confirm = content_->findChild<QPushButton*>(QStringLiteral("telegramBusiness.entry.accept")))
        confirm->setEnabled(model_->canConfirm());
}
