/*
 * Edits one person in members of its own and sends them as a single create or update call. Picking
 * a kind, mood or mode writes the member and calls refresh(), which sets the widgets from the
 * members again; the name alone is read from its field. save() and remove() hand a coroutine to
 * run(), which marks the sheet busy, awaits the service and then the opener's callback, and at the
 * end closes the sheet or shows an alert.
 */
#include "DozudOru/settings/PersonSheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/settings/SettingsRules.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/itemcard/CardConfirmation.h"
#include "DozudOru/settings/ChoiceChips.h"
#include "DozudOru/settings/PresenceChoices.h"
#include "DozudOru/guests/GuestsAlert.h"
#include "DozudOru/guests/InviteSheet.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/avatar/AvatarEditorView.h"
#include "DozudOru/world/room/PetEditorView.h"
#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/figures/Pet.h"
#include "api/client/APIError.h"
#include "api/client/NetworkError.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Avatar.h"
#include "l10n/generated/Circle.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Mood.h"
#include "l10n/generated/Spaces.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace person_sheet {

constexpr QSize petSize(80, 80);

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    ThemedText::apply(label, TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold), Theme::textMuted());
    return label;
}

QList<QPair<QString, QString>> kindChoices()
{
    // The raw word is the key: it ends the radio button's object name and is turned back into the
    // kind when that button is clicked.
    return {{toRaw(PersonKind::adult), QStringLiteral("\U0001F642 ") + L10n::Circle::People::Kinds::adult()},
            {toRaw(PersonKind::child), QStringLiteral("\U0001F9D2 ") + L10n::Circle::People::Kinds::child()},
            {toRaw(PersonKind::pet), QStringLiteral("\U0001F43E ") + L10n::Circle::People::Kinds::pet()}};
}

// The avatar a new person starts with: the standard one's looks on a plain
// human, a kid for a child, with neither an animal nor the standard outfit.
AvatarTraits startingAvatar(const std::optional<Person>& person, PersonKind kind)
{
    // An avatar the person already has is kept, and the kind then plays no part. A pet without one
    // gets the adult human look, ready in case its kind is changed.
    if (person && person->avatar)
        return Avatar::normalized(*person->avatar);
    AvatarTraits avatar = Avatar::standard();
    avatar.v = 1;
    avatar.style = AvatarStyle::human;
    avatar.age = kind == PersonKind::child ? AvatarAge::kid : AvatarAge::adult;
    avatar.animal.reset();
    avatar.outfit.reset();
    return Avatar::normalized(avatar);
}

}  // namespace person_sheet

// Members are initialised in the order the header declares them, so person_ has to stay before
// kind_, and kind_ before avatar_. The initialisers read person_ and not the parameter, which has
// been moved from by then. A new person starts as a child with no mood and no mode.
PersonSheet::PersonSheet(ZazorClient client, FamilyCircle circle, std::optional<Person> person, bool canManage,
                         OnChanged onChanged, QWidget* parent)
    : Screen(parent), client_(std::move(client)), circle_(std::move(circle)), person_(std::move(person)),
      canManage_(canManage), onChanged_(std::move(onChanged)),
      kind_(person_ ? person_->kind : PersonKind::child),
      avatar_(person_sheet::startingAvatar(person_, kind_)),
      pet_(Pet::normalized(person_ ? person_->pet : std::nullopt)),
      mood_(person_ ? person_->mood.value_or(Mood::none) : Mood::none),
      mode_(person_ ? person_->mode.value_or(PresenceMode::none) : PresenceMode::none)
{
    setObjectName(QStringLiteral("person"));
    // Cancel closes the sheet also while it saves; the save goes on and
    // its opener still hears of it.
    const QString title = person_ ? person_->name : L10n::Circle::People::add();
    setWindowTitle(title);
    auto* outer = new QVBoxLayout(this);
    const int side = int(Theme::Space::xl);
    outer->setContentsMargins(side, side, side, side);
    outer->setSpacing(int(Theme::Space::s));
    auto* titleLabel = new QLabel(title, this);
    ThemedText::apply(titleLabel, TypeScale::font(TypeScale::Style::title3, QFont::DemiBold), Theme::text());
    outer->addWidget(titleLabel);
    // The fields scroll between the title and the buttons: the avatar
    // editor makes them taller than most windows.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("person.fields"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* fields = new QWidget;
    // Widgets added to this layout become children of `fields`, whatever parent they were made
    // with. The avatar editor, made without a parent, gets its owner this way, and `fields` itself
    // passes to the scroll area in setWidget() below.
    auto* layout = new QVBoxLayout(fields);
    layout->setContentsMargins(0, 0, int(Theme::Space::s), 0);
    layout->setSpacing(int(Theme::Space::s));

    layout->addWidget(person_sheet::heading(L10n::Circle::People::name(), this));
    nameField_ = new QLineEdit(person_ ? person_->name : QString(), this);
    nameField_->setObjectName(QStringLiteral("person.name"));
    nameField_->setPlaceholderText(L10n::Circle::People::namePlaceholder());
    nameField_->setEnabled(canManage_);
    // Each edit runs refresh(), which turns Save on or off with the name. The connection is made
    // after the first text is set, so it does not fire while the later widgets are still null.
    connect(nameField_, &QLineEdit::textChanged, this, &PersonSheet::refresh);
    layout->addWidget(nameField_);

    layout->addWidget(person_sheet::heading(L10n::Circle::People::kind(), this));
    // An inline choice: one radio row per kind, under the heading alone.
    for (const auto& [key, title] : person_sheet::kindChoices()) {
        auto* option = new QRadioButton(title, this);
        option->setObjectName(QStringLiteral("person.kind.") + key);
        option->setMinimumHeight(NativeLayout::rowMinHeight);
        option->setEnabled(canManage_);
        // clicked comes from the user only, unlike toggled, so the setChecked() calls in refresh()
        // do not lead back here.
        connect(option, &QRadioButton::clicked, this, [this, key] {
            // A word that names no kind leaves the current one in place.
            kind_ = fromRaw<PersonKind>(key).value_or(kind_);
            refresh();
        });
        kinds_.append(option);
        layout->addWidget(option, 0, Qt::AlignLeft);
    }

    // The person's look: the avatar editor for people; a pet's look is
    // edited in the sheet's own copy and sent with the save.
    layout->addWidget(person_sheet::heading(L10n::Circle::People::look(), this));
    // The editor reads and writes avatar_ through these two functions, so save() finds the latest
    // look there. No refresh() is needed, since nothing else in the sheet depends on the look.
    editor_ = new AvatarEditorView(AvatarBinding{[this] { return avatar_; },
                                                 [this](const AvatarTraits& avatar) { avatar_ = avatar; }});
    editor_->setObjectName(QStringLiteral("person.look"));
    editor_->setEnabled(canManage_);
    layout->addWidget(editor_);
    petEditor_ = new PetEditorView(pet_, this);
    petEditor_->setEnabled(canManage_);
    layout->addWidget(petEditor_);

    layout->addWidget(person_sheet::heading(L10n::Mood::title(), this));
    moods_ = new ChoiceChips(QStringLiteral("person.mood"), PresenceChoices::moods(), this);
    // picked follows a click and not setChosen(), so refresh() can set the chips from here without
    // a loop.
    connect(moods_, &ChoiceChips::picked, this, [this](const QString& key) {
        mood_ = fromRaw<Mood>(key).value_or(Mood::none);
        refresh();
    });
    moods_->setEnabled(canManage_);
    layout->addWidget(moods_);

    // Only an existing person has a mode row, as the create call takes no mode. For a new one
    // modes_ and invite_ stay null, and code that uses them has to test for that.
    if (person_) {
        layout->addWidget(person_sheet::heading(L10n::Circle::People::mode(), this));
        modes_ = new ChoiceChips(QStringLiteral("person.mode"), PresenceChoices::modes(), this);
        connect(modes_, &ChoiceChips::picked, this, [this](const QString& key) {
            mode_ = fromRaw<PresenceMode>(key).value_or(PresenceMode::none);
            refresh();
        });
        modes_->setEnabled(canManage_);
        layout->addWidget(modes_);
        // With an account the sheet says so; without one a manager gets the invite button; anyone
        // else sees neither.
        if (person_->hasAccount()) {
            auto* linked = new QLabel(L10n::Circle::People::linked(), this);
            linked->setObjectName(QStringLiteral("person.linked"));
            ThemedText::apply(linked, TypeScale::Style::callout, Theme::textMuted());
            layout->addWidget(linked);
        } else if (canManage_) {
            auto* invite = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Circle::People::invite(), this);
            invite->setSymbol(QStringLiteral("paperplane"));
            invite_ = invite;
            invite_->setObjectName(QStringLiteral("person.invite"));
            // Stays hidden until setInviteSheet() gets a function that can build the sheet.
            invite_->hide();
            inviteHost_ = new SheetHost(this);
            inviteHost_->setObjectName(QStringLiteral("person.inviteSheet"));
            // The builder receives the person as given when this sheet opened, without edits that
            // are not saved yet.
            connect(invite_, &QAbstractButton::clicked, this, [this] {
                if (inviteSheet_ && person_)
                    inviteHost_->present(QStringLiteral("invite:") + person_->id, [this] { return inviteSheet_(*person_); });
            });
            layout->addWidget(invite_, 0, Qt::AlignLeft);
        }
        // What an invitation does, under the account's line in every case.
        auto* hint = new QLabel(L10n::Circle::People::inviteHint(), this);
        hint->setObjectName(QStringLiteral("person.inviteHint"));
        hint->setWordWrap(true);
        ThemedText::apply(hint, TypeScale::Style::footnote, Theme::textMuted());
        layout->addWidget(hint);
        // A profile with an account of its own is not removed here.
        if (!person_->hasAccount() && canManage_) {
            auto* remove = new QPushButton(L10n::Circle::People::remove(), this);
            ZazorButtonRoles::set(remove, ZazorButtonRole::destructive);
            remove->setObjectName(QStringLiteral("person.remove"));
            connect(remove, &QAbstractButton::clicked, this, &PersonSheet::confirmRemove);
            layout->addWidget(remove, 0, Qt::AlignLeft);
        }
    }

    // Takes up the spare height, so that the fields stay at the top of a tall window.
    layout->addStretch(1);
    scroll->setWidget(fields);
    outer->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout();
    auto* cancel = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Common::cancel(), this);
    cancel->setObjectName(QStringLiteral("person.cancel"));
    connect(cancel, &QAbstractButton::clicked, this, [this] { SheetHost::dismissSheet(this); });
    buttons->addStretch();
    buttons->addWidget(cancel);
    // While a change is sent the indicator stands where Save was, so a
    // second save cannot start.
    saving_ = new ProgressSpinner(20, this);
    saving_->setObjectName(QStringLiteral("person.saving"));
    saving_->setAccessibleName(L10n::Common::loading());
    buttons->addWidget(saving_);
    // Without the right to manage there is no Save at all, and saveButton_ stays null.
    if (canManage_) {
        saveButton_ = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Common::save(), this);
        saveButton_->setObjectName(QStringLiteral("person.save"));
        saveButton_->setDefault(true);
        connect(saveButton_, &QAbstractButton::clicked, this, &PersonSheet::save);
        buttons->addWidget(saveButton_);
    }
    outer->addLayout(buttons);
    // Has to come last: refresh() uses the name field, both editors, the mood chips and the
    // spinner without a null test. It also sets the first checked kind and hides the spinner.
    refresh();
}

void PersonSheet::setInviteSheet(std::function<QWidget*(const Person& person)> build)
{
    // The function is stored even when there is no invite button, as for a new person or one with
    // an account. An empty function hides the button again.
    inviteSheet_ = std::move(build);
    if (invite_)
        invite_->setVisible(bool(inviteSheet_));
}

void PersonSheet::setInvitations(AppData& data, std::function<QList<Space>()> spaces)
{
    // The builder holds copies of the client and the circle and does not refer to this sheet. The
    // user's id is read now, not when the invitation opens; the QPointer turns null if the
    // application data goes first.
    setInviteSheet([client = client_, circle = circle_, me = data.userId(), data = QPointer<AppData>(&data),
                    spaces = std::move(spaces)](const Person& person) {
        return NativeLayout::sheetFrame(new InviteSheet(client, circle, person, me, spaces, data));
    });
}

QString PersonSheet::name() const
{
    // "  Ana " gives "Ana"; a name of blanks alone gives an empty one, which keeps Save off.
    return nameField_->text().trimmed();
}

QString PersonSheet::failureText(const std::exception& failure)
{
    return SettingsRules::errorText(failure, L10n::Circle::failed());
}

void PersonSheet::refresh()
{
    for (QRadioButton* option : std::as_const(kinds_))
        option->setChecked(option->objectName() == QStringLiteral("person.kind.") + toRaw(kind_));
    const bool pet = kind_ == PersonKind::pet;
    // Only one editor shows, but both looks are kept, so going from child to pet and back loses no
    // avatar edits.
    editor_->setVisible(!pet);
    petEditor_->setVisible(pet);
    moods_->setChosen(toRaw(mood_));
    if (modes_)
        modes_->setChosen(toRaw(mode_));
    saving_->setVisible(busy_);
    if (saveButton_) {
        saveButton_->setVisible(!busy_);
        saveButton_->setEnabled(!busy_ && !name().isEmpty());
    }
}

void PersonSheet::showError()
{
    // errorAlert_ is a QPointer and turns null once the alert is deleted, so a later failure can
    // open a new one.
    if (!error_ || errorAlert_)
        return;
    // Only the alert clears the failure, however it closes.
    errorAlert_ = GuestsAlert::show(this, QStringLiteral("person.error"), L10n::Common::error(), *error_, [this] {
        error_.reset();
        refresh();
    });
}

void PersonSheet::confirmRemove()
{
    // Looks for any message box below the sheet, so pressing the button again does not stack a
    // second question.
    if (!person_ || findChild<QMessageBox*>())
        return;
    CardConfirmation::ask(this, QStringLiteral("person.confirmRemove"), L10n::Circle::People::removeConfirm(person_->name),
                          L10n::Circle::People::removeHint(), L10n::Circle::People::remove(), [this] { remove(); });
}

void PersonSheet::remove()
{
    // A removal confirmed while a save runs is sent too, as a task of its
    // own beside the save.
    if (!person_ || !canManage_)
        return;
    // Copied out so that the coroutine does not need the sheet for the id.
    const QString personId = person_->id;
    run(QStringLiteral("remove"), [personId](ZazorClient client, QString circleId) -> QCoro::Task<> {
        co_await client.deletePerson(circleId, personId);
    });
}

// Busy while the change runs; on success the opener reloads and the sheet
// closes, on failure the edits stay and an alert tells the cause.
void PersonSheet::run(const QString& key, Change change)
{
    // Set before the task starts, so Save is already gone when the call goes out.
    busy_ = true;
    refresh();
    tasks().start(key, [this, change = std::move(change)](TaskGuard guard) -> QCoro::Task<> {
        // These copies are taken before the first await, because the sheet may be closed and gone
        // by the time the service answers. Until the guard is tested below, only they and other
        // locals may be used.
        const ZazorClient client = client_;
        const QString circleId = circle_.id;
        const OnChanged onChanged = onChanged_;
        std::optional<QString> failure;
        try {
            // A lambda coroutine keeps its captures in the function object and not in its own
            // frame, so `change` has to live until this await ends.
            co_await change(client, circleId);
        } catch (const std::exception& error) {
            // failureText() is static and so works without a living sheet.
            failure = failureText(error);
        }
        // Comes before the guard test on purpose of order: the opener reloads even when the sheet
        // was closed meanwhile. After a failure it is not called.
        if (!failure && onChanged)
            co_await onChanged();
        if (!guard)
            co_return;
        // The guard held, so members may be used again. busy_ is cleared before refresh(), which
        // brings Save back for another try after a failure.
        busy_ = false;
        if (failure)
            error_ = failure;
        refresh();
        if (failure)
            showError();
        else
            SheetHost::dismissSheet(this);
    });
}

void PersonSheet::save()
{
    // The same conditions that govern the button, tested again because save() is public and can be
    // called without it.
    if (busy_ || !canManage_ || name().isEmpty())
        return;
    // A pet is sent with its pet look, anyone else with their avatar; the
    // mode only when it changed.
    const bool pet = kind_ == PersonKind::pet;
    // Exactly one of the two looks is set: for a pet the avatar is nullopt, for a child or an
    // adult the pet look is.
    const std::optional<AvatarTraits> avatar = pet ? std::nullopt : std::optional(avatar_);
    const std::optional<PetTraits> petLook = pet ? std::optional(pet_) : std::nullopt;
    std::optional<PresenceMode> mode;
    // No stored mode counts as none: if the person had none and none is still chosen, nothing is
    // sent, while going from a stored mode to none sends none.
    if (person_ && mode_ != person_->mode.value_or(PresenceMode::none))
        mode = mode_;
    // The task gets copies of the values, so edits made while it runs do not change what is sent.
    const PersonKind kind = kind_;
    const QString name = this->name();
    const Mood mood = mood_;
    const std::optional<Person> person = person_;
    run(QStringLiteral("save"), [person, kind, name, avatar, petLook, mood, mode](ZazorClient client,
                                                                                  QString circleId) -> QCoro::Task<> {
        // A person given at opening is updated under their id; otherwise a new one is created,
        // without a mode.
        if (person)
            co_await client.updatePerson(circleId, person->id, kind, name, avatar, petLook, mood, mode);
        else
            co_await client.createPerson(circleId, kind, name, std::nullopt, avatar, petLook, mood);
    });
}
