/*
 * Shows the item's possible assignees as rows of buttons, with free-time lines and a delegation
 * block for other users. Clicks go to the shared card model, and the model's change signals bring
 * the sheet up to date through refresh(), which rebuilds the rows and sets the switches from the
 * stored item. The note is the exception: it lives in note_ while being typed and reaches the
 * model on return, with a switch change, or when the sheet is destroyed. The model must therefore
 * outlive the sheet.
 */
#include "DozudOru/itemcard/AssigneesSheet.h"
#include "design-system/ZazorStyle.h"

#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/calendar/busy/FreeLineView.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/main/Haptics.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Members.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

// The delegation block's controls take delegation_ as their parent, so it must stay declared
// before them in the class: members are initialised in that order. Without a session the sheet
// works, but shows no free lines.
AssigneesSheet::AssigneesSheet(ItemCardModel& model, std::optional<QString> me, Session* session, QWidget* parent)
    : QWidget(parent), model_(model), me_(std::move(me)), session_(session), freeLines_(new QVBoxLayout),
      choices_(new QVBoxLayout), delegation_(new QWidget(this)),
      from_(new QLabel(delegation_)), noteField_(new QLineEdit(delegation_)),
      remind_(new QCheckBox(L10n::Item::Card::Delegation::remind(), delegation_)),
      tellMe_(new QCheckBox(L10n::Item::Card::Delegation::tellMe(), delegation_)),
      nobody_(new QPushButton(L10n::Item::Card::assigneeNobody(), this))
{
    setObjectName(QStringLiteral("item.assigneesSheet"));
    const std::optional<ItemDelegation>& delegation = model_.item().delegation;
    // Starting from the stored note lets the destructor see that nothing was typed.
    note_ = delegation ? delegation->note.value_or(QString()) : QString();

    auto* header = new SheetHeader(L10n::Item::Card::assignees(), this);
    header->addDoneButton(QStringLiteral("item.assignees.done"), [this] { SheetHost::dismissSheet(this); });

    auto* noteHeader = new QLabel(L10n::Item::Card::Delegation::note(), delegation_);
    noteHeader->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
    from_->setObjectName(QStringLiteral("item.delegation.from"));
    from_->setFont(TypeScale::font(TypeScale::Style::caption));
    CardStyle::tint(from_, QPalette::WindowText, Theme::textMuted());
    noteField_->setObjectName(QStringLiteral("item.delegation.note"));
    noteField_->setPlaceholderText(L10n::Item::Card::Delegation::notePlaceholder());
    noteField_->setText(note_);
    // textEdited reports typing only, not setText(), so note_ follows the user's own edits.
    connect(noteField_, &QLineEdit::textEdited, this, [this](const QString& text) { note_ = text; });
    connect(noteField_, &QLineEdit::returnPressed, this, &AssigneesSheet::saveNote);
    ZazorStyle::setSwitch(remind_);
    ZazorStyle::setSwitch(tellMe_);
    remind_->setObjectName(QStringLiteral("item.delegation.remind"));
    remind_->setToolTip(L10n::Item::Card::Delegation::remindHint());
    // clicked, unlike toggled, is not emitted by setChecked(), so refresh() can set the switches
    // without saving them again.
    connect(remind_, &QCheckBox::clicked, this, &AssigneesSheet::setRemind);
    tellMe_->setObjectName(QStringLiteral("item.delegation.tellMe"));
    connect(tellMe_, &QCheckBox::clicked, this, &AssigneesSheet::setTellMe);
    QLabel* hint = CardStyle::label(delegation_, TypeScale::Style::caption, Theme::textMuted(),
                                    L10n::Item::Card::Delegation::remindHint());
    auto* delegationLayout = new QVBoxLayout(delegation_);
    delegationLayout->setContentsMargins(0, 0, 0, 0);
    delegationLayout->addWidget(noteHeader);
    delegationLayout->addWidget(from_);
    delegationLayout->addWidget(noteField_);
    delegationLayout->addWidget(remind_);
    delegationLayout->addWidget(hint);
    delegationLayout->addWidget(tellMe_);

    nobody_->setObjectName(QStringLiteral("item.assignees.nobody"));
    // Clearing everyone reads as the removal it is.
    ZazorButtonRoles::set(nobody_, ZazorButtonRole::plainDestructive);
    connect(nobody_, &QPushButton::clicked, this, [this] { model_.setAssignees({}); });

    auto* body = new QVBoxLayout;
    const int pad = int(Theme::Space::l);
    body->setContentsMargins(pad, pad, pad, pad);
    body->setSpacing(int(Theme::Space::m));
    choices_->setSpacing(0);
    body->addLayout(choices_);
    freeLines_->setSpacing(int(Theme::Space::s));
    body->addLayout(freeLines_);
    body->addWidget(delegation_);
    body->addWidget(nobody_, 0, Qt::AlignLeft);
    body->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header);
    layout->addLayout(body);

    connect(&model_, &ItemCardModel::itemChanged, this, &AssigneesSheet::refresh);
    connect(&model_, &ItemCardModel::peopleChanged, this, &AssigneesSheet::refresh);
    refresh();
}

// The body runs before the members and child widgets go, so note_ is still usable. A stored "Call"
// and a typed "Call " count as equal, as do no note and a blank one. If no other user is assigned,
// saveNote() drops the text.
AssigneesSheet::~AssigneesSheet()
{
    // The note is kept when the sheet goes, unless only spaces changed.
    const std::optional<ItemDelegation>& delegation = model_.item().delegation;
    const QString stored = delegation ? delegation->note.value_or(QString()) : QString();
    if (note_.trimmed() != stored)
        saveNote();
}

bool AssigneesSheet::assignedToOthers() const
{
    return !otherUsers().isEmpty();
}

// Persons of the circle do not count, only users. When me_ is absent, each assigned user counts as
// another.
QStringList AssigneesSheet::otherUsers() const
{
    QStringList users;
    for (const Assignee& assignee : model_.item().allAssignees()) {
        if (assignee.kind == Assignee::Kind::user && (!me_ || assignee.id != *me_))
            users.append(assignee.id);
    }
    return users;
}

// An hour stands in when either time is missing. Otherwise whole minutes are taken, with a floor
// of 15 that also catches a due time before the start: 10:00 to 11:45 gives 105, 10:00 to 10:10
// gives 15.
int AssigneesSheet::slotMinutes() const
{
    const Item& item = model_.item();
    if (!item.startAt || !item.dueAt)
        return 60;
    return std::max(15, int(item.startAt->secsTo(*item.dueAt) / 60));
}

void AssigneesSheet::takeTime(const QDateTime& start, const QDateTime& end)
{
    model_.setTimes(start, end);
    Haptics::tap();
}

void AssigneesSheet::refreshFreeLines()
{
    const std::optional<FamilyCircle>& circle = model_.circle();
    // The list is empty unless both the session and the circle are there, which is what allows the
    // loop below to dereference them.
    const QStringList users = session_ && circle ? otherUsers() : QStringList();
    const Item& item = model_.item();
    std::optional<FreeLineView::Slot> at;
    if (item.startAt && item.dueAt)
        at = FreeLineView::Slot{*item.startAt, *item.dueAt};
    // The lines load by themselves: they are made again only when the
    // people or the time they stand for change.
    QStringList key = users;
    // For one user and no times the key is the user's id, "60" and an empty string. It has at
    // least two entries even without users, so the first call never matches the initially empty
    // key.
    key << QString::number(slotMinutes()) << (at ? at->start.toString(Qt::ISODate) + at->end.toString(Qt::ISODate) : QString());
    if (key == freeLineKey_)
        return;
    freeLineKey_ = key;
    while (QLayoutItem* old = freeLines_->takeAt(0)) {
        // Taken out of the layout, a line is still a child of the sheet, so it is hidden at once.
        // Deletion is deferred because this can run from within that line's own callback, by way
        // of takeTime() and the model's signal.
        old->widget()->hide();
        old->widget()->deleteLater();
        delete old;
    }
    for (const QString& user : users) {
        freeLines_->addWidget(new FreeLineView(*session_, model_.data().clock(), *circle, user, slotMinutes(), at,
                                               [this](const QDateTime& start, const QDateTime& end) {
                                                   takeTime(start, end);
                                               },
                                               this));
    }
}

void AssigneesSheet::saveNote()
{
    if (!assignedToOthers())
        return;
    const std::optional<ItemDelegation>& delegation = model_.item().delegation;
    // The note and both switches are handed over together, so the stored switches are passed
    // along; with no delegation yet they count as off.
    model_.setDelegation(note_, delegation && delegation->remind, delegation && delegation->tellMe, me_);
}

void AssigneesSheet::setRemind(bool on)
{
    if (!assignedToOthers()) {
        // The click has already flipped the box; refreshing puts it back to the stored state.
        refresh();
        return;
    }
    const std::optional<ItemDelegation>& delegation = model_.item().delegation;
    // This also saves a note that has been typed but not yet submitted.
    model_.setDelegation(note_, on, delegation && delegation->tellMe, me_);
}

void AssigneesSheet::setTellMe(bool on)
{
    if (!assignedToOthers()) {
        refresh();
        return;
    }
    const std::optional<ItemDelegation>& delegation = model_.item().delegation;
    model_.setDelegation(note_, delegation && delegation->remind, on, me_);
}

QPushButton* AssigneesSheet::choice(const Assignee& assignee, const QString& name, QWidget* parent)
{
    // The mark and the enabled state are fixed when the row is made, so a change in the choice
    // needs new rows, which refresh() makes.
    const QList<Assignee> chosen = model_.item().allAssignees();
    const bool on = chosen.contains(assignee);
    // The name at the leading edge, the check mark at the trailing one; the
    // row's button takes the clicks.
    auto* row = new QPushButton(parent);
    row->setObjectName(QStringLiteral("item.assignee.") + assignee.id);
    row->setFlat(true);
    // The button has no text of its own, so screen readers need the name given here.
    row->setAccessibleName(name);
    auto* line = new QHBoxLayout(row);
    QLabel* label = CardStyle::label(row, TypeScale::Style::body, Theme::text(), name);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(label, 1);
    if (on) {
        auto* mark = new QLabel(row);
        const int size = TypeScale::size(TypeScale::Style::body);
        mark->setPixmap(SymbolTable::pixmap("checkmark"_sym, size, Theme::primary().current(), row->devicePixelRatioF()));
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(mark);
    }
    // A push button sizes itself from its own text and icon, not from a layout inside it, so
    // without this the row could be too low for its label.
    row->setMinimumHeight(line->sizeHint().height());
    // A full list takes no one more; the chosen can still be removed.
    row->setEnabled(on || chosen.size() <= 9);
    // The assignee is captured by value, since refresh() passes a temporary that is gone before
    // any click.
    connect(row, &QPushButton::clicked, this, [this, assignee] { model_.toggleAssignee(assignee); });
    return row;
}

// Brings everything but the note field in line with the model. The field is left alone so that a
// change arriving from the model does not overwrite what is being typed.
void AssigneesSheet::refresh()
{
    while (QLayoutItem* old = choices_->takeAt(0)) {
        old->widget()->hide();
        // The row being removed may be the one whose click led here, so it must live until control
        // is back in the event loop.
        old->widget()->deleteLater();
        delete old;
    }
    for (const FamilyCircleMember& member : model_.members()) {
        // The user's own row has a fixed wording; for others the alias wins over the name, and a
        // member with neither gets the unnamed text.
        const QString name = me_ && member.userId == *me_
                                 ? L10n::Item::Card::assigneeMe()
                                 : member.alias.value_or(member.name.value_or(L10n::Members::unnamed()));
        choices_->addWidget(choice({Assignee::Kind::user, member.userId}, name, this));
    }
    for (const Person& person : model_.persons()) {
        if (person.kind != PersonKind::pet)
            choices_->addWidget(choice({Assignee::Kind::person, person.id}, person.name, this));
    }

    refreshFreeLines();
    const Item& item = model_.item();
    delegation_->setVisible(assignedToOthers());
    // The line on who handed the item over needs a stored delegation, while the block around it
    // needs just another user, so a fresh assignment can show the note and switches without it.
    from_->setVisible(item.delegation.has_value());
    if (item.delegation) {
        from_->setText(me_ && item.delegation->by == *me_
                           ? L10n::Item::Card::Delegation::fromMe()
                           : L10n::Item::Card::Delegation::from(model_.memberName(item.delegation->by).value_or(QString())));
    }
    remind_->setChecked(item.delegation && item.delegation->remind);
    tellMe_->setChecked(item.delegation && item.delegation->tellMe);
    nobody_->setVisible(!item.allAssignees().isEmpty());
}
