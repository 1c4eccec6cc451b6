/*
 * Edits a small set of fields (mode, mood, end time, chosen islands) through a form and keeps
 * widgets and fields in step. Handlers write a field and raise `touched_`; refresh() pushes the
 * mode, mood, end time and save state back into the widgets. A load started at the end of the
 * constructor fills the same fields through take(), which gives way once `touched_` is set. save()
 * sends a copy of the fields, and clear() empties them and goes through save(), with `saving_`
 * holding back a second request.
 */
#include "DozudOru/settings/StatusSheet.h"

#include "DozudOru/itemcard/OptionalDateRow.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/settings/ChoiceChips.h"
#include "DozudOru/root/presence/PresenceText.h"
#include "DozudOru/settings/PresenceChoices.h"
#include "DozudOru/world/AvatarFigureSwitch.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Circle.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Mood.h"
#include "l10n/generated/Presence.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace status_sheet {

constexpr QSize portraitSize(60, 80);

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    ThemedText::apply(label, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), Theme::textMuted());
    return label;
}

}  // namespace status_sheet

StatusSheet::StatusSheet(ZazorClient client, std::optional<AvatarTraits> avatar, QList<Space> spaces,
                         OnSaved onSaved, QWidget* parent)
    : Screen(parent), client_(std::move(client)), avatar_(std::move(avatar)), spaces_(std::move(spaces)),
      onSaved_(std::move(onSaved))
{
    setObjectName(QStringLiteral("status"));
    setWindowTitle(L10n::Presence::title());
    auto* layout = new QVBoxLayout(this);
    const int side = int(Theme::Space::xl);
    layout->setContentsMargins(side, side, side, side);
    layout->setSpacing(int(Theme::Space::s));

    auto* title = new QLabel(L10n::Presence::title(), this);
    ThemedText::apply(title, TypeScale::font(TypeScale::Style::title3, QFont::DemiBold), Theme::text());
    // Without an avatar `portrait_` stays null and the title takes the full width, so later uses
    // of the portrait must check for null, as refresh() does.
    if (avatar_) {
        auto* top = new QHBoxLayout();
        top->setSpacing(int(Theme::Space::m));
        portrait_ = new AvatarFigureSwitch(*avatar_, mood_, mode_, this);
        portrait_->setObjectName(QStringLiteral("presence.portrait"));
        portrait_->setFixedSize(status_sheet::portraitSize);
        top->addWidget(portrait_);
        top->addWidget(title, 1);
        layout->addLayout(top);
    } else {
        layout->addWidget(title);
    }

    // A phone's Focus can set the status; the sheet says so.
    auto* focus = new QLabel(L10n::Presence::focusHint(), this);
    focus->setObjectName(QStringLiteral("status.focusHint"));
    focus->setWordWrap(true);
    ThemedText::apply(focus, TypeScale::Style::footnote, Theme::textMuted());
    layout->addWidget(focus);

    modes_ = new ChoiceChips(QStringLiteral("status.mode"), PresenceChoices::modes(), this);
    connect(modes_, &ChoiceChips::picked, this, [this](const QString& key) {
        touched_ = true;
        // A key that names no known mode falls back to none, so `mode_` holds a valid value
        // whatever the chip sends.
        mode_ = fromRaw<PresenceMode>(key).value_or(PresenceMode::none);
        refresh();
    });
    layout->addWidget(modes_);

    OptionalDateRow::Config config;
    config.title = L10n::Presence::untilOff();
    config.systemImage = QStringLiteral("clock");
    config.withTime = true;
    // Runs when a value is asked for, not when the sheet is built, so the hour counts from that
    // moment: asked at 14:20 UTC, it gives 15:20 UTC.
    config.defaultValue = [] { return QDateTime::currentDateTimeUtc().addSecs(3600); };
    config.label = &PresenceText::until;
    // An empty date means the status has no end; it is stored as it comes and counts as a choice
    // of the user too.
    config.onChange = [this](const std::optional<QDateTime>& date) {
        touched_ = true;
        until_ = date;
        refresh();
    };
    untilRow_ = new OptionalDateRow(config, this);
    untilRow_->setObjectName(QStringLiteral("status.until"));
    // The line opens its menu from anywhere on it.
    if (auto* line = untilRow_->findChild<QToolButton*>(QStringLiteral("item.date.clock")))
        NativeLayout::hideMenuArrow(line);
    layout->addWidget(untilRow_);

    layout->addWidget(status_sheet::heading(L10n::Mood::title(), this));
    auto* moodHint = new QLabel(L10n::Mood::hint(), this);
    moodHint->setObjectName(QStringLiteral("status.moodHint"));
    moodHint->setWordWrap(true);
    ThemedText::apply(moodHint, TypeScale::Style::footnote, Theme::textMuted());
    layout->addWidget(moodHint);
    moods_ = new ChoiceChips(QStringLiteral("status.mood"), PresenceChoices::moods(), this);
    connect(moods_, &ChoiceChips::picked, this, [this](const QString& key) {
        touched_ = true;
        mood_ = fromRaw<Mood>(key).value_or(Mood::none);
        refresh();
    });
    layout->addWidget(moods_);

    layout->addWidget(status_sheet::heading(L10n::Presence::visible(), this));
    if (spaces_.isEmpty()) {
        auto* none = new QLabel(L10n::Presence::visibleNone(), this);
        ThemedText::apply(none, TypeScale::Style::callout, Theme::textMuted());
        layout->addWidget(none);
    }
    for (const Space& space : spaces_) {
        auto* check = new QCheckBox(SpaceDisplay::displayName(space), this);
        // The island's id travels in the object name, and take() cuts it out again by the length
        // of this prefix. The prefix must stay the same in both places, or the boxes no longer
        // match their islands.
        check->setObjectName(QStringLiteral("status.space.") + space.id);
        const QString id = space.id;
        // Fires for setChecked() in code as well as for a click, so code that sets a box without
        // the user must block its signals.
        connect(check, &QCheckBox::toggled, this, [this, id](bool on) {
            touched_ = true;
            if (on)
                shownOn_.insert(id);
            else
                shownOn_.remove(id);
        });
        spaceChecks_.append(check);
        layout->addWidget(check);
    }
    layout->addStretch();
    failure_ = new QLabel(L10n::Circle::failed(), this);
    failure_->setObjectName(QStringLiteral("status.failure"));
    ThemedText::apply(failure_, TypeScale::Style::footnote, Theme::danger());
    layout->addWidget(failure_);

    auto* buttons = new QHBoxLayout();
    auto* cancel = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Common::cancel(), this);
    cancel->setObjectName(QStringLiteral("status.cancel"));
    // Cancel stays enabled during a save: it closes the sheet but does not call back a request
    // already sent.
    connect(cancel, &QAbstractButton::clicked, this, [this] { SheetHost::dismissSheet(this); });
    saveButton_ = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Presence::save(), this);
    saveButton_->setObjectName(QStringLiteral("status.save"));
    saveButton_->setDefault(true);
    connect(saveButton_, &QAbstractButton::clicked, this, &StatusSheet::save);
    clearButton_ = new QPushButton(L10n::Presence::clear(), this);
    ZazorButtonRoles::set(clearButton_, ZazorButtonRole::plainDestructive);
    clearButton_->setObjectName(QStringLiteral("status.clear"));
    connect(clearButton_, &QAbstractButton::clicked, this, &StatusSheet::clear);
    buttons->addWidget(clearButton_);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(saveButton_);
    layout->addLayout(buttons);

    // refresh() uses the chips, the date row, the buttons and the failure label without null
    // checks, so the first call has to wait until they all exist.
    refresh();
    tasks().start(QStringLiteral("load"), [this](TaskGuard guard) { return load(guard); });
}

QStringList StatusSheet::spaceIds() const
{
    QStringList ids;
    // Walks `spaces_` rather than the set, which has no order of its own. With islands a, b, c and
    // a set of {c, a, x} the result is [a, c]: x is not among the given islands and is left out.
    for (const Space& space : spaces_) {
        if (shownOn_.contains(space.id))
            ids.append(space.id);
    }
    return ids;
}

QCoro::Task<> StatusSheet::load(TaskGuard guard)
{
    // The coroutine works on its own copy of the client, so the request does not lean on a member
    // of a sheet that may close meanwhile.
    const ZazorClient client = client_;
    std::optional<PresenceState> state;
    try {
        state = co_await client.presence();
    } catch (const std::exception&) {
        // The sheet starts from nothing; saving still works.
    }
    // The guard is tested before any member is used after the wait; a failed request leaves
    // `state` empty and ends here too.
    if (!guard || !state)
        co_return;
    take(*state);
}

void StatusSheet::take(const PresenceState& state)
{
    // The answer may arrive after the user's first pick. It is then dropped whole, not merged:
    // picking just a mood also keeps the stored mode, end and islands out.
    if (touched_)
        return;
    mode_ = state.mode;
    mood_ = state.mood.value_or(Mood::none);
    until_ = state.until;
    shownOn_ = QSet<QString>(state.spaceIds.cbegin(), state.spaceIds.cend());
    for (QCheckBox* check : spaceChecks_) {
        // Without the blocker setChecked() would run the toggled handler and raise `touched_`, as
        // if the user had chosen.
        const QSignalBlocker quiet(check);
        // The prefix is 13 characters long, so "status.space.abc" gives the id "abc".
        check->setChecked(shownOn_.contains(check->objectName().mid(QStringLiteral("status.space.").size())));
    }
    refresh();
}

void StatusSheet::refresh()
{
    // The fields are the source and the widgets follow. The island boxes are not set here; take()
    // and clear() set them themselves.
    modes_->setChosen(toRaw(mode_));
    moods_->setChosen(toRaw(mood_));
    untilRow_->setValue(until_);
    // Save and Clear are off while a save runs, so a double press never
    // sends the status twice and Clear cannot race a save still in flight
    // (whichever answer came last would decide what the others see).
    saveButton_->setEnabled(!saving_);
    clearButton_->setEnabled(!saving_);
    failure_->setVisible(failed_);
    if (portrait_)
        portrait_->setState(mood_, mode_);
}

void StatusSheet::clear()
{
    // Checked before the fields are emptied: save() would refuse to run now, and the sheet would
    // show an empty status that was never sent.
    if (saving_)
        return;
    // Keeps a load that is still under way from filling the emptied fields again.
    touched_ = true;
    mode_ = PresenceMode::none;
    mood_ = Mood::none;
    until_.reset();
    shownOn_.clear();
    for (QCheckBox* check : spaceChecks_) {
        const QSignalBlocker quiet(check);
        check->setChecked(false);
    }
    save();
}

void StatusSheet::save()
{
    if (saving_)
        return;
    // Set before the task starts, so a second call returns at the check above. Dropping `failed_`
    // hides the message of an earlier try while this one runs.
    saving_ = true;
    failed_ = false;
    refresh();
    // The chips, date row and boxes stay usable during the request, so it sends these copies; a
    // later pick changes the fields but not what is being saved.
    const PresenceMode mode = mode_;
    const Mood mood = mood_;
    const std::optional<QDateTime> until = until_;
    const QStringList spaceIds = this->spaceIds();
    // The sheet may close while the save runs: the save goes on, and its
    // opener still hears of the saved status.
    tasks().start(QStringLiteral("save"), [this, mode, mood, until, spaceIds](TaskGuard guard) -> QCoro::Task<> {
        // Copied out of the sheet before the wait, because after it the members may no longer be
        // there to read.
        const ZazorClient client = client_;
        const OnSaved onSaved = onSaved_;
        std::optional<PresenceState> saved;
        try {
            saved = co_await client.setPresence(mode, mood, until, spaceIds);
        } catch (const std::exception&) {
            // Said under the buttons; every choice stays for another try.
        }
        // Comes before the guard check on purpose: the opener is told even when the sheet has
        // closed. An empty callback is skipped.
        if (saved && onSaved)
            onSaved(*saved);
        if (!guard)
            co_return;
        // Members are used only past the guard. After a failure refresh() turns the buttons on
        // again and shows the message; after a success the sheet closes as the last step, when no
        // member is needed any more.
        saving_ = false;
        failed_ = !saved;
        refresh();
        if (saved)
            SheetHost::dismissSheet(this);
    });
}
