/*
 * Builds the optional fields of the form once, inside a disclosure, and ties each to the sheet's
 * model. Edits travel from a control to a model setter; refresh carries the state back the other
 * way. Signal blockers and comparisons keep that return path from being taken for a new edit. The
 * area chips and people rows are rebuilt only when a signature string of what they show has
 * changed. The notes field also reports its focus to the model through an event filter.
 */
#include "DozudOru/calendar/quickadd/QuickAddDetailsForm.h"

#include "DozudOru/calendar/quickadd/CalendarQuickAddModel.h"
#include "DozudOru/calendar/quickadd/CalendarScheduleDraft.h"
#include "DozudOru/calendar/quickadd/QuickAddAttachments.h"
#include "DozudOru/calendar/quickadd/QuickAddStepsSection.h"
#include "DozudOru/islands/IslandChip.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/itemcard/OptionalDateRow.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/FullRowDisclosure.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "ZazorKit/world/IslandResolve.h"
#include "ZazorKit/world/PixelScene.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/MenuAction.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Repeat.h"
#include "l10n/generated/Shell.h"
#include "design-system/ZazorCard.h"
#include "design-system/ZazorStyle.h"

#include <QtCore/QEvent>
#include <QtCore/QSignalBlocker>

#include <algorithm>
#include <QtGui/QTextDocument>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace quick_add_details_form {

// The least height of the repeat button and of each row in the people list, in pixels.
constexpr int rowHeight = 44;

QLabel* caption(const QString& text, TypeScale::Style style, QFont::Weight weight, const DynamicColor& color)
{
    auto* label = new QLabel(text);
    ThemedText::apply(label, TypeScale::font(style, weight), color);
    return label;
}

}  // namespace quick_add_details_form

using namespace quick_add_details_form;

// content() runs while the disclosure is being made, so the controls exist before disclosure_ is
// set. Code called from content() must not use disclosure_.
QuickAddDetailsForm::QuickAddDetailsForm(CalendarQuickAddModel& model, QWidget* parent)
    : QWidget(parent), model_(model)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    disclosure_ = new FullRowDisclosure(L10n::Shell::more(), content(), QStringLiteral("quickAdd.details"), this);
    connect(disclosure_, &FullRowDisclosure::expandedChanged, &model_, &CalendarQuickAddModel::setShowsDetails);
    layout->addWidget(disclosure_);
}

// Makes all the controls and returns their box, which the constructor hands to the disclosure.
// Values that come from the state are left to refresh.
QWidget* QuickAddDetailsForm::content()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, int(Theme::Space::m), 0, 0);
    column->setSpacing(int(Theme::Space::l));

    areaRow_ = new QWidget;
    areaRow_->setObjectName(QStringLiteral("quickAdd.areas"));
    auto* areaColumn = new QVBoxLayout(areaRow_);
    areaColumn->setContentsMargins(0, 0, 0, 0);
    areaColumn->setSpacing(int(Theme::Space::s));
    areaColumn->addWidget(caption(L10n::Islands::Add::where(), TypeScale::Style::subheadline, QFont::DemiBold,
                                  Theme::textMuted()));
    areaChips_ = new QHBoxLayout;
    areaChips_->setSpacing(6);
    areaColumn->addLayout(areaChips_);
    column->addWidget(areaRow_);

    important_ = new QCheckBox(L10n::Item::Row::important());
    important_->setObjectName(QStringLiteral("quickAdd.important"));
    ZazorStyle::setSwitch(important_);
    // toggled is also sent when code changes the switch, which is why refresh blocks signals
    // around setChecked.
    connect(important_, &QCheckBox::toggled, &model_, &CalendarQuickAddModel::setImportant);
    column->addWidget(important_);

    // The draft hands over the whole schedule at each edit, or none when it was dropped; refresh
    // gives it back through present.
    schedule_ = new CalendarScheduleDraft([this](const std::optional<Schedule>& schedule) { model_.setSchedule(schedule); });
    column->addWidget(schedule_);

    notes_ = new QPlainTextEdit;
    notes_->setObjectName(QStringLiteral("quickAdd.notes"));
    notes_->setPlaceholderText(L10n::Item::Card::addNote());
    // Tab moves on to the next control instead of putting a tab character into the note.
    notes_->setTabChangesFocus(true);
    notes_->installEventFilter(this);
    // Sets the height for the empty note, since textChanged is not sent until the text changes.
    fitNotes();
    connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
        fitNotes();
        // The model is told only when the text really differs from its own, so a change signal
        // with equal text does not start another round.
        if (notes_->toPlainText() != model_.state().notes)
            model_.setNotes(notes_->toPlainText());
    });
    // The note on a card of its own, as the steps are.
    ZazorCard* noteCard = QuickAddStepsSection::fieldCard(notes_, notes_);
    noteCard->setObjectName(QStringLiteral("quickAdd.notesCard"));
    column->addWidget(noteCard);

    steps_ = new QuickAddStepsSection(model_);
    column->addWidget(steps_);

    OptionalDateRow::Config remind;
    remind.title = L10n::Item::Card::remind();
    remind.systemImage = QStringLiteral("bell");
    remind.withTime = true;
    // Proposes one hour before the item: for 15:00 it gives 14:00, and for 00:30 it gives 23:30
    // the day before. The time is read when the value is asked for, so it follows later edits of
    // the item's time.
    remind.defaultValue = [this] { return model_.state().time.addSecs(-3600); };
    // The abbreviated date and short time of the desktop's locale.
    remind.label = [](const QDateTime& at) { return L10n::SystemDates().abbreviatedDateTime(at); };
    // An empty list: the reminder row gets no quick choices.
    remind.quick = [] { return QList<QuickOption>(); };
    remind.onChange = [this](const std::optional<QDateTime>& at) { model_.setReminder(at); };
    reminder_ = new OptionalDateRow(remind);
    reminder_->setObjectName(QStringLiteral("quickAdd.reminder"));
    column->addWidget(reminder_);

    repeat_ = new QToolButton;
    repeat_->setObjectName(QStringLiteral("quickAdd.repeat"));
    repeat_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    repeat_->setPopupMode(QToolButton::InstantPopup);
    repeat_->setAutoRaise(true);
    repeat_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    repeat_->setMinimumHeight(rowHeight);
    QList<MenuAction> presets;
    for (const RepeatPreset preset : RepeatPreset::allCases()) {
        // The preset's raw value builds both the object name and the text key, so a new preset
        // needs a text under "repeat." followed by that value.
        presets.append(MenuAction(QStringLiteral("quickAdd.repeat.") + preset.rawValue(),
                                  L10n::string(QStringLiteral("repeat.") + preset.rawValue()),
                                  [this, preset] { model_.chooseRepeat(preset); }));
    }
    // The custom entry sets a flag in the model instead of choosing a preset.
    presets.append(MenuAction(QStringLiteral("quickAdd.repeat.custom"), L10n::Repeat::custom(),
                              [this] { model_.setCustomRepeat(true); }));
    ActionMenu::attach(repeat_, presets);
    column->addWidget(repeat_);

    people_ = new QWidget;
    people_->setObjectName(QStringLiteral("quickAdd.people"));
    peopleRows_ = new QVBoxLayout(people_);
    peopleRows_->setContentsMargins(0, 0, 0, 0);
    peopleRows_->setSpacing(0);
    column->addWidget(people_);

    attachments_ = new QuickAddAttachments(model_);
    column->addWidget(attachments_);
    return box;
}

// Brings every control in line with the state. It may run after any model change, including one
// made by a control here, so it must not send values back as edits.
void QuickAddDetailsForm::refresh()
{
    const QuickAddState& state = model_.state();
    {
        // Without the blocker, expanding by code would report to setShowsDetails as if the user
        // had clicked.
        const QSignalBlocker blocker(disclosure_);
        disclosure_->setExpanded(state.showsDetails);
    }
    refreshAreas();
    {
        const QSignalBlocker blocker(important_);
        important_->setChecked(state.important);
    }
    // The time slots and the repeat button share this condition: an item that is not scheduled
    // still shows both when its title names a date.
    const bool timed = state.scheduled || model_.titleIsDated();
    schedule_->setVisible(timed);
    if (timed)
        schedule_->present(state.schedule, model_.effectiveRecurrence(),
                        ItemTime::firstSlot(state.time, state.endTime, Calendar::current()));
    // The text is replaced only when it differs, because setPlainText moves the cursor to the
    // start and drops the undo history, which would disturb someone typing.
    if (notes_->toPlainText() != state.notes) {
        const QSignalBlocker blocker(notes_);
        notes_->setPlainText(state.notes);
    }
    // Focus is taken only when the model wants it here and the field can be seen, so a collapsed
    // section does not try to take it. The resulting FocusIn event reports the same field back
    // through eventFilter.
    if (state.focus == QuickAddState::Field::notes() && !notes_->hasFocus() && notes_->isVisible())
        notes_->setFocus();
    steps_->refresh();
    reminder_->setValue(state.reminder);
    repeat_->setVisible(timed);
    refreshRepeat();
    refreshPeople();
    attachments_->refresh();
}

// Fits the field to its text. For a plain text edit the document's height counts lines, not
// pixels, so it is multiplied by the line spacing. With 5 lines, a spacing of 17 and a document
// margin of 4, the height is 5 * 17 + 8 = 93, plus the widget's own margins; an empty note still
// gets two lines.
void QuickAddDetailsForm::fitNotes()
{
    // From two lines up to eight, then it scrolls.
    const int lines = std::clamp(int(notes_->document()->size().height()), 2, 8);
    const QMargins margins = notes_->contentsMargins();
    notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * lines + int(notes_->document()->documentMargin()) * 2 +
                           margins.top() + margins.bottom());
}

void QuickAddDetailsForm::refreshAreas()
{
    const std::optional<Space> space = model_.chosenSpace();
    // The value check is part of this condition, so the code after the return can read the space
    // directly.
    const bool shows = model_.pixelWorld() && space.has_value();
    areaRow_->setVisible(shows);
    if (!shows)
        return;
    const ResolvedIsland island = IslandResolve::resolve(*space);
    // The space id and the chosen area, such as "s1|yard". The area belongs in it because a chip
    // gets its selected look only when made, so another choice needs new chips.
    const QString signature = space->id + QLatin1Char('|') + model_.state().area;
    if (signature == shownAreas_)
        return;
    shownAreas_ = signature;
    LayoutRows::clear(areaChips_);
    for (const QString& area : PixelScene::areas()) {
        auto* chip = new IslandChip(IslandsKit::areaLabel(area, island), model_.state().area == area,
                                    [this, area] { model_.setArea(area); });
        chip->setObjectName(QStringLiteral("quickAdd.area.") + area);
        areaChips_->addWidget(chip);
    }
    // The stretch keeps the chips at the left; it is added again with each rebuild.
    areaChips_->addStretch(1);
}

void QuickAddDetailsForm::refreshRepeat()
{
    const std::optional<Recurrence>& recurrence = model_.state().recurrence;
    // A set recurrence is described in words; without one the button shows the plain caption.
    repeat_->setText(recurrence ? RepeatPreset::describe(*recurrence) : L10n::Item::Card::repeat());
    repeat_->setIcon(SymbolTable::icon(u"repeat", Theme::textMuted()));
}

// Lists members first, then persons, and marks those assigned.
void QuickAddDetailsForm::refreshPeople()
{
    const QuickAddState& state = model_.state();
    QString signature;
    // Each entry is a kind, an id and a sign: member a assigned and person b not gives "u:a+p:b-".
    // The prefixes tell a member and a person with the same id apart, and the sign makes a changed
    // choice rebuild the rows.
    for (const FamilyCircleMember& member : state.members)
        signature += QStringLiteral("u:") + member.userId + QLatin1Char(state.assignees.contains({Assignee::Kind::user, member.userId}) ? '+' : '-');
    for (const Person& person : state.persons)
        signature += QStringLiteral("p:") + person.id + QLatin1Char(state.assignees.contains({Assignee::Kind::person, person.id}) ? '+' : '-');
    people_->setVisible(!state.members.isEmpty() || !state.persons.isEmpty());
    if (signature == shownPeople_)
        return;
    shownPeople_ = signature;
    LayoutRows::clear(peopleRows_);
    // When the last person goes, the old rows have been cleared by now and no caption is added.
    if (state.members.isEmpty() && state.persons.isEmpty())
        return;
    peopleRows_->addWidget(caption(L10n::Item::Card::assignees(), TypeScale::Style::headline,
                                   TypeScale::weight(TypeScale::Style::headline), Theme::text()));
    // Holds the state by reference, so it may be used only during this call; the click handler
    // inside copies the kind and id because it outlives it.
    const auto addRow = [this, &state](const QString& name, Assignee::Kind kind, const QString& id) {
        auto* row = new QPushButton;
        row->setObjectName((kind == Assignee::Kind::user ? QStringLiteral("quickAdd.member.") : QStringLiteral("quickAdd.person.")) + id);
        row->setFlat(true);
        row->setMinimumHeight(rowHeight);
        row->setAccessibleName(name);
        const bool chosen = state.assignees.contains({kind, id});
        row->setCheckable(true);
        row->setChecked(chosen);
        auto* line = new QHBoxLayout(row);
        auto* text = new QLabel(name);
        // The labels lie on top of the button and let the mouse through, so a click on the name or
        // the check mark still presses the row.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        ThemedText::apply(text, TypeScale::Style::body, Theme::text());
        line->addWidget(text, 1);
        if (chosen) {
            auto* check = new QLabel;
            check->setAttribute(Qt::WA_TransparentForMouseEvents);
            check->setPixmap(SymbolTable::pixmap(u"checkmark", TypeScale::size(TypeScale::Style::body),
                                                 Theme::primary().current(), devicePixelRatioF()));
            line->addWidget(check);
        }
        connect(row, &QPushButton::clicked, this, [this, kind, id] { model_.toggleAssignee(kind, id); });
        peopleRows_->addWidget(row);
    };
    for (const FamilyCircleMember& member : state.members)
        addRow(model_.memberName(member), Assignee::Kind::user, member.userId);
    for (const Person& person : state.persons)
        addRow(person.name, Assignee::Kind::person, person.id);
}

bool QuickAddDetailsForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == notes_ && event->type() == QEvent::FocusIn)
        model_.setFocus(QuickAddState::Field::notes());
    // The focus event is only observed: the base class does not consume it, so the notes field
    // still handles it.
    return QWidget::eventFilter(watched, event);
}
