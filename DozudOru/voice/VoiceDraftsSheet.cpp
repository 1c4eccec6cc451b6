/*
 * Shows what a recording was parsed into as a column of editable draft rows and saves the ticked
 * ones. The received review_ stays as it came; edits go into rows_, and each row's widgets are
 * built from there. A change that alters what a row shows runs rebuild(), which remakes all rows
 * and ends in refresh(); typing and ticking run refresh() alone, which updates the target line and
 * the buttons. Parsing, saving and deleting are callbacks in actions_, and a control whose
 * callback is absent is mostly not built.
 */
#include "DozudOru/voice/VoiceDraftsSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/cards/ModerationConsentCard.h"
#include "DozudOru/calendar/SpacesCache.h"
#include "DozudOru/itemcard/OptionalDateRow.h"
#include "DozudOru/islands/SheetHero.h"
#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/spaces/NewSpaceSheet.h"
#include "DozudOru/voice/VoiceCaptureSetup.h"
#include "DozudOru/voice/VoiceProcessing.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "ZazorKit/assistant/AssistantApply.h"
#include "ZazorKit/tasks/ItemSchedule.h"
#include "ZazorKit/tasks/RepeatPreset.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/SymbolTable.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/GrowingTextField.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Assistant.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Spaces.h"
#include "l10n/generated/Voice.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace voice_drafts_sheet {

// Wraps long lines, as the sheet scrolls downwards. The label has no parent yet: the layout it is
// added to gives it one.
QLabel* text(const QString& content, TypeScale::Style style, const DynamicColor& color)
{
    auto* label = new QLabel(content);
    label->setWordWrap(true);
    ThemedText::apply(label, style, color);
    return label;
}

// The mascot, awake, telling what it heard: the pixel world's header over
// drafts to review.
SheetHero* hero(const VoiceReview& review)
{
    // Null when there is nothing to review or the pixel world is off, so hero_ has to be tested
    // before each use.
    if (review.drafts.isEmpty()
        || !PixelWorldSetting::enabled())
        return nullptr;
    const QString heard = L10n::Islands::Sheets::heard() + QStringLiteral(": «") + review.transcript + QStringLiteral("»");
    auto* hero = new SheetHero(SheetHero::Art::vovuvado(false), L10n::Voice::draftsTitle(review.drafts.size()), heard);
    hero->setObjectName(QStringLiteral("voice.drafts.hero"));
    return hero;
}

// Spaces and tabs only: a title of line breaks is not blank.
QString trimmedTitle(const QString& title)
{
    // Trims from both ends with two indexes. For "\t Milk " from stops at 2 and to at 6, which
    // leaves "Milk". For a title of blanks alone from reaches the end, the second loop does not
    // run, and the result is empty.
    qsizetype from = 0;
    qsizetype to = title.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (from < to && blank(title.at(from)))
        ++from;
    while (to > from && blank(title.at(to - 1)))
        --to;
    return title.mid(from, to - from);
}

// With no rows there are no drafts to count, so the sheet is titled as a plain transcript.
QString title(qsizetype rows)
{
    return rows > 0 ? L10n::Voice::draftsTitle(rows) : L10n::Ai::Offline::transcriptTitle();
}

// A muted footnote led by its symbol, as large as the text's line.
QHBoxLayout* withSymbol(QStringView symbol, QLabel* label)
{
    // The icon's side is the label's line height, so the label must have its text style before it
    // comes here. Top alignment keeps the icon beside the first line when the text wraps.
    auto* line = new QHBoxLayout;
    line->setSpacing(int(Theme::Space::xs));
    auto* icon = new QLabel;
    const int size = label->fontMetrics().height();
    icon->setPixmap(SymbolTable::icon(symbol, Theme::textMuted()).pixmap(size, size));
    line->addWidget(icon, 0, Qt::AlignTop);
    line->addWidget(label, 1);
    return line;
}

QPushButton* linkButton(const QString& text, const QString& name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    ZazorButtonRoles::set(button, ZazorButtonRole::link);
    return button;
}

}  // namespace voice_drafts_sheet

// The parameters are moved into members first and the header's title then reads review_, not the
// emptied parameter. Members are initialised in the order the class declares them, so review_ must
// stay declared ahead of header_.
VoiceDraftsSheet::VoiceDraftsSheet(VoiceReview review, QList<Space> spaces, Actions actions, QWidget* parent)
    : QWidget(parent),
      review_(std::move(review)),
      spaces_(std::move(spaces)),
      actions_(std::move(actions)),
      header_(new SheetHeader(voice_drafts_sheet::title(review_.drafts.size()), this)),
      failure_(voice_drafts_sheet::text({}, TypeScale::Style::body, Theme::primary())),
      into_(voice_drafts_sheet::text({}, TypeScale::Style::caption, Theme::textMuted())),
      rowsBox_(new QVBoxLayout),
      save_(new ZazorButton(ZazorButtonStyle::Kind::primary)),
      newSpaceHost_(new SheetHost(this))
{
    using voice_drafts_sheet::text;
    setObjectName(QStringLiteral("voice.draftsSheet"));
    save_->setObjectName(QStringLiteral("voice.drafts.save"));
    failure_->setObjectName(QStringLiteral("voice.drafts.failure"));
    failure_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    failure_->hide();
    into_->setObjectName(QStringLiteral("voice.drafts.into"));
    // Each draft is copied into a row and starts ticked. From here on edits touch the copy only.
    for (const VoiceReview::Draft& draft : std::as_const(review_.drafts))
        rows_.append({draft, true});
    newSpaceHost_->setWriteBack([this] { newSpaceFor_.reset(); });
    // Cancel only closes the review: nothing is saved, the capture waits.
    header_->addCancelButton(QStringLiteral("voice.drafts.cancel"), [this] { SheetHost::dismissOrHide(this); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header_);

    // Everything between the header and the Save button sits in one scrolled widget, so Save stays
    // in view however many drafts there are.
    auto* content = new QWidget;
    auto* body = new QVBoxLayout(content);
    const int pad = int(Theme::Space::l);
    body->setContentsMargins(pad, pad, pad, pad);
    body->setSpacing(int(Theme::Space::m));
    hero_ = voice_drafts_sheet::hero(review_);
    if (hero_)
        body->addWidget(hero_);
    body->addWidget(failure_);
    // A brain dump sorted by rules, nothing pending, and a way to sort
    // again: the cloud may do better. Otherwise the explanation, if any.
    QWidget* choices = nullptr;
    // Passes on the same parseAgain() that the retry button runs, so both share its guard against
    // a second run. The callback may still answer null, and then the explanation below gets its
    // turn.
    if (review_.dump && !review_.byModel && !review_.moderation && actions_.retry && actions_.cloudChoices)
        choices = actions_.cloudChoices([this]() -> QCoro::Task<> { return parseAgain(); });
    if (choices)
        body->addWidget(choices);
    else if (review_.explanation) {
        auto* why = text(*review_.explanation, TypeScale::Style::footnote, Theme::textMuted());
        why->setObjectName(QStringLiteral("voice.drafts.explanation"));
        body->addWidget(why);
        // Every explanation leads to the models that would parse better.
        auto* models = voice_drafts_sheet::linkButton(L10n::Voice::configureModels(),
                                                      QStringLiteral("voice.drafts.configureModels"));
        // The host for the models sheet exists only in this branch, which is why openModels() and
        // showsModels() test it for null.
        connect(models, &QPushButton::clicked, this, &VoiceDraftsSheet::openModels);
        body->addWidget(models, 0, Qt::AlignLeft);
        modelsHost_ = new SheetHost(this);
    }
    // Independent of the choice above: an explanation and a moderation note can both be shown. The
    // consent card joins only if consent is what is missing and the caller can act on it.
    if (review_.moderation) {
        auto* why = text(VoiceProcessing::moderationText(*review_.moderation), TypeScale::Style::footnote,
                         Theme::text());
        why->setObjectName(QStringLiteral("voice.drafts.moderation"));
        body->addWidget(why);
        if (*review_.moderation == ModerationFallback::consentRequired && actions_.agreeToModeration)
            body->addWidget(new ModerationConsentCard(actions_.agreeToModeration));
    }
    body->addWidget(into_);
    // Decided once, here: rows are only ever removed later, so a sheet that opens without drafts
    // has no use for the target line.
    into_->setVisible(!rows_.isEmpty());
    rowsBox_->setSpacing(int(Theme::Space::m));
    body->addLayout(rowsBox_);
    if (!rows_.isEmpty()) {
        // The hint names the model that parsed the text if there was one, otherwise it is the
        // general one.
        body->addWidget(text(review_.byModel ? L10n::Ai::Remote::byModel(*review_.byModel) : L10n::Voice::draftsHint(),
                             TypeScale::Style::footnote, Theme::textMuted()));
    }
    body->addWidget(text(L10n::Voice::draftsHeard(), TypeScale::Style::caption, Theme::textMuted()));
    auto* heard = text(review_.transcript, TypeScale::Style::footnote, Theme::textMuted());
    heard->setObjectName(QStringLiteral("voice.drafts.heard"));
    // Lets the user copy the words out, even when no draft was made of them.
    heard->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->addWidget(heard);
    addHeardActions(body);
    body->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(pad, int(Theme::Space::s), pad, pad);
    buttons->setSpacing(int(Theme::Space::s));
    buttons->addStretch();
    buttons->addWidget(save_);
    column->addLayout(buttons);
    connect(save_, &QPushButton::clicked, this, &VoiceDraftsSheet::saveIncluded);
    setMinimumSize(420, 420);
    // Has to come last: it fills rowsBox_, which needs its place in the body by now, and sets the
    // state of the header, the hero and the buttons made above.
    rebuild();
}

// What can be done with the recording itself sits with what was heard:
// parse it again, or delete it.
void VoiceDraftsSheet::addHeardActions(QVBoxLayout* body)
{
    if (actions_.retry) {
        retry_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Voice::parseAgain());
        retry_->setObjectName(QStringLiteral("voice.drafts.retry"));
        // Nothing waits for the returned task here. The coroutine goes on by itself after the
        // click handler has returned, and parseAgain() restores the buttons when it is done.
        connect(retry_, &QPushButton::clicked, this, [this] { parseAgain(); });
        body->addWidget(retry_, 0, Qt::AlignLeft);
    }
    if (actions_.discard) {
        discard_ = new QPushButton(L10n::Voice::inboxDiscard());
        discard_->setObjectName(QStringLiteral("voice.drafts.discard"));
        ZazorButtonRoles::set(discard_, ZazorButtonRole::plainDestructive);
        connect(discard_, &QPushButton::clicked, this, [this] {
            // The caller takes the review away; one click deletes once.
            discard_->setEnabled(false);
            actions_.discard();
        });
        body->addWidget(discard_, 0, Qt::AlignLeft);
    }
}

bool VoiceDraftsSheet::showsModels() const
{
    // False as well when the sheet was built without an explanation and so has no models host.
    return modelsHost_ && modelsHost_->isPresented();
}

bool VoiceDraftsSheet::showsNewSpace() const
{
    return newSpaceHost_->isPresented();
}

void VoiceDraftsSheet::openModels()
{
    if (modelsHost_)
        VoiceCaptureSetup::presentModels(*modelsHost_, actions_.modelsSheet);
}

QList<Space> VoiceDraftsSheet::allSpaces() const
{
    // Spaces created from this sheet come after those it was given, so they are offered at once
    // without the caller handing over a new list.
    return spaces_ + createdSpaces_;
}

// Null if the row is gone, as after a partial save. The pointer leads into rows_ and holds only
// until that list changes, so handlers keep the draft's id and look the row up anew each time.
VoiceDraftsSheet::Row* VoiceDraftsSheet::row(const QUuid& draftId)
{
    const auto found = std::find_if(rows_.begin(), rows_.end(), [&](const Row& row) { return row.draft.id == draftId; });
    return found == rows_.end() ? nullptr : &*found;
}

// True only for a place that was heard but not matched to a space. A draft with no place at all
// needs none: it goes to the review's own space.
bool VoiceDraftsSheet::needsPlace(const VoiceReview::Draft& draft)
{
    return draft.details && draft.details->place && !draft.details->place->spaceId;
}

QList<VoiceReview::Draft> VoiceDraftsSheet::includedDrafts() const
{
    QList<VoiceReview::Draft> included;
    for (const Row& row : rows_) {
        // The title is trimmed for the test alone; the draft is handed on with the title as typed.
        // The Save count, the target line and the save itself all use this list, so they agree on
        // what is included.
        if (row.isIncluded && !voice_drafts_sheet::trimmedTitle(row.draft.title).isEmpty())
            included.append(row.draft);
    }
    return included;
}

// The draft's own place wins, then the space of the review, then the first space known. An
// unmatched place gives an empty id instead of falling through, and that selects the "choose"
// entry in the row's menu.
QString VoiceDraftsSheet::targetSpaceId(const VoiceReview::Draft& draft) const
{
    if (draft.details && draft.details->place)
        return draft.details->place->spaceId.value_or(QString());
    if (!review_.spaceId.isEmpty())
        return review_.spaceId;
    const QList<Space> spaces = allSpaces();
    return spaces.isEmpty() ? QString() : spaces.first().id;
}

// Names where the included drafts will go, each space once. Drafts for Work, Home and Work again
// give "Home, Work". A draft still without a space adds the request to choose one in place of a
// name.
QString VoiceDraftsSheet::targetSpaceNames() const
{
    const QList<Space> spaces = allSpaces();
    QStringList names;
    for (const VoiceReview::Draft& draft : includedDrafts()) {
        if (needsPlace(draft)) {
            names.append(L10n::Voice::chooseSpace());
            continue;
        }
        const QString target = draft.details && draft.details->place ? draft.details->place->spaceId.value_or(QString())
                                                                      : review_.spaceId;
        const auto island = std::find_if(spaces.cbegin(), spaces.cend(),
                                         [&](const Space& space) { return !target.isEmpty() && space.id == target; });
        // An id that is not among the known spaces falls back on the name that came with the
        // review.
        names.append(island == spaces.cend() ? review_.spaceName : SpaceDisplay::displayName(*island));
    }
    names.removeDuplicates();
    // Plain comparison, as the names are keys here rather than prose.
    std::sort(names.begin(), names.end());
    return names.join(QStringLiteral(", "));
}

void VoiceDraftsSheet::assignPlace(const QUuid& draftId, const QString& spaceId, const QString& heard)
{
    Row* found = row(draftId);
    if (!found)
        return;
    // A draft can arrive without details, so a complete set is taken from it first; the place is
    // stored in there.
    Components::Schemas::AiDraft details = found->draft.completeDraft();
    Components::Schemas::AiDraft::PlacePayload place;
    place.heard = heard;
    place.spaceId = spaceId;
    // Replaces the whole place, the candidate ids included. With a space id set needsPlace() turns
    // false, so the rebuilt row drops its suggestions and the draft stops blocking Save.
    details.place = place;
    found->draft.details = details;
    rebuild();
}

// The date is held twice, on the draft and in its details, and both have to change together or the
// two would disagree when the draft is saved.
void VoiceDraftsSheet::setDue(const QUuid& draftId, const std::optional<QDateTime>& due)
{
    Row* found = row(draftId);
    if (!found)
        return;
    found->draft.due = due;
    if (found->draft.details)
        found->draft.details = AssistantApply::changingDue(*found->draft.details, due);
    // A repetition goes with its date: without one the row would not show it, and it would be
    // saved unseen.
    if (!due)
        found->draft.recurrence.reset();
    rebuild();
}

// The space is added to createdSpaces_ before the place is assigned, because assigning rebuilds
// the rows and their menus must already list it.
void VoiceDraftsSheet::islandCreated(const QUuid& draftId, const Space& space, const std::optional<FamilyCircle>& circle)
{
    if (actions_.data)
        actions_.data->storeSpace(space, circle);
    createdSpaces_.append(space);
    newSpaceFor_.reset();
    // The row may have been saved and removed meanwhile. The rows are rebuilt even then, so that
    // the remaining menus offer the new space.
    if (row(draftId))
        assignPlace(draftId, space.id, space.name);
    else
        rebuild();
    newSpaceHost_->present(QString(), {});
}

void VoiceDraftsSheet::openNewSpace(const QUuid& draftId)
{
    AppData* data = actions_.data;
    const Row* found = row(draftId);
    // Creating a space needs the app data for its client and store, so without it this does
    // nothing.
    if (!data || !found)
        return;
    newSpaceFor_ = draftId;
    // What was heard as the place becomes the suggested name. It is copied out now, since the row
    // pointer must not be kept for the callbacks below.
    const QString suggested = found->draft.details && found->draft.details->place ? found->draft.details->place->heard
                                                                                  : QString();
    // The creation can finish after this sheet is gone; the guard is then null and the result is
    // not passed on to it.
    const QPointer<VoiceDraftsSheet> guard(this);
    newSpaceHost_->present(draftId.toString(), [data, suggested, draftId, guard]() -> QWidget* {
        NewSpaceForm::Inputs inputs{data->client(), SpacesCache::load(data->store()), {}, {}, false, false, {}, {}, {}};
        inputs.suggestedName = suggested;
        inputs.onCreated = [guard, draftId](Space space, std::optional<FamilyCircle> circle) -> QCoro::Task<> {
            if (guard)
                guard->islandCreated(draftId, space, circle);
            co_return;
        };
        return new NewSpaceSheet(std::move(inputs), data);
    });
}

// A heard place without candidates offers to create a space of that name. One with candidates
// offers those as links. The menu of all spaces follows in either case, if there are any.
QWidget* VoiceDraftsSheet::islandChoice(const Row& row)
{
    using voice_drafts_sheet::text;
    const VoiceReview::Draft& draft = row.draft;
    const QList<Space> spaces = allSpaces();
    const bool unresolved = needsPlace(draft);
    // The place is read only when unresolved is true, which guarantees that both details and place
    // are set.
    const QStringList candidates =
        unresolved ? draft.details->place->candidateIds.value_or(QList<QString>{}) : QStringList();
    auto* box = new QWidget;
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(int(Theme::Space::xs));
    const QUuid id = draft.id;
    // With no spaces at all there is nothing to choose from, so creating one is offered even if
    // the draft names no place; the button then carries the general title.
    const bool creates = (unresolved && candidates.isEmpty()) || spaces.isEmpty();
    if (creates && actions_.data) {
        auto* create = voice_drafts_sheet::linkButton(
            unresolved && candidates.isEmpty() ? L10n::Voice::createSpace(draft.details->place->heard)
                                               : L10n::Spaces::New::title(),
            QStringLiteral("voice.drafts.createSpace"));
        connect(create, &QPushButton::clicked, this, [this, id] { openNewSpace(id); });
        lines->addWidget(create, 0, Qt::AlignLeft);
    }
    if (spaces.isEmpty())
        return box;
    if (!candidates.isEmpty()) {
        lines->addWidget(text(L10n::Voice::placeSuggestions(), TypeScale::Style::footnote, Theme::textMuted()));
        auto* suggestions = new QHBoxLayout;
        suggestions->setSpacing(int(Theme::Space::s));
        // Walks the spaces rather than the candidates, which keeps the order of the menu and skips
        // ids that are not known here. Candidates c, a, x against spaces a, b, c give links for a
        // and c.
        for (const Space& space : spaces) {
            if (!candidates.contains(space.id))
                continue;
            auto* pick = voice_drafts_sheet::linkButton(SpaceDisplay::displayName(space),
                                                        QStringLiteral("voice.drafts.suggestion"));
            connect(pick, &QPushButton::clicked, this,
                    [this, id, spaceId = space.id, name = space.name] { assignPlace(id, spaceId, name); });
            suggestions->addWidget(pick);
        }
        suggestions->addStretch();
        lines->addLayout(suggestions);
    }
    auto* picker = new QHBoxLayout;
    QLabel* label = text(L10n::Voice::chooseSpace(), TypeScale::Style::footnote, Theme::text());
    picker->addWidget(label);
    auto* menu = new QComboBox;
    menu->setObjectName(QStringLiteral("voice.drafts.space"));
    // Read by its label, its value apart: the label line names it to screen
    // readers that take a list's name from its value.
    menu->setAccessibleName(L10n::Voice::chooseSpace());
    label->setBuddy(menu);
    // Only an unmatched place gets this entry, so that the menu does not look as if a space had
    // been picked. It is gone once the row is rebuilt with one.
    if (unresolved)
        menu->addItem(L10n::Voice::chooseSpace(), QString());
    // The picker lists the islands by the names they were given; the
    // suggestions and the header read as the sidebar does.
    for (const Space& space : spaces)
        menu->addItem(space.name, space.id);
    // If the id is not in the list, findData() gives -1 and the menu shows no choice.
    menu->setCurrentIndex(menu->findData(targetSpaceId(draft)));
    // This signal is sent for the user's choices only, so setting the index above does not assign
    // a place. The list of spaces is captured by value, as the local one ends with this function.
    connect(menu, &QComboBox::activated, this, [this, id, menu, spaces](int index) {
        const QString chosen = menu->itemData(index).toString();
        const auto island = std::find_if(spaces.cbegin(), spaces.cend(), [&](const Space& space) { return space.id == chosen; });
        // Deferred: the choice rebuilds the rows, this menu among them.
        QMetaObject::invokeMethod(this, [this, id, chosen, name = island == spaces.cend() ? QString() : island->name] {
            assignPlace(id, chosen, name);
        }, Qt::QueuedConnection);
    });
    picker->addWidget(menu, 1);
    lines->addLayout(picker);
    return box;
}

// Builds one row from its current state. The handlers capture the draft's id and not the row,
// which may have moved or gone by the time they run. The parameter hides the method of the same
// name, hence this->row(id) inside them.
QWidget* VoiceDraftsSheet::rowView(const Row& row)
{
    using voice_drafts_sheet::text;
    const VoiceReview::Draft& draft = row.draft;
    const QUuid id = draft.id;
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("voice.drafts.row"));
    auto* line = new QHBoxLayout(view);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(int(Theme::Space::m));
    // The include mark: a filled check in the primary colour, an empty
    // circle in the muted one, borderless, at the title-3 size.
    auto* check = new QToolButton;
    check->setObjectName(QStringLiteral("voice.drafts.include"));
    // Not a checkable button: a checked one would sit on a pressed box.
    check->setAutoRaise(true);
    check->setAccessibleName(draft.title);
    const int side = TypeScale::size(TypeScale::Style::title3);
    check->setIconSize(QSize(side, side));
    line->addWidget(check, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(int(Theme::Space::xs) / 2);
    auto* title = new GrowingTextField(draft.title);
    title->setJoinsPastedLines(true);
    title->setObjectName(QStringLiteral("voice.drafts.title"));
    // Read as the item card's title field is.
    title->setAccessibleName(L10n::Item::Card::titlePlaceholder());
    lines->addWidget(title);
    // Paints the tick and the title together, so that a draft left out looks muted as a whole. It
    // holds plain pointers to both widgets, which live and die with the same row.
    const auto look = [check, title](bool on) {
        check->setIcon(SymbolTable::icon(on ? u"checkmark.circle.fill" : u"circle",
                                         on ? Theme::primary() : Theme::textMuted()));
        CardStyle::tint(title, QPalette::Text, on ? Theme::text() : Theme::textMuted());
    };
    look(row.isIncluded);
    connect(check, &QToolButton::clicked, this, [this, id, look] {
        if (Row* found = this->row(id)) {
            // The row is repainted in place and kept, so a tick does not cost the user the focus
            // or the cursor in a title.
            found->isIncluded = !found->isIncluded;
            look(found->isIncluded);
            refresh();
        }
    });
    connect(title, &QPlainTextEdit::textChanged, this, [this, id, title] {
        if (Row* found = this->row(id)) {
            // Each keystroke reaches the row at once, so a save needs no separate step to collect
            // the text. The refresh is needed because a title emptied to blanks drops out of the
            // count: with two drafts included, Save then offers one.
            found->draft.title = title->text();
            refresh();
        }
    });
    OptionalDateRow::Config due;
    due.title = L10n::Item::Card::due();
    due.systemImage = QStringLiteral("calendar");
    due.withTime = true;
    // A function rather than a value: the clock is read when a date is asked for, so a sheet left
    // open past midnight still offers the end of the right day. The label below works the same
    // way.
    due.defaultValue = [] { return ItemSchedule::endOfToday(QDateTime::currentDateTime(), Calendar::current()); };
    due.label = [](const QDateTime& date) {
        return ItemSchedule::dueLabel(date, QDateTime::currentDateTime(), Calendar::current());
    };
    due.quick = [] { return QList<QuickOption>(); };
    // Deferred: the change rebuilds the rows, this date row among them.
    due.onChange = [this, id](const std::optional<QDateTime>& date) {
        QMetaObject::invokeMethod(this, [this, id, date] { setDue(id, date); }, Qt::QueuedConnection);
    };
    auto* dueRow = new OptionalDateRow(due);
    dueRow->setObjectName(QStringLiteral("voice.drafts.due"));
    dueRow->setValue(draft.due);
    lines->addWidget(dueRow);
    const auto muted = [&](const QString& content, const QString& name, QStringView symbol = {}) {
        QLabel* label = text(content, TypeScale::Style::footnote, Theme::textMuted());
        label->setObjectName(name);
        if (symbol.isEmpty()) {
            lines->addWidget(label);
            return;
        }
        lines->addLayout(voice_drafts_sheet::withSymbol(symbol, label));
    };
    // The repetition is shown only along with a due date, which matches setDue() dropping it when
    // the date is cleared.
    if (draft.due && draft.recurrence)
        muted(RepeatPreset::describe(*draft.recurrence), QStringLiteral("voice.drafts.repeat"), u"repeat");
    if (draft.details) {
        const Components::Schemas::AiDraft& details = *draft.details;
        const QStringList steps = details.steps.value_or(QList<QString>{});
        if (!steps.isEmpty())
            muted(steps.join(u'\n'), QStringLiteral("voice.drafts.steps"));
        QStringList people;
        for (const Components::Schemas::AiAssignee& person : details.assignees.value_or(QList<Components::Schemas::AiAssignee>{}))
            people.append(person.name);
        if (!people.isEmpty())
            muted(people.join(QStringLiteral(", ")), QStringLiteral("voice.drafts.assignees"), u"person.2");
        // People who were named but are listed as missing get the warning colour, apart from the
        // assignees above. They do not keep the draft from being saved.
        const QStringList missing = details.whoMissing.value_or(QList<QString>{});
        if (!missing.isEmpty()) {
            QLabel* warning = text(L10n::Voice::Web::whoMissing(missing.join(QStringLiteral(", "))),
                                   TypeScale::Style::footnote, Theme::warning());
            warning->setObjectName(QStringLiteral("voice.drafts.whoMissing"));
            lines->addWidget(warning);
        }
        // After a choice in the menu or among the suggestions this line reads the chosen space's
        // name, as assignPlace() stores that as what was heard.
        if (details.place)
            muted(details.place->heard, QStringLiteral("voice.drafts.heardPlace"));
    }
    lines->addWidget(islandChoice(row));
    line->addLayout(lines, 1);
    return view;
}

void VoiceDraftsSheet::rebuild()
{
    // Taking an item out of the layout hands it to the caller, and the item does not own its
    // widget, so both are deleted.
    while (QLayoutItem* item = rowsBox_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Row& row : std::as_const(rows_))
        rowsBox_->addWidget(rowView(row));
    // Counts all rows, ticked or not, while the Save button counts only the included ones.
    setTitle(voice_drafts_sheet::title(rows_.size()));
    refresh();
}

void VoiceDraftsSheet::setTitle(const QString& title)
{
    header_->titleLabel()->setText(title);
    // The mascot's header says what the sheet's title says.
    if (hero_)
        hero_->setTitle(title);
    // The sheet's window, and screen readers, name it by its header.
    setWindowTitle(title);
    setAccessibleName(title);
}

void VoiceDraftsSheet::refresh()
{
    const QList<VoiceReview::Draft> included = includedDrafts();
    into_->setText(L10n::Voice::draftsTo(targetSpaceNames()));
    save_->setText(L10n::Voice::draftsSave(included.size()));
    // Only included drafts can block saving. Of three rows, an unticked one without a space leaves
    // Save enabled for the other two; ticking it disables Save until a space is chosen.
    save_->setEnabled(!retrying_ && !included.isEmpty() &&
                      std::none_of(included.cbegin(), included.cend(), &needsPlace));
    // These two exist only if the caller gave the matching action, hence the tests.
    if (retry_)
        retry_->setEnabled(!retrying_);
    if (discard_)
        discard_->setEnabled(!retrying_);
}

QCoro::Task<> VoiceDraftsSheet::parseAgain()
{
    // Covers a second request from the cloud choices, which do not go through the retry button and
    // so are not stopped by its being disabled.
    if (retrying_ || !actions_.retry)
        co_return;
    if (QWidget* editing = focusWidget())
        editing->clearFocus();
    // Set before the wait begins, so that refresh() disables Save, retry and delete for as long as
    // the parsing runs.
    retrying_ = true;
    refresh();
    // The sheet can be closed and deleted during the wait, so no member may be touched afterwards
    // until this pointer has been checked.
    const QPointer<VoiceDraftsSheet> self(this);
    // The rows stay as they are: new drafts come in a new sheet.
    co_await actions_.retry();
    if (!self)
        co_return;
    retrying_ = false;
    refresh();
}

void VoiceDraftsSheet::saveIncluded()
{
    // One save at a time: a double click never stores a draft twice.
    save_->setEnabled(false);
    failure_->hide();
    const QList<VoiceReview::Draft> included = includedDrafts();
    // The caller gets the review as it now stands, with the user's edits and the unticked drafts
    // too, and beside it the drafts to store.
    VoiceReview shown = review_;
    shown.drafts.clear();
    for (const Row& row : std::as_const(rows_))
        shown.drafts.append(row.draft);
    // The answer is the set of ids that were stored. Without a save action it is empty, so all
    // drafts count as not saved.
    const QSet<QUuid> saved = actions_.save ? actions_.save(shown, included, review_.spaceId) : QSet<QUuid>();
    // Stored drafts leave the sheet, so another try sends only the rest. If two of three are
    // stored, one row stays under the failure text.
    rows_.removeIf([&](const Row& row) { return saved.contains(row.draft.id); });
    // Once all included drafts are stored the sheet closes, and any unticked rows go with it.
    if (saved.size() == included.size()) {
        SheetHost::dismissOrHide(this);
        return;
    }
    const std::optional<QString> notice = actions_.data ? actions_.data->notice() : std::nullopt;
    // The app's own notice says more about what went wrong, so the general message is used only
    // when that is absent or empty.
    failure_->setText(notice && !notice->isEmpty() ? *notice : L10n::Assistant::failed());
    failure_->show();
    // Besides removing the stored rows from view, this ends in refresh(), which enables Save again
    // after it was switched off at the start.
    rebuild();
}
