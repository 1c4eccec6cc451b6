/*
 * Builds the step where the host settles how meetings are held, from the model's page and drafts.
 * Most choices go to the model as a small edit of the settings, and the widgets keep showing the
 * page's values until the form is built again. The link and the guest note are typed into drafts
 * held by the model, so their text does not depend on the field's life, and are saved by their own
 * buttons. The row of stuck Google Calendar removals is the one widget passed from build to build.
 * Buttons that start a request are mostly disabled while the model is busy.
 */
#include "DozudOru/booking/setup/BookingHowStep.h"

#include "DozudOru/booking/pages/BookingClient.h"
#include "DozudOru/booking/reminders/GoogleStuckRow.h"
#include "DozudOru/booking/setup/BookingSetupModel.h"
#include "DozudOru/booking/setup/BookingSetupRules.h"
#include "DozudOru/booking/setup/BookingSheetParts.h"
#include "DozudOru/islands/PressButton.h"
#include "DozudOru/root/layout/FullRowDisclosure.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonStyle.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Booking.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace BookingSheetParts;
using Components::Schemas::BookingMeetingMode;
namespace Sheet = L10n::Booking::Sheet;

namespace booking_how_step {

// The words of one mode row and whether it can be chosen. Which mode is chosen is not part of it:
// the section compares each mode with the page.
struct ModeFace {
    BookingMeetingMode mode;
    QString title;
    QString note;
    bool enabled = true;
};

QList<ModeFace> modes(const BookingSetupModel& model)
{
    // Google Meet needs both flags. Available but not connected gives the connect note and a
    // disabled row; not available gives the other note, whatever the connection says.
    const auto& google = model.page().googleCalendar;
    const QString googleNote = !google.available ? Sheet::modeGoogleSoon()
                               : !google.connected ? Sheet::modeGoogleConnect()
                                                   : Sheet::modeGoogleNote();
    // The order here is the order on the screen. The zazor row stays selectable with calls off and
    // only changes its note.
    return {{BookingMeetingMode::none, Sheet::modeNone(), Sheet::modeNoneNote()},
            {BookingMeetingMode::googleMeet, Sheet::modeGoogle(), googleNote, google.available && google.connected},
            {BookingMeetingMode::zazor, Sheet::modeZazor(),
             model.callsOn() ? Sheet::modeZazorNote() : Sheet::modeZazorOff()},
            {BookingMeetingMode::link, Sheet::modeLink(), Sheet::modeLinkNote()}};
}

// One mode as one button: the chosen or open circle in the primary colour,
// then the title over its note, so that a click anywhere on it, the note
// included, chooses the mode.
PressButton* modeRow(const ModeFace& face, bool chosen, std::function<void()> choose)
{
    auto* label = new QWidget;
    auto* row = new QHBoxLayout(label);
    row->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    row->setSpacing(int(Theme::Space::m));
    auto* mark = new QLabel;
    // The colour is resolved once into the pixmap, so a later change of theme reaches the mark
    // only when the row is built again.
    mark->setPixmap(SymbolTable::pixmap(chosen ? u"largecircle.fill.circle" : u"circle",
                                        TypeScale::size(TypeScale::Style::body) + 4, Theme::primary().current()));
    row->addWidget(mark, 0, Qt::AlignTop);
    auto* words = new QVBoxLayout;
    words->setContentsMargins(0, 0, 0, 0);
    words->setSpacing(2);
    words->addWidget(text(face.title, TypeScale::Style::body, Theme::text()));
    words->addWidget(text(face.note, TypeScale::Style::caption, Theme::textMuted()));
    row->addLayout(words, 1);
    // A row that cannot be chosen reads as such, as a disabled button does.
    if (!face.enabled) {
        // Set on the label, the effect covers its children too: mark, title and note fade
        // together.
        auto* faint = new QGraphicsOpacityEffect(label);
        faint->setOpacity(ZazorButtonStyle::disabledOpacity);
        label->setGraphicsEffect(faint);
    }

    auto* button = new PressButton;
    button->setObjectName(QStringLiteral("booking.mode.") + toRaw(face.mode));
    button->setLabel(label);
    button->setCheckable(true);
    button->setChecked(chosen);
    button->setEnabled(face.enabled);
    // The title and note sit in child labels, so the button is given them as its own name and
    // description for screen readers.
    button->setAccessibleName(face.title);
    button->setAccessibleDescription(face.note);
    // The mark follows the page, not the click: the row stays as it is
    // until the saved settings come back.
    button->setAction([button, chosen, choose = std::move(choose)] {
        // The click has toggled the checkable button, and this undoes it. choose() comes last, so
        // the button is not touched after the save has been started.
        button->setChecked(chosen);
        choose();
    });
    return button;
}

void modeSection(BookingSetupModel& model, QVBoxLayout* form)
{
    QVBoxLayout* rows = section(form, {}, "booking.modes");
    for (const ModeFace& face : modes(model)) {
        // Copied out of the face, because the closures run long after the loop's list is gone.
        const BookingMeetingMode mode = face.mode;
        rows->addWidget(modeRow(face, model.page().meetingMode == mode, [&model, mode] {
            model.save([mode](Components::Schemas::BookingSettings& settings) { settings.meetingMode = mode; });
        }));
    }
}

void googleSection(BookingSetupModel& model, QVBoxLayout* form, QPointer<GoogleStuckRow>& stuckRow)
{
    const auto& google = model.page().googleCalendar;
    // The section is left out, while the Google Meet row above still stands, disabled, and its
    // note tells why.
    if (!google.available)
        return;
    QVBoxLayout* rows = section(form, {}, "booking.google");
    if (google.connected) {
        auto* row = new QHBoxLayout;
        // Without a known address the line names the service instead.
        row->addWidget(text(Sheet::googleConnected(google.email.value_or(QStringLiteral("Google"))),
                            TypeScale::Style::body, Theme::text()), 1);
        QPushButton* disconnect = button(Sheet::googleDisconnect(), "booking.googleDisconnect",
                                         [&model] { model.disconnectGoogle(); });
        disconnect->setEnabled(!model.busy());
        row->addWidget(disconnect);
        rows->addLayout(row);
    } else {
        QPushButton* connect = button(Sheet::googleConnect(), "booking.googleConnect", [&model] { model.connectGoogle(); });
        connect->setEnabled(!model.busy());
        rows->addWidget(connect);
    }
    if (Session* session = model.session()) {
        // The pointer is empty on the first build, and again once Qt has destroyed the row, for
        // example together with a form that still held it. A living row only gets the new status,
        // which leaves what it is doing alone.
        if (!stuckRow)
            stuckRow = new GoogleStuckRow(BookingClients::of(*session), google.stuck, google.connected,
                                          [&model] { return model.load(); });
        else
            stuckRow->setStatus(google.stuck, google.connected);
        // The row is made without a parent; adding it to the layout puts it under the form being
        // built, also when it comes from an earlier one.
        rows->addWidget(stuckRow);
    }
    rows->addWidget(text(Sheet::googleScope(), TypeScale::Style::footnote, Theme::textMuted()));
}

void linkSection(BookingSetupModel& model, QVBoxLayout* form)
{
    // Goes by the mode on the page, so the field appears once the link mode has been saved, not at
    // the click on its row.
    if (model.page().meetingMode != BookingMeetingMode::link)
        return;
    QVBoxLayout* rows = section(form, Sheet::linkLabel(), "booking.linkSection");
    auto* row = new QHBoxLayout;
    // Starts from the draft rather than the saved link, so a rebuild in the middle of typing keeps
    // the text.
    auto* field = new QLineEdit(model.linkDraft());
    field->setObjectName(QStringLiteral("booking.link"));
    field->setPlaceholderText(Sheet::linkPlaceholder());
    row->addWidget(field, 1);
    QPushButton* save = button(Sheet::linkSave(), "booking.linkSave", [&model] { model.saveLink(); });
    save->setEnabled(!model.busy() && model.linkChanged());
    // textEdited reports the user's typing and not text set by code. With the button as context,
    // the connection ends when the button is destroyed.
    QObject::connect(field, &QLineEdit::textEdited, save, [&model, save](const QString& text) {
        model.setLinkDraft(text);
        // Worked out again at each edit, after the draft is stored, because linkChanged() has to
        // see the new text.
        save->setEnabled(!model.busy() && model.linkChanged());
    });
    QObject::connect(field, &QLineEdit::returnPressed, &model, [&model] { model.saveLink(); });
    row->addWidget(save);
    rows->addLayout(row);
}

void guestNoteSection(BookingSetupModel& model, QVBoxLayout* form)
{
    // A page without this value gets no field at all.
    if (!model.page().guestNote)
        return;
    QVBoxLayout* rows = section(form, L10n::string(QStringLiteral("booking.sheet.guestNote")), "booking.guestNoteSection");
    auto* field = new QPlainTextEdit(model.shownGuestNote());
    field->setObjectName(QStringLiteral("booking.guestNote"));
    const int line = QFontMetrics(field->font()).lineSpacing();
    // Four lines of the field's own font, with Space::s of room above and below.
    field->setFixedHeight(4 * line + 2 * int(Theme::Space::s));
    rows->addWidget(field);
    QPushButton* save = button(L10n::string(QStringLiteral("common.save")), "booking.guestNoteSave",
                               [&model] { model.saveGuestNote(); });
    save->setEnabled(!model.busy() && model.guestNoteChanged());
    QObject::connect(field, &QPlainTextEdit::textChanged, save, [&model, field, save] {
        const QString typed = field->toPlainText();
        model.setGuestDraft(typed);
        // Text over the limit is replaced by the model's shown note. That fires textChanged again,
        // so this handler runs a second time inside the first and stores the shown text as the
        // draft. shownGuestNote() must therefore stay within guestNoteLimit: a longer text would
        // make the handler call itself without end.
        if (typed.size() > BookingSetupModel::guestNoteLimit)
            field->setPlainText(model.shownGuestNote());
        // Comes after the replacement, so the button goes by the draft that was kept.
        save->setEnabled(!model.busy() && model.guestNoteChanged());
    });
    rows->addWidget(save);
    rows->addWidget(text(L10n::string(QStringLiteral("booking.sheet.guestNoteHint")), TypeScale::Style::footnote,
                         Theme::textMuted()));
}

void moreSection(BookingSetupModel& model, QVBoxLayout* form)
{
    using BookingSetupRules::Choice;
    QVBoxLayout* rows = section(form, {}, "booking.more");
    auto* content = new QWidget;
    auto* choices = new QVBoxLayout(content);
    choices->setContentsMargins(0, 0, 0, 0);
    choices->setSpacing(int(Theme::Space::s));
    // Shown in this order, whatever the order of the enum.
    for (const Choice choice : {Choice::gap, Choice::seats, Choice::perPerson, Choice::ahead, Choice::horizon}) {
        // Each choice its own stack: the label 6 points over its chips.
        auto* row = new QVBoxLayout;
        row->setSpacing(6);
        choices->addLayout(row);
        row->addWidget(text(BookingSetupRules::choiceLabel(choice), TypeScale::Style::subheadline, Theme::text()));
        QList<Chip> chips;
        const qint64 current = BookingSetupRules::currentValue(choice, model.page());
        for (const qint64 value : BookingSetupRules::choiceValues(choice, model.page())) {
            // The object name holds the enum's integer and the value, so reordering Choice would
            // rename the chips. A chip is on when its value equals the page's current one; it is
            // not dashed or struck here.
            chips.append({BookingSetupRules::choiceTitle(choice, value),
                          QStringLiteral("booking.choice.%1.%2").arg(int(choice)).arg(value),
                          {value == current, false, false}, [&model, choice, value] {
                              model.save([choice, value](Components::Schemas::BookingSettings& settings) {
                                  BookingSetupRules::apply(choice, value, settings);
                              });
                          }});
        }
        row->addWidget(chipRow(chips));
    }
    // The whole header row folds the group, its hint included.
    auto* group = new FullRowDisclosure(Sheet::more(), content, QStringLiteral("booking.moreToggle"));
    // Set before the signal is connected below, so that restoring the state is not reported back
    // to the model as a change.
    group->setExpanded(model.more());
    if (!model.more()) {
        // Folded, the group still says the limit per person, quietly.
        const auto& limit = model.page().perPersonLimit;
        // An absent limit means that a person may book without limit.
        group->setHint(limit ? Sheet::limitShort(*limit) : Sheet::unlimited());
    }
    QObject::connect(group, &FullRowDisclosure::expandedChanged, &model, [&model](bool expanded) {
        model.setMore(expanded);
    });
    rows->addWidget(group);
}

void footer(BookingSetupModel& model, QVBoxLayout* form)
{
    QVBoxLayout* rows = section(form, {}, "booking.howFooter");
    rows->addWidget(text(BookingSetupRules::settingsSummary(model.page()), TypeScale::Style::footnote,
                         Theme::textMuted(), "booking.summary"));
    // Settles the label alone. The click reads the page again, so it acts on the state at that
    // moment: an open page goes to the manage step, a closed one is opened.
    const bool open = model.page().open;
    auto* primary = new QPushButton(open ? Sheet::done() : L10n::Booking::open());
    primary->setObjectName(QStringLiteral("booking.howDone"));
    primary->setEnabled(!model.busy());
    QObject::connect(primary, &QPushButton::clicked, &model, [&model] {
        if (model.page().open)
            model.setStep(BookingSetupStep::manage);
        else
            model.openLink();
    });
    rows->addWidget(primary);
    rows->addWidget(button(Sheet::back(), "booking.back", [&model] { model.setStep(BookingSetupStep::when); },
                           &Theme::textMuted()));
}

}  // namespace booking_how_step

void BookingHowStep::build(BookingSetupModel& model, QVBoxLayout* form, QPointer<GoogleStuckRow>& stuckRow)
{
    using namespace booking_how_step;
    // Each call appends to the form, so the order of the calls is the order on the screen. The
    // Google, link and guest note sections add nothing when the page has no use for them.
    modeSection(model, form);
    googleSection(model, form, stuckRow);
    linkSection(model, form);
    guestNoteSection(model, form);
    moreSection(model, form);
    footer(model, form);
}
