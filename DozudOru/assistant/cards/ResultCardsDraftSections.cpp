/*
 * Builds the widgets for an assistant's task drafts, with addDraftRows and addChatCards as the two
 * ways in. Both walk the drafts by index and use that index for object names and for the calls
 * back into the model, so the order of drafts must not change while the widgets live. State flows
 * one way: widgets are filled from the model when built, and clicks call the model without
 * updating the other widgets here. Nothing here listens to the model, so a change shows once the
 * sections are built again. Callbacks hold the model through a QPointer, as widgets and model may
 * have different lifetimes.
 */
#include "DozudOru/assistant/cards/ResultCardsSections.h"

#include "DozudOru/assistant/cards/FlowChips.h"
#include "DozudOru/assistant/cards/IslandBar.h"
#include "DozudOru/assistant/cards/MoneyBox.h"
#include "DozudOru/assistant/cards/ResultCardDates.h"
#include "DozudOru/assistant/cards/ResultCardTexts.h"
#include "DozudOru/assistant/cards/ResultCardsModel.h"
#include "DozudOru/assistant/cards/TintPill.h"
#include "DozudOru/assistant/view/SymbolSwapButton.h"
#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/itemcard/OptionalDateRow.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "ZazorKit/tasks/ItemSchedule.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "ZazorKit/tasks/QuickDue.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Finance.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Spaces.h"
#include "l10n/generated/Voice.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <functional>

// The task drafts in their two forms: rows with a check, details and menus,
// or the compact chat cards of the pixel world with chips and their own
// buttons. Every control only changes the model's choices.

namespace ResultCardsSections {

namespace {

using Draft = Components::Schemas::AiDraft;

QString names(const QList<Components::Schemas::AiAssignee>& people)
{
    QStringList all;
    for (const Components::Schemas::AiAssignee& person : people)
        all.append(person.name);
    return all.join(QStringLiteral(", "));
}

// Gives each control of a draft a stable name to be found by: draft 2 with ".due" becomes
// "assistant.draft.2.due", and without a part it names the check itself.
QString draftName(int draft, const QString& part = {})
{
    return QStringLiteral("assistant.draft.") + QString::number(draft) + part;
}

// A place heard that matched no island and names no candidates.
bool offersCreate(const Draft& draft)
{
    return draft.place && !draft.place->spaceId && draft.place->candidateIds.value_or(QList<QString>{}).isEmpty();
}

// The check of a draft: filled when chosen. A card made anew replaces the
// symbol the one before it showed (AssistantResultCards).
SymbolSwapButton* checkButton(ResultCardsModel& model, int draft, QWidget* parent, const QString& text = {})
{
    // Symbol, checked state, property and colours all derive from this one reading, so they agree
    // with each other when the button is made.
    const bool on = model.draftsOn().contains(draft);
    auto* check = new SymbolSwapButton(parent);
    check->setObjectName(draftName(draft));
    check->setSymbol(SymbolTable::icon(on ? u"checkmark.circle.fill" : u"circle", on ? Theme::primary() : Theme::textMuted()),
                     false);
    check->setAutoRaise(true);
    check->setCheckable(true);
    check->setChecked(on);
    check->setProperty("on", on);
    check->setAccessibleName(model.result().drafts.at(draft).title);
    check->setEnabled(!model.draftBlocked(draft));
    // Only the chat card passes a text, which puts the draft's title into the button; a row shows
    // its title in a label of its own.
    if (!text.isEmpty()) {
        check->setText(text);
        check->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        check->setFont(TypeScale::font(TypeScale::Style::body, QFont::DemiBold));
        CardStyle::tint(check, QPalette::ButtonText, on ? Theme::text() : Theme::textMuted());
    }
    const QPointer<ResultCardsModel> guard(&model);
    // The model is the context object of the connection, so Qt drops the connection when the model
    // is destroyed; the guarded pointer checks the same thing inside the callback.
    QObject::connect(check, &QToolButton::clicked, &model, [guard, draft] {
        if (guard)
            guard->toggleDraft(draft);
    });
    return check;
}

// The island entries of a draft's menu.
void addSpaceEntries(ResultCardsModel& model, int draft, QMenu* menu)
{
    const QPointer<ResultCardsModel> guard(&model);
    for (const Space& space : model.spaces()) {
        QAction* action = menu->addAction(SpaceDisplay::displayName(space));
        action->setObjectName(draftName(draft, QStringLiteral(".space.") + space.id));
        // The menu action fires long after the loop has ended, so the callback needs its own copy
        // of the id instead of a reference to the loop's island.
        const QString id = space.id;
        QObject::connect(action, &QAction::triggered, &model, [guard, draft, id] {
            if (guard)
                guard->chooseSpace(draft, id);
        });
    }
}

// What makes a new island for a draft: "Create island" for an island heard
// that none of the islands is, else "New island" while there are none;
// nothing otherwise.
std::optional<QString> newSpaceTitle(ResultCardsModel& model, int draft)
{
    const Draft& proposal = model.result().drafts.at(draft);
    // Tested before the empty list, so an unknown island that was heard is offered by its name
    // even when the user has no islands yet.
    if (offersCreate(proposal))
        return L10n::Voice::createSpace(proposal.place->heard);
    if (model.spaces().isEmpty())
        return L10n::Spaces::New::title();
    // There are islands to choose from and no unknown one was heard, so callers add no entry or
    // button.
    return std::nullopt;
}

// The islands of a chat card's menu, then the entry that makes a new one.
void fillSpaceMenu(ResultCardsModel& model, int draft, QMenu* menu)
{
    addSpaceEntries(model, draft, menu);
    const std::optional<QString> title = newSpaceTitle(model, draft);
    if (!title)
        return;
    // A title without a heard island means the island list is empty, and then there is nothing
    // above the entry to divide it from.
    if (offersCreate(model.result().drafts.at(draft)))
        menu->addSeparator();
    QAction* create = menu->addAction(*title);
    create->setObjectName(draftName(draft, QStringLiteral(".newSpace")));
    const QPointer<ResultCardsModel> guard(&model);
    QObject::connect(create, &QAction::triggered, &model, [guard, draft] {
        if (guard)
            guard->askNewSpace(draft);
    });
}

// The caption button under a draft row's island menu that makes a new
// island; "Create island" waits while the draft is blocked.
QPushButton* newSpaceButton(ResultCardsModel& model, int draft, QWidget* parent)
{
    const std::optional<QString> title = newSpaceTitle(model, draft);
    if (!title)
        return nullptr;
    auto* button = new QPushButton(*title, parent);
    button->setObjectName(draftName(draft, QStringLiteral(".newSpace")));
    button->setFlat(true);
    button->setFont(TypeScale::font(TypeScale::Style::caption));
    // Only the button for a heard island depends on the blocked state; the plain "New island"
    // button stays enabled.
    button->setEnabled(!offersCreate(model.result().drafts.at(draft)) || !model.draftBlocked(draft));
    const QPointer<ResultCardsModel> guard(&model);
    QObject::connect(button, &QPushButton::clicked, &model, [guard, draft] {
        if (guard)
            guard->askNewSpace(draft);
    });
    return button;
}

QToolButton* pill(QWidget* parent, const QString& name, const QString& symbol, const QString& text, const QColor& tint)
{
    auto* made = new TintPill(symbol, text, tint, parent);
    made->setObjectName(name);
    return made;
}

// A menu whose label is its text alone, in the caption font.
QToolButton* captionMenu(QWidget* parent, const QString& name, const QString& text)
{
    auto* made = new QToolButton(parent);
    made->setObjectName(name);
    made->setText(text);
    made->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A press opens the menu at once, so the button needs no click handler of its own.
    made->setPopupMode(QToolButton::InstantPopup);
    NativeLayout::hideMenuArrow(made);
    made->setFont(TypeScale::font(TypeScale::Style::caption));
    made->setAutoRaise(true);
    return made;
}

// The island picker of a draft: the chosen island, or a dash while none is
// chosen; the editing form's (`newInMenu`) is a pill in the island's tint
// whose menu ends with the entry that makes a new island, the row's a
// caption menu label. Its menu holds the islands.
QToolButton* islandPicker(ResultCardsModel& model, int draft, QWidget* parent, const QString& name,
                          const std::function<QString(const QString&)>& label, bool newInMenu)
{
    const std::optional<Space> space = model.chosenSpace(draft);
    // `label` wraps the island's name in the caller's wording: the row puts it into a phrase,
    // while the editing form shows the bare name. The dash passes through it as well.
    const QString text = label(space ? SpaceDisplay::displayName(*space) : QStringLiteral("—"));
    QToolButton* picker = newInMenu ? pill(parent, name, QStringLiteral("map"), text, IslandsKit::islandTint(space))
                                    : captionMenu(parent, name, text);
    // setMenu() does not take ownership, so the picker is made the menu's parent and deletes it
    // along with itself.
    auto* menu = new QMenu(picker);
    if (newInMenu)
        fillSpaceMenu(model, draft, menu);
    else
        addSpaceEntries(model, draft, menu);
    picker->setMenu(menu);
    picker->setEnabled(!model.draftBlocked(draft));
    return picker;
}

// Adds up to three warnings in a fixed order: people not found, an unsure reading, a similar task.
// A draft without any of them adds nothing to the layout.
void addWarnings(const Draft& draft, QWidget* parent, QVBoxLayout* into)
{
    const QStringList missing = draft.whoMissing.value_or(QList<QString>{});
    if (!missing.isEmpty())
        into->addWidget(CardStyle::label(parent, TypeScale::Style::caption, Theme::warning(),
                                         L10n::Voice::Web::whoMissing(missing.join(QStringLiteral(", ")))));
    if (draft.unsure.value_or(false))
        into->addWidget(CardStyle::label(parent, TypeScale::Style::caption, Theme::warning(), L10n::Voice::Web::unsure()));
    const QList<Draft::SimilarPayloadPayload> similar = draft.similar.value_or(QList<Draft::SimilarPayloadPayload>{});
    // Only the first similar task is named, however many were found.
    if (!similar.isEmpty())
        into->addWidget(CardStyle::label(parent, TypeScale::Style::caption, Theme::warning(),
                                         L10n::Voice::Web::similar({similar.first().title, QString()})));
}

// The people a draft is for, led by their symbol, in the caption size.
QWidget* assigneesLine(const QString& text, const QString& name, QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs));
    QLabel* label = CardStyle::label(line, TypeScale::Style::caption, Theme::text(), text);
    auto* symbol = new QLabel(line);
    symbol->setObjectName(name + QStringLiteral(".symbol"));
    // The symbol is as tall as one line of the label's font, and both start at the top, so it
    // stays beside the first line if the names take several.
    const int side = label->fontMetrics().height();
    symbol->setPixmap(SymbolTable::pixmap(u"person.2", side, Theme::text().current()));
    layout->addWidget(symbol, 0, Qt::AlignTop);
    layout->addWidget(label, 1);
    return line;
}

// Reads the due text the model holds in effect for the draft. A text that isoDate rejects, such as
// a date alone or a time without a zone, counts as no due date, so callers need only one empty
// case.
std::optional<QDateTime> dueDate(const ResultCardsModel& model, int draft)
{
    const std::optional<QString> due = model.effectiveDue(draft);
    return due ? ResultCardDates::isoDate(*due) : std::nullopt;
}

// ---- Rows ----

// A text-only button centres its words in its own padding, further in than
// the date row draws its symbol; as wide as its words and the date row's
// inset on each side, the island menu and "New island" start on that line.
void addOnDateLine(QVBoxLayout* column, QAbstractButton* button)
{
    // The inset is the style's frame width plus 2. With a frame width of 1 it is 3, so a label 80
    // pixels wide gives a button of 86. The width is fixed from the current text and font, so both
    // must be set before this call.
    const int symbolInset = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 2 * symbolInset);
    column->addWidget(button, 0, Qt::AlignLeft);
}

// Builds one draft as a check on the left and a column of details on the right. A money-only draft
// gets another caption and no island controls but keeps its date row. The draft must exist, since
// it is read by index.
QWidget* draftRow(ResultCardsModel& model, int draft, QWidget* parent)
{
    const Draft& proposal = model.result().drafts.at(draft);
    const bool moneyOnly = model.isMoneyOnly(draft);
    const bool blocked = model.draftBlocked(draft);
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(int(Theme::Space::s));
    line->addWidget(checkButton(model, draft, row), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(2);
    line->addLayout(column, 1);
    column->addWidget(CardStyle::label(row, TypeScale::Style::caption, Theme::textMuted(),
                                       moneyOnly ? L10n::Finance::Voice::only() : L10n::Voice::newTask()));
    column->addWidget(CardStyle::label(row, TypeScale::Style::body, Theme::text(), proposal.title));
    // MoneyBox reads the money without testing it, so this check must stay in front of it.
    if (proposal.money)
        column->addWidget(new MoneyBox(model, draft, row));
    const QList<Components::Schemas::AiAssignee> people = proposal.assignees.value_or(QList<Components::Schemas::AiAssignee>{});
    if (!people.isEmpty())
        column->addWidget(assigneesLine(names(people), draftName(draft, QStringLiteral(".assignees")), row));
    const QStringList missing = proposal.whoMissing.value_or(QList<QString>{});
    if (!missing.isEmpty())
        column->addWidget(CardStyle::label(row, TypeScale::Style::caption, Theme::warning(),
                                           L10n::Voice::Web::whoMissing(missing.join(QStringLiteral(", ")))));
    const QStringList steps = proposal.steps.value_or(QList<QString>{});
    if (!steps.isEmpty()) {
        QLabel* heading = CardStyle::label(row, TypeScale::Style::caption, Theme::text(), L10n::Voice::Web::editSteps(QString()));
        heading->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
        column->addWidget(heading);
        for (const QString& step : steps)
            column->addWidget(CardStyle::label(row, TypeScale::Style::caption, Theme::text(), QStringLiteral("• ") + step));
    }
    const QPointer<ResultCardsModel> guard(&model);
    OptionalDateRow::Config due;
    due.title = L10n::Item::Card::due();
    due.systemImage = QStringLiteral("calendar");
    due.withTime = true;
    // Worked out when the date row asks for it, not when the row is built, so a card left open
    // past midnight offers the end of the new day.
    due.defaultValue = [] { return ItemSchedule::endOfToday(QDateTime::currentDateTimeUtc(), Calendar::current()); };
    // The time is written only if the date has a clock time in the current calendar; otherwise the
    // label is the date alone.
    due.label = [](const QDateTime& date) {
        return ResultCardTexts::abbreviatedDate(date, ItemTime::hasClock(date, Calendar::current()));
    };
    // Offers no quick choices here; the chat card's due menu has them.
    due.quick = [] { return QList<QuickOption>(); };
    // An empty date is passed on as well, so removing the date reaches the model by the same path
    // as setting one.
    due.onChange = [guard, draft](const std::optional<QDateTime>& date) {
        if (guard)
            guard->setDue(draft, date);
    };
    auto* dueRow = new OptionalDateRow(due, row);
    dueRow->setObjectName(draftName(draft, QStringLiteral(".due")));
    dueRow->setValue(dueDate(model, draft));
    dueRow->setEnabled(!blocked);
    // The row opens its menu from its whole line, as the island picker does,
    // and reads in the caption size of the row's other details.
    if (auto* line = dueRow->findChild<QToolButton*>(QStringLiteral("item.date.calendar"))) {
        // The button is found by the object name OptionalDateRow is expected to give it. If that
        // name changes, this block is skipped without an error and the line keeps its default
        // arrow and font.
        NativeLayout::hideMenuArrow(line);
        line->setFont(TypeScale::font(TypeScale::Style::caption));
    }
    column->addWidget(dueRow);
    if (proposal.unsure.value_or(false))
        column->addWidget(CardStyle::label(row, TypeScale::Style::caption, Theme::warning(), L10n::Voice::Web::unsure()));
    const QList<Draft::SimilarPayloadPayload> similar = proposal.similar.value_or(QList<Draft::SimilarPayloadPayload>{});
    if (!similar.isEmpty())
        column->addWidget(CardStyle::label(row, TypeScale::Style::caption, Theme::warning(),
                                           L10n::Voice::Web::similar({similar.first().title, QString()})));
    // A money-only draft goes to no island, so the row ends before the picker and the "New island"
    // button.
    if (moneyOnly)
        return row;
    addOnDateLine(column, islandPicker(model, draft, row, draftName(draft, QStringLiteral(".spaces")),
                                       [](const QString& name) { return L10n::Voice::draftsTo(name); }, false));
    // A null button means there is no island to offer, and the row then ends with the picker.
    if (QPushButton* create = newSpaceButton(model, draft, row))
        addOnDateLine(column, create);
    return row;
}

// ---- Chat cards ----

QList<Chip> summaryChips(ResultCardsModel& model, int draft)
{
    // The chips come in a fixed order: due, people, island, check. The first is always there, as a
    // draft without a date gets the "no due" chip; the others appear only when they have something
    // to say.
    const Draft& proposal = model.result().drafts.at(draft);
    QList<Chip> chips;
    if (const std::optional<QDateTime> due = dueDate(model, draft))
        chips.append({ResultCardDates::dueText(*due), Theme::danger().current()});
    else
        chips.append({L10n::Islands::ChatCards::noDue(), Theme::textMuted().current()});
    const QList<Components::Schemas::AiAssignee> people = proposal.assignees.value_or(QList<Components::Schemas::AiAssignee>{});
    if (!people.isEmpty())
        chips.append({names(people), Theme::success().current()});
    if (const std::optional<Space> space = model.chosenSpace(draft))
        chips.append({SpaceDisplay::displayName(*space), IslandsKit::islandTint(space)});
    // Three separate doubts share one chip. A draft that is unsure and also has a similar task
    // still gets a single "check" chip; the editing form spells each doubt out through
    // addWarnings.
    if (proposal.unsure.value_or(false) || !proposal.similar.value_or(QList<Draft::SimilarPayloadPayload>{}).isEmpty() ||
        !proposal.whoMissing.value_or(QList<QString>{}).isEmpty())
        chips.append({L10n::Islands::ChatCards::check_(), Theme::warning().current()});
    return chips;
}

// Takes the place of the summary chips while the model is in editing mode: steps, then the island
// and due menus side by side, then people and warnings. The widgets are added straight to the
// card's column, so this function returns nothing to keep.
void addEditingForm(ResultCardsModel& model, int draft, QWidget* parent, QVBoxLayout* into)
{
    const Draft& proposal = model.result().drafts.at(draft);
    const bool blocked = model.draftBlocked(draft);
    const QPointer<ResultCardsModel> guard(&model);
    const QStringList steps = proposal.steps.value_or(QList<QString>{});
    if (!steps.isEmpty()) {
        QLabel* heading = CardStyle::label(parent, TypeScale::Style::caption2, Theme::textMuted(),
                                           L10n::Islands::ChatCards::steps().toUpper());
        heading->setFont(TypeScale::font(TypeScale::Style::caption2, QFont::Bold));
        into->addWidget(heading);
        for (const QString& step : steps)
            into->addWidget(CardStyle::label(parent, TypeScale::Style::caption, Theme::text(), QStringLiteral("• ") + step));
    }
    auto* menus = new QHBoxLayout();
    menus->setSpacing(6);
    // The last argument puts the "new island" entry inside the menu, so the form needs no separate
    // button for it as the row does.
    QToolButton* island = islandPicker(model, draft, parent, draftName(draft, QStringLiteral(".island")),
                                       [](const QString& name) { return name; }, true);
    menus->addWidget(island);

    const std::optional<QDateTime> due = dueDate(model, draft);
    QToolButton* dueButton = pill(parent, draftName(draft, QStringLiteral(".dueMenu")), QStringLiteral("calendar"),
                                  due ? ResultCardDates::dueText(*due) : L10n::Islands::ChatCards::noDue(),
                                  due ? Theme::danger().current() : Theme::textMuted().current());
    auto* dueMenu = new QMenu(dueButton);
    // Taken once for all entries, so their weekday hints agree with each other. The hints belong
    // to the moment the form was built.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QuickDue quick : QuickDue::allCases()) {
        QAction* action = dueMenu->addAction(quick.title() + QStringLiteral(" · ") + quick.weekdayHint(now, Calendar::current()));
        action->setObjectName(draftName(draft, QStringLiteral(".due.") + quick.rawValue()));
        // Passes the kind of quick date, not a computed day, so working out the actual date is
        // left to the model at the time of the click.
        QObject::connect(action, &QAction::triggered, &model, [guard, draft, quick] {
            if (guard)
                guard->setQuickDue(draft, quick);
        });
    }
    QAction* pick = dueMenu->addAction(L10n::Islands::ChatCards::pickDate());
    pick->setObjectName(draftName(draft, QStringLiteral(".due.pick")));
    // Hands the draft's index to the model and opens no calendar from here.
    QObject::connect(pick, &QAction::triggered, &model, [guard, draft] {
        if (guard)
            guard->pickDate(draft);
    });
    dueMenu->addSeparator();
    QAction* clear = dueMenu->addAction(L10n::Islands::ChatCards::clearDue());
    clear->setObjectName(draftName(draft, QStringLiteral(".due.clear")));
    QObject::connect(clear, &QAction::triggered, &model, [guard, draft] {
        if (guard)
            guard->clearDue(draft);
    });
    dueButton->setMenu(dueMenu);
    NativeLayout::hideMenuArrow(dueButton);
    // Disabling the button closes the whole due menu to a blocked draft, so the entries need no
    // check of their own.
    dueButton->setEnabled(!blocked);
    menus->addWidget(dueButton);
    menus->addStretch();
    into->addLayout(menus);

    const QList<Components::Schemas::AiAssignee> people = proposal.assignees.value_or(QList<Components::Schemas::AiAssignee>{});
    if (!people.isEmpty()) {
        // The assignees' pill only shows them: it opens no menu.
        QToolButton* assignees = pill(parent, draftName(draft, QStringLiteral(".people")), QStringLiteral("person.2"),
                                      names(people), Theme::success().current());
        // The pill stays enabled but takes no part in input: mouse events pass to the widget
        // beneath, the Tab key skips it, and it shows no cursor of its own.
        assignees->setAttribute(Qt::WA_TransparentForMouseEvents);
        assignees->setFocusPolicy(Qt::NoFocus);
        assignees->unsetCursor();
        into->addWidget(assignees, 0, Qt::AlignLeft);
    }
    addWarnings(proposal, parent, into);
}

// Puts together one chat card: the island's bar, the check with the title, then the chips or the
// editing form, and last the money box. Whether the draft is chosen and whether the model is
// editing are read once, here.
QWidget* chatCard(ResultCardsModel& model, int draft, QWidget* parent)
{
    const Draft& proposal = model.result().drafts.at(draft);
    const bool on = model.draftsOn().contains(draft);
    auto* card = new QWidget(parent);
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    line->setSpacing(10);
    QColor tint = IslandsKit::islandTint(model.chosenSpace(draft));
    // A draft that is not chosen keeps its island's colour at 30 percent opacity, so it can still
    // be told which island it would go to.
    tint.setAlphaF(on ? 1.0 : 0.3);
    line->addWidget(new IslandBar(tint, card));
    auto* column = new QVBoxLayout();
    column->setSpacing(6);
    line->addLayout(column, 1);
    // As wide as the card, so that its whole line takes the click.
    SymbolSwapButton* check = checkButton(model, draft, card, proposal.title);
    check->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(check);
    // Editing opens the form for money-only drafts too. Outside editing such a draft shows no
    // chips, only its title and the money box.
    if (model.editing())
        addEditingForm(model, draft, card, column);
    else if (!model.isMoneyOnly(draft))
        column->addWidget(new FlowChips(summaryChips(model, draft), card));
    // Follows in both modes, so an amount that is still missing can be typed without opening the
    // editing form.
    if (proposal.money)
        column->addWidget(new MoneyBox(model, draft, card));
    return card;
}

// The tests run from special to general, and their order matters. With nothing ready, applied
// drafts still pending turn the title into "send result". A money-only selection gets its own word
// before any count is looked at. Otherwise 1 and 2 have fixed phrases and 3 goes to putMany("3").
QString chatPrimaryTitle(const ResultCardsModel& model)
{
    const int ready = model.readyDraftCount();
    if (ready == 0)
        return model.pendingApplied().isEmpty() ? L10n::Islands::ChatCards::putOne() : L10n::Islands::ChatCards::sendResult();
    if (model.moneyOnlySelection())
        return L10n::Finance::record();
    if (ready == 1)
        return L10n::Islands::ChatCards::putOne();
    if (ready == 2)
        return L10n::Islands::ChatCards::putTwo();
    return L10n::Islands::ChatCards::putMany(QString::number(ready));
}

// Used both to set the button's state and to test again at the click, so the two cannot follow
// different rules. No draft needs to be ready if applied ones are still pending: with 0 ready and
// one pending, the button works unless the model is busy or the selection still needs an island.
bool chatPrimaryEnabled(const ResultCardsModel& model)
{
    if (model.busy())
        return false;
    if (model.readyDraftCount() == 0 && model.pendingApplied().isEmpty())
        return false;
    return !model.selectionNeedsSpace();
}

}  // namespace

// `into` must already belong to a widget, because the rows take their parent from it. An empty
// list of drafts adds only an empty layout.
void addDraftRows(ResultCardsModel& model, QVBoxLayout* into)
{
    auto* column = new QVBoxLayout();
    column->setSpacing(int(Theme::Space::s));
    for (int d = 0; d < model.result().drafts.size(); ++d)
        column->addWidget(draftRow(model, d, into->parentWidget()));
    into->addLayout(column);
}

// Adds the cards and then the parts they share: a hint when nothing can be applied, the last
// failure, and the buttons. As in addDraftRows, `into` must already belong to a widget.
void addChatCards(ResultCardsModel& model, QVBoxLayout* into)
{
    QWidget* parent = into->parentWidget();
    const QPointer<ResultCardsModel> guard(&model);
    const int count = int(model.result().drafts.size());
    for (int d = 0; d < count; ++d) {
        into->addWidget(chatCard(model, d, parent));
        // Lines stand between cards and not after the last one: three cards get two lines, a
        // single card none.
        if (d + 1 < count) {
            // A plain line is drawn in the text role: the border colour.
            auto* divider = new QFrame(parent);
            divider->setFrameShape(QFrame::HLine);
            divider->setFrameShadow(QFrame::Plain);
            CardStyle::tint(divider, QPalette::WindowText, Theme::border());
            into->addWidget(divider);
        }
    }
    // The same condition also disables the main button, so this hint explains why it cannot be
    // pressed.
    if (model.readyDraftCount() == 0 && model.pendingApplied().isEmpty())
        into->addWidget(CardStyle::label(parent, TypeScale::Style::footnote, Theme::textMuted(),
                                         L10n::Islands::ChatCards::selectDrafts()));
    // Shown only while the model holds a failure; the text can be selected with the mouse, so it
    // can be copied.
    if (model.failure()) {
        QLabel* failure = CardStyle::label(parent, TypeScale::Style::footnote, Theme::primary(), *model.failure());
        failure->setObjectName(QStringLiteral("assistant.failure"));
        failure->setTextInteractionFlags(Qt::TextSelectableByMouse);
        into->addWidget(failure);
    }
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(int(Theme::Space::s));
    buttons->setContentsMargins(0, int(Theme::Space::xs), 0, 0);
    auto* primary = new QPushButton(chatPrimaryTitle(model), parent);
    primary->setObjectName(QStringLiteral("assistant.apply"));
    ZazorButtonRoles::set(primary, ZazorButtonRole::primary);
    primary->setEnabled(chatPrimaryEnabled(model));
    QObject::connect(primary, &QPushButton::clicked, &model, [guard] {
        // The model may have changed since the button was built, so the rule is checked again
        // before anything is applied.
        if (guard && chatPrimaryEnabled(*guard))
            guard->apply();
    });
    buttons->addWidget(primary, 1);
    // One button with two roles: it opens editing, and while editing it cancels. Its name, title
    // and enabled state are all chosen by the mode at build time.
    auto* second = new QPushButton(model.editing() ? L10n::Common::cancel() : L10n::Islands::ChatCards::edit(), parent);
    second->setObjectName(model.editing() ? QStringLiteral("assistant.cancel") : QStringLiteral("assistant.edit"));
    second->setMaximumWidth(130);
    second->setEnabled(model.editing() ? model.cancelEnabled() : !model.busy());
    QObject::connect(second, &QPushButton::clicked, &model, [guard] {
        if (!guard)
            return;
        // The mode is read at the click, not taken from build time, so the action fits the model's
        // state even if the button has not been made anew.
        if (!guard->editing()) {
            guard->setEditing(true);
        } else if (guard->cancelEnabled()) {
            // Cancelling closes the proposal with a note, and only if the model still allows it at
            // this moment.
            guard->settle(L10n::Voice::Web::cancelledNote());
        }
    });
    buttons->addWidget(second);
    into->addLayout(buttons);
    if (model.editing()) {
        // Collapse only leaves editing mode. Unlike the cancel button it does not settle the
        // proposal, so the cards can still be applied afterwards.
        PressButton* collapse = pressText(L10n::Islands::ChatCards::collapse(),
                                          TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold),
                                          Theme::textMuted(), [guard] {
                                              if (guard)
                                                  guard->setEditing(false);
                                          }, parent);
        collapse->setObjectName(QStringLiteral("assistant.collapse"));
        // Across the whole width, its title in the middle.
        static_cast<QLabel*>(collapse->label())->setAlignment(Qt::AlignCenter);
        collapse->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        into->addWidget(collapse);
    }
}

}  // namespace ResultCardsSections
