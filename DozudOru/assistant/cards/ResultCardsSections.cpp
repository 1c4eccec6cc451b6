/*
 * Builds the widgets of the card's sections from the model's current state. Each add function
 * appends to the layout it is given and takes the parent widget from that layout; the two sheet
 * functions return a new widget. The rows keep no state of their own: a click or toggle calls the
 * model, and ticks, notes and busy marks are read from it when the rows are built. Handlers that
 * call the model hold it by QPointer and copy the ids or indexes they use, since they run long
 * after the lists read here are gone.
 */
#include "DozudOru/assistant/cards/ResultCardsSections.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/cards/ResultCardTexts.h"
#include "DozudOru/assistant/cards/ResultCardsModel.h"
#include "DozudOru/calendar/SpacesCache.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/root/layout/GraphicalDatePicker.h"
#include "DozudOru/spaces/NewSpaceSheet.h"
#include "ZazorKit/assistant/AssistantApply.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorStyle.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Assistant.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Voice.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace ResultCardsSections {

namespace {

// Widgets get their parent before they are placed, and this is the widget the layout ends up on.
// It works for nested layouts too, but gives null while the outermost layout is not set on a
// widget.
QWidget* host(QVBoxLayout* into)
{
    return into->parentWidget();
}

QVBoxLayout* stack(QVBoxLayout* into, int spacing)
{
    auto* column = new QVBoxLayout();
    column->setSpacing(spacing);
    column->setContentsMargins(0, 0, 0, 0);
    into->addLayout(column);
    return column;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, bool prominent = false)
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    if (prominent)
        ZazorButtonRoles::set(made, ZazorButtonRole::primary);
    made->setFlat(false);
    return made;
}

// A row that acts on its own: its text, then its outcome or its buttons.
void addActionRow(QVBoxLayout* into, const QString& text, const std::optional<QString>& outcome,
                  QPushButton* confirm, QPushButton* decline)
{
    QWidget* parent = host(into);
    auto* row = new QHBoxLayout();
    row->addWidget(CardStyle::label(parent, TypeScale::Style::footnote, Theme::text(), text), 1);
    if (outcome) {
        row->addWidget(CardStyle::label(parent, TypeScale::Style::caption, Theme::textMuted(), *outcome));
        // Both buttons are already children of the host widget, so leaving them out of the layout
        // would not get rid of them; they have to be deleted.
        delete confirm;
        delete decline;
    } else {
        decline->setFlat(true);
        row->addWidget(confirm);
        row->addWidget(decline);
    }
    into->addLayout(row);
}

// One row that acts on its own: its question, then its outcome line (under
// `key` in the model's notes) or its Confirm and No buttons.
struct OwnRow {
    QString key;
    QString text;
    QString confirmTitle;
    QString skipTitle;
    // Handlers are given the model instead of capturing it, so addOwnRow() can test the pointer in
    // one place.
    std::function<void(ResultCardsModel&)> confirm;
    std::function<void(ResultCardsModel&)> skip;
};

void addOwnRow(ResultCardsModel& model, QVBoxLayout* into, const OwnRow& row)
{
    const QPointer<ResultCardsModel> guard(&model);
    const QString prefix = QStringLiteral("assistant.") + row.key;
    auto* confirm = button(host(into), prefix + QStringLiteral(".confirm"), row.confirmTitle);
    auto* decline = button(host(into), prefix + QStringLiteral(".skip"), row.skipTitle);
    // The action is copied into the handler, because the row it comes from is a temporary that
    // ends with the caller's statement.
    QObject::connect(confirm, &QPushButton::clicked, &model, [guard, act = row.confirm] {
        if (guard)
            act(*guard);
    });
    QObject::connect(decline, &QPushButton::clicked, &model, [guard, act = row.skip] {
        if (guard)
            act(*guard);
    });
    // No entry under the key means the question is still open.
    const auto note = model.actionNotes().constFind(row.key);
    addActionRow(into, row.text, note == model.actionNotes().cend() ? std::nullopt : std::optional<QString>(*note),
                 confirm, decline);
}

// The key comes from the same index that confirmGuestAction() and skipGuestAction() get, so the
// note they write is found again by this row. The index is copied into the handlers, and the model
// checks its range before it confirms.
void addGuestActions(ResultCardsModel& model, QVBoxLayout* into)
{
    const QList<AssistantResult::GuestAction> actions = model.guestActions();
    for (int i = 0; i < actions.size(); ++i) {
        addOwnRow(model, into,
                  {ResultCardsModel::guestKey(i), ResultCardTexts::guestQuestion(actions.at(i)),
                   L10n::Assistant::GuestAction::apply(), L10n::Assistant::GuestAction::skip(),
                   [i](ResultCardsModel& m) { m.confirmGuestAction(i); }, [i](ResultCardsModel& m) { m.skipGuestAction(i); }});
    }
}

void addLooks(ResultCardsModel& model, QVBoxLayout* into)
{
    const QList<AssistantResult::Look> looks = model.looks();
    for (int i = 0; i < looks.size(); ++i) {
        addOwnRow(model, into,
                  {ResultCardsModel::lookKey(i), ResultCardTexts::lookText(looks.at(i)), L10n::Assistant::Look::apply(),
                   L10n::Assistant::Look::skip(), [i](ResultCardsModel& m) { m.setLook(i); },
                   [i](ResultCardsModel& m) { m.skipLook(i); }});
    }
}

// Draws one card per action with three possible ends: its note once reviewed, the two buttons
// while the model is not settled, or neither when the model settled without a note for it.
void addModuleActions(ResultCardsModel& model, QVBoxLayout* into)
{
    const QPointer<ResultCardsModel> guard(&model);
    const QList<Components::Schemas::AiModuleAction> actions = model.moduleActions();
    QWidget* parent = host(into);
    for (int i = 0; i < actions.size(); ++i) {
        const Components::Schemas::AiModuleAction& action = actions.at(i);
        auto* card = new QWidget(parent);
        card->setObjectName(QStringLiteral("assistant.module.") + action.id);
        auto* column = new QVBoxLayout(card);
        const int pad = int(Theme::Space::s);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(int(Theme::Space::s));
        QLabel* kind = CardStyle::label(card, TypeScale::Style::caption, Theme::text(), ResultCardTexts::moduleKind(action));
        kind->setFont(TypeScale::font(TypeScale::Style::caption, QFont::Bold));
        column->addWidget(kind);
        column->addWidget(CardStyle::label(card, TypeScale::Style::caption, Theme::text(), ResultCardTexts::moduleVerb(action)));
        column->addWidget(CardStyle::label(card, TypeScale::Style::headline, Theme::text(), action.title));
        for (const ResultCardTexts::ModuleLine& line : ResultCardTexts::moduleLines(action, QLocale::system()))
            column->addWidget(CardStyle::label(card, line.style, Theme::text(), line.text));
        // Looked up by the action's id, as markReviewed() stores it, and not by its index.
        const auto note = model.actionNotes().constFind(action.id);
        if (note != model.actionNotes().cend()) {
            column->addWidget(CardStyle::label(card, TypeScale::Style::footnote, Theme::textMuted(), *note));
        } else if (!model.isSettled()) {
            auto* row = new QHBoxLayout();
            auto* confirm = button(card, QStringLiteral("assistant.module.confirm.") + action.id,
                                   L10n::Assistant::Module::confirm(), true);
            auto* skip = button(card, QStringLiteral("assistant.module.skip.") + action.id, L10n::Assistant::Module::skip());
            // A disabled button covers the state at drawing time; the handlers ask busy() again
            // because a request may have begun since.
            confirm->setEnabled(!model.busy());
            skip->setEnabled(!model.busy());
            QObject::connect(confirm, &QPushButton::clicked, &model, [guard, i] {
                if (guard && !guard->busy())
                    guard->confirmModuleAction(i);
            });
            QObject::connect(skip, &QPushButton::clicked, &model, [guard, i] {
                if (guard && !guard->busy())
                    guard->skipModuleAction(i);
            });
            row->addStretch();
            row->addWidget(confirm);
            row->addWidget(skip);
            row->addStretch();
            column->addLayout(row);
        }
        // The failure is one value for the whole model, so when it is set each module card shows
        // the same line.
        if (model.failure())
            column->addWidget(CardStyle::label(card, TypeScale::Style::footnote, Theme::danger(), *model.failure()));
        into->addWidget(card);
    }
}

// A button drawn around the labels its layout holds, and as large as they are.
class LabelsButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    // QPushButton measures its own text and icon, which are empty here, and takes no account of a
    // layout put on it. Without this the button would be too small for its labels.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QPushButton::sizeHint(); }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// A task the card applied, as one flat button in the footnote size: "Open
// task" with its arrow, then a created task's day, muted. The whole row
// takes the press, the day included.
QPushButton* appliedRow(const ResultCardsModel::AppliedTask& task, QWidget* parent)
{
    auto* row = new LabelsButton(parent);
    row->setObjectName(QStringLiteral("assistant.applied.") + task.id);
    row->setFlat(true);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(int(Theme::Space::s), int(Theme::Space::xs), int(Theme::Space::s), int(Theme::Space::xs));
    line->setSpacing(int(Theme::Space::xs));
    // Word wrap is off so that each label asks for its full width on a single line, which
    // sizeHint() then adds up.
    const auto text = [row](const QString& words, const DynamicColor& colour) {
        QLabel* label = CardStyle::label(row, TypeScale::Style::footnote, colour, words);
        label->setWordWrap(false);
        return label;
    };
    // A label puts its image before its title.
    auto* arrow = new QLabel(row);
    // Placed first but filled later: the image takes the height of the title's font, and the title
    // does not exist yet. A font 16 pixels high gives a 16 by 16 arrow.
    line->addWidget(arrow);
    QLabel* title = text(L10n::Voice::openItem(task.title), Theme::text());
    line->addWidget(title);
    const int side = title->fontMetrics().height();
    arrow->setPixmap(SymbolTable::icon(u"arrow.up.right", Theme::primary()).pixmap(side, side));
    // The button has no text of its own, so a screen reader would find no name. The name is put
    // together from the visible labels, the title and then the day if there is one.
    QString spoken = title->text();
    if (task.at) {
        QLabel* day = text(QStringLiteral("· ") + ResultCardTexts::abbreviatedDate(*task.at, false), Theme::textMuted());
        day->setObjectName(row->objectName() + QStringLiteral(".date"));
        line->addWidget(day);
        spoken += u' ' + day->text();
    }
    // Runs after the last label is added, as it only reaches the children that exist by then. A
    // press on a label then falls through to the button.
    for (QWidget* part : row->findChildren<QWidget*>())
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->setAccessibleName(spoken);
    return row;
}

}  // namespace

void addSettledList(ResultCardsModel& model, const Open& open, QVBoxLayout* into)
{
    QWidget* parent = host(into);
    QVBoxLayout* column = stack(into, int(Theme::Space::xs));
    QLabel* note = CardStyle::label(parent, TypeScale::Style::footnote, Theme::text(), model.note().value_or(QString()));
    note->setObjectName(QStringLiteral("assistant.note"));
    note->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
    column->addWidget(note);
    for (const ResultCardsModel::AppliedTask& task : model.applied()) {
        QPushButton* row = appliedRow(task, parent);
        const QString id = task.id;
        // The id is copied since the task belongs to the loop. The handler needs no model: it
        // lives as long as the parent widget and does nothing when open is empty.
        QObject::connect(row, &QPushButton::clicked, parent, [open, id] {
            if (open)
                open(Route::item(id));
        });
        column->addWidget(row, 0, Qt::AlignLeft);
    }
}

// Lists the edits in model order, as e is the key under which editsOn(), completedEdits() and
// deleteConfirmed() are read and the handlers call back.
void addEdits(ResultCardsModel& model, QVBoxLayout* into)
{
    QWidget* parent = host(into);
    const QPointer<ResultCardsModel> guard(&model);
    QVBoxLayout* section = stack(into, int(Theme::Space::s));
    QLabel* heading = CardStyle::label(parent, TypeScale::Style::footnote, Theme::text(), L10n::Voice::Web::editsTitle());
    heading->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
    section->addWidget(heading);
    const QList<Space> spaces = model.spaces();
    const QList<AssistantEdit> edits = model.edits();
    for (int e = 0; e < edits.size(); ++e) {
        const AssistantEdit& edit = edits.at(e);
        QVBoxLayout* block = stack(section, int(Theme::Space::xs));
        if (edit.candidates.isEmpty())
            block->addWidget(CardStyle::label(parent, TypeScale::Style::caption, Theme::textMuted(),
                                              L10n::Voice::Web::editNotFound(edit.target)));
        if (edit.hint)
            block->addWidget(CardStyle::label(parent, TypeScale::Style::caption, Theme::textMuted(), *edit.hint));
        for (const AssistantApply::Candidate& candidate : edit.candidates) {
            const bool ticked = model.editsOn().value(e).contains(candidate.id);
            auto* row = new QPushButton(
                SymbolTable::icon(ticked ? u"checkmark.circle.fill" : u"circle", ticked ? Theme::primary() : Theme::textMuted()),
                candidate.title, parent);
            row->setObjectName(QStringLiteral("assistant.edit.%1.%2").arg(e).arg(candidate.id));
            row->setFlat(true);
            row->setCheckable(true);
            row->setChecked(ticked);
            // A candidate already applied is locked, since ticking it again would send the same
            // edit in the next apply.
            row->setEnabled(!model.completedEdits().value(e).contains(candidate.id));
            const QString id = candidate.id;
            QObject::connect(row, &QPushButton::clicked, &model, [guard, e, id] {
                if (guard)
                    guard->toggleCandidate(e, id);
            });
            block->addWidget(row, 0, Qt::AlignLeft);
        }
        if (const std::optional<QString> fact = ResultCardTexts::factLine(edit.changes.money)) {
            QLabel* line = CardStyle::label(parent, TypeScale::Style::caption, FinanceText::financeColors().ink, *fact);
            line->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
            block->addWidget(line);
        }
        for (const QString& line : ResultCardTexts::changeLines(edit, spaces))
            block->addWidget(CardStyle::label(parent, TypeScale::Style::caption, Theme::textMuted(), line));
        // Ticking a candidate is not enough for a delete: apply() skips the edit until e is in the
        // confirmed set, which this switch asks for.
        if (edit.changes._delete.value_or(false)) {
            auto* confirm = new QCheckBox(L10n::Voice::Web::editDelete(), parent);
            confirm->setObjectName(QStringLiteral("assistant.edit.%1.delete").arg(e));
            ZazorStyle::setSwitch(confirm);
            confirm->setFont(TypeScale::font(TypeScale::Style::caption));
            // Set before the signal is connected, so drawing the switch does not call back into
            // the model.
            confirm->setChecked(model.deleteConfirmed().contains(e));
            QObject::connect(confirm, &QCheckBox::toggled, &model, [guard, e](bool on) {
                if (guard)
                    guard->setDeleteConfirmed(e, on);
            });
            block->addWidget(confirm);
        }
    }
}

void addPresenceRows(ResultCardsModel& model, QVBoxLayout* into)
{
    const QList<ResultCardsModel::PresenceEntry> entries = model.presenceChanges();
    if (entries.isEmpty())
        return;
    QWidget* parent = host(into);
    const QPointer<ResultCardsModel> guard(&model);
    QVBoxLayout* column = stack(into, 6);
    // Read once, so that all rows word their times against the same moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const ResultCardsModel::PresenceEntry& entry : entries) {
        auto* toggle = new QCheckBox(
            ResultCardTexts::personChangeText(entry.change, now, Calendar::current(), QLocale::system()), parent);
        toggle->setObjectName(QStringLiteral("assistant.person.") + QString::number(entry.offset));
        ZazorStyle::setSwitch(toggle);
        toggle->setFont(TypeScale::font(TypeScale::Style::subheadline));
        // The offset, and not the place in this list, is the key that applyPersonChanges() looks
        // for in the ticked set.
        toggle->setChecked(model.peopleOn().contains(entry.offset));
        // Locked while busy, as applyPersonChanges() works from a copy of the choices made when it
        // starts, and a later tick would not reach that run.
        toggle->setEnabled(!model.busy());
        const int offset = entry.offset;
        QObject::connect(toggle, &QCheckBox::toggled, &model, [guard, offset](bool on) {
            if (guard)
                guard->setPersonOn(offset, on);
        });
        column->addWidget(toggle);
    }
}

void addOpenButtons(ResultCardsModel& model, QVBoxLayout* into)
{
    const QList<ResultCardsModel::PersonChange> changes = model.openChanges();
    if (changes.isEmpty())
        return;
    QWidget* parent = host(into);
    const QPointer<ResultCardsModel> guard(&model);
    auto* row = new QHBoxLayout();
    row->addStretch();
    for (int i = 0; i < changes.size(); ++i) {
        // The whole change is copied into the handler, so the button opens this person even if the
        // list has changed since; the index serves only the object name.
        const ResultCardsModel::PersonChange change = changes.at(i);
        auto* open = button(parent, QStringLiteral("assistant.open.") + QString::number(i),
                            change.who.me.value_or(false) ? L10n::Voice::Web::openMe()
                                                          : L10n::Voice::Web::openPerson(change.who.name));
        QObject::connect(open, &QPushButton::clicked, &model, [guard, change] {
            if (guard)
                guard->openPersonCard(change);
        });
        ZazorStyle::setSmall(open);
        ZazorButtonRoles::set(open, ZazorButtonRole::secondary);
        row->addWidget(open);
    }
    row->addStretch();
    into->addLayout(row);
}

void addRowActions(ResultCardsModel& model, QVBoxLayout* into)
{
    addGuestActions(model, into);
    addLooks(model, into);
    addModuleActions(model, into);
}

QWidget* newSpaceSheet(ResultCardsModel& model)
{
    const std::optional<int> draft = model.newSpaceFor();
    AppData* data = model.data();
    // With no draft waiting, an index outside the list or no data, an empty widget comes back in
    // place of null, so the caller needs no null check.
    if (!draft || *draft < 0 || *draft >= model.result().drafts.size() || !data)
        return new QWidget();
    const Components::Schemas::AiDraft& proposal = model.result().drafts.at(*draft);
    const QPointer<ResultCardsModel> guard(&model);
    // The values are given by position, so they must keep the order in which Inputs declares its
    // fields. The known circles come from the stored cache.
    NewSpaceForm::Inputs inputs{data->client(), SpacesCache::load(data->store()), {}, {}, false, false, {}, {}, {}};
    inputs.suggestedName = proposal.place ? proposal.place->heard : QString();
    // The guard belongs to the lambda object and not to the coroutine frame, so it has to be used
    // before any suspension; the body has none. Without a model the new space is simply not passed
    // on.
    inputs.onCreated = [guard](Space space, std::optional<FamilyCircle> circle) -> QCoro::Task<> {
        if (guard)
            guard->spaceCreated(space, circle);
        co_return;
    };
    return new NewSpaceSheet(std::move(inputs), data);
}

QWidget* dateSheet(ResultCardsModel& model)
{
    const QPointer<ResultCardsModel> guard(&model);
    auto* sheet = new QWidget();
    sheet->setObjectName(QStringLiteral("assistant.dateSheet"));
    auto* column = new QVBoxLayout(sheet);
    // The model's date is shown in local time and goes back as UTC. At three hours ahead of UTC,
    // 06:30 UTC is shown as 09:30, and Done turns 09:30 into 06:30 UTC again.
    const QDateTime local = model.pickedDate().toLocalTime();
    auto* calendar = new GraphicalDatePicker(sheet);
    calendar->setObjectName(QStringLiteral("assistant.dateSheet.day"));
    calendar->setSelectedDate(local.date());
    auto* time = new QTimeEdit(local.time(), sheet);
    time->setObjectName(QStringLiteral("assistant.dateSheet.time"));
    // The clock as the interface language writes it (12 or 24 hours), as
    // every other time on screen.
    time->setLocale(L10n::formattingLocale());
    time->setDisplayFormat(L10n::formattingLocale().timeFormat(QLocale::ShortFormat));
    auto* buttons = new QDialogButtonBox(sheet);
    QPushButton* done = buttons->addButton(L10n::Common::done(), QDialogButtonBox::AcceptRole);
    done->setObjectName(QStringLiteral("assistant.dateSheet.done"));
    done->setDefault(true);
    QPushButton* cancel = buttons->addButton(L10n::Common::cancel(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("assistant.dateSheet.cancel"));
    // The handler uses the two pickers by plain pointer, which holds because the sheet owns them
    // and is also the connection's context.
    QObject::connect(done, &QPushButton::clicked, sheet, [guard, calendar, time] {
        if (!guard)
            return;
        // Stored first, as confirmPickedDate() takes no argument and has to find the new date in
        // the model.
        guard->setPickedDate(QDateTime(calendar->selectedDate(), time->time()).toUTC());
        guard->confirmPickedDate();
    });
    QObject::connect(cancel, &QPushButton::clicked, sheet, [guard] {
        if (guard)
            guard->cancelPickedDate();
    });
    column->addWidget(calendar);
    column->addWidget(time, 0, Qt::AlignLeft);
    column->addWidget(buttons);
    return sheet;
}

}  // namespace ResultCardsSections
