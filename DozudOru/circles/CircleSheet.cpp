/*
 * Builds the settings sheet of one family circle: its members, people, name and look, and leaving
 * or disbanding it. The rows are not updated in place; rebuild() creates them anew from circle_,
 * people_, error_ and busy_. Changes sent through run() go one at a time: it sets busy_, and
 * runGuarded() awaits the change, stores any error and rebuilds. A successful change updates
 * circle_ and tells the host through onChanged_, or through onGone_ when the circle is left or
 * disbanded. Disbanding and the look, person and invite sheets have hosts of their own and bypass
 * run().
 */
#include "DozudOru/circles/CircleSheet.h"

#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/calendar/busy/BusyCircle.h"
#include "DozudOru/guests/InviteSheet.h"
#include "DozudOru/sheets/ArchiveContainerSheet.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "DozudOru/itemcard/CardConfirmation.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/settings/PersonFigure.h"
#include "DozudOru/settings/PersonSheet.h"
#include "DozudOru/settings/SettingsRules.h"
#include "DozudOru/settings/SettingsSections.h"
#include "DozudOru/world/interior/LookImageView.h"
#include "DozudOru/world/interior/LookSheet.h"
#include "api/records/CircleMembershipChange.h"
#include "design-system/Theme.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Look.h"
#include "l10n/generated/Circle.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Members.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace circle_sheet {

using AiSettingsWidgets::rows;
using AiSettingsWidgets::section;
using AiSettingsWidgets::text;

// The look over the circle's settings, as high as an island's banner.
constexpr int lookBannerHeight = 96;

// Each press is handled after its signal: the rows are built again.
std::function<void()> later(QPointer<CircleSheet> self, std::function<void(CircleSheet&)> act)
{
    // The guard is tested when the timer fires, not at the press, as the sheet may be destroyed in
    // between. act then gets a live sheet and may rebuild it, because the pressed button's signal
    // has returned by that time.
    return [self, act] {
        QTimer::singleShot(0, [self, act] {
            if (self)
                act(*self);
        });
    };
}

QLabel* muted(const QString& name, const QString& value)
{
    QLabel* label = text(name, value, TypeScale::Style::footnote, Theme::textMuted());
    label->setWordWrap(true);
    return label;
}

}  // namespace circle_sheet

using namespace circle_sheet;

CircleSheet::CircleSheet(ZazorClient client, QString me, FamilyCircle circle, QList<Space> spaces, OnCircle onChanged,
                         OnCircle onGone, QWidget* parent)
    : Screen(parent),
      client_(std::move(client)),
      me_(std::move(me)),
      circle_(std::move(circle)),
      spaces_(std::move(spaces)),
      onChanged_(std::move(onChanged)),
      onGone_(std::move(onGone)),
      form_(new AdaptiveForm),
      look_(new LookImageView([client = client_] { return client; }, LookOwner::circle(circle_.id), circle_.look,
                              std::nullopt, LookSlot::banner)),
      personSheet_(new SheetHost(this)),
      inviteSheet_(new SheetHost(this)),
      archiveSheet_(new SheetHost(this))
{
    setObjectName(QStringLiteral("circleSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new SheetHeader(circle_.name, this);
    header->addDoneButton(QStringLiteral("circleSheet.done"), [this] { SheetHost::dismissOrHide(this); });
    layout->addWidget(header);
    // The circle's look over its settings.
    look_->setObjectName(QStringLiteral("circleSheet.look.banner"));
    look_->setFixedHeight(circle_sheet::lookBannerHeight);
    layout->addWidget(look_);
    layout->addWidget(form_, 1);
    personSheet_->setObjectName(QStringLiteral("circleSheet.person"));
    inviteSheet_->setObjectName(QStringLiteral("circleSheet.inviteSheet"));
    addAppearanceTask(QStringLiteral("people"), [this](TaskGuard) { return loadPeople(); });
    rebuild();
}

bool CircleSheet::canManage() const
{
    // The circle's ownerId decides first, so its owner may manage even when absent from the member
    // list. Otherwise the user's own entry counts, as owner or admin; a user who is not in the
    // list may not manage.
    if (circle_.ownerId == me_)
        return true;
    for (const FamilyCircleMember& member : circle_.members) {
        if (member.userId == me_)
            return member.role == CircleRole::owner || member.role == CircleRole::admin;
    }
    return false;
}

QString CircleSheet::seatLine(const FamilyCircle& circle)
{
    qint64 active = 0;
    for (const FamilyCircleMember& member : circle.members)
        active += member.isActive() ? 1 : 0;
    // Invited members who are not active yet take no seat here: a limit of 6 with 4 active and 1
    // invited gives 2 free. At 0 or below, as when the limit is lower than the active count, the
    // line says that none are left.
    const qint64 left = circle.seatsLimit - active;
    return left > 0 ? L10n::Circle::seatsFree(QString::number(left)) : L10n::Circle::seatsNone();
}

QString CircleSheet::memberName(const FamilyCircleMember& member)
{
    // An alias the circle set is the name it chose, whatever it holds.
    return BusyCircle::displayName(member);
}

QMessageBox* CircleSheet::question() const
{
    // Only direct children count, so a message box owned by a nested widget does not block a
    // question here. Null when none is open.
    return findChild<QMessageBox*>(QString(), Qt::FindDirectChildrenOnly);
}

QCoro::Task<> CircleSheet::loadPeople()
{
    // The sheet may be destroyed while the request is under way, so members are touched after
    // co_await only once self has been checked.
    const QPointer<CircleSheet> self(this);
    try {
        QList<Person> people = co_await client_.persons(circle_.id);
        if (!self)
            co_return;
        people_ = std::move(people);
        rebuild();
    } catch (const std::exception&) {
        // The list stays as it was; the next showing asks again.
    }
}

void CircleSheet::run(Change change)
{
    if (busy_)
        return;
    // Set before rebuild(), which reads it to disable the rows. A change that arrives while
    // another is under way is dropped, not queued.
    busy_ = true;
    rebuild();
    runGuarded(QPointer<CircleSheet>(this), std::move(change));
}

// Both parameters are taken by value so that they live in this coroutine's frame. The change is a
// lambda that is itself a coroutine, and its captures stay in the lambda object; if that object
// went away before the answer came, the change would read freed memory after its co_await.
QCoro::Task<> CircleSheet::runGuarded(QPointer<CircleSheet> self, Change change)
{
    std::optional<QString> failure;
    try {
        co_await change(self->client_);
    } catch (const std::exception& error) {
        failure = SettingsRules::errorText(error, L10n::Circle::failed());
    }
    // The sheet may have gone during the wait, so self is checked before its members are used
    // again.
    if (!self)
        co_return;
    self->busy_ = false;
    // Success leaves failure empty and so removes the line of an earlier error.
    self->error_ = failure;
    self->rebuild();
}

void CircleSheet::rename(const QString& name)
{
    // Spaces around the name do not count: " Home " against the current "Home" sends nothing, and
    // neither does a blank name.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == circle_.name)
        return;
    const QPointer<CircleSheet> self(this);
    const QString id = circle_.id;
    run([self, id, trimmed](ZazorClient client) -> QCoro::Task<> {
        FamilyCircle saved = co_await client.updateCircle(id, trimmed);
        if (!self)
            co_return;
        self->circle_ = saved;
        if (self->onChanged_)
            self->onChanged_(saved);
    });
}

void CircleSheet::setMembersFurnish(bool on)
{
    const QPointer<CircleSheet> self(this);
    const QString id = circle_.id;
    run([self, id, on](ZazorClient client) -> QCoro::Task<> {
        FamilyCircle saved = co_await client.setMembersFurnish(id, on);
        if (!self)
            co_return;
        // When the request throws, this line is not reached and circle_ keeps the old value; the
        // rebuild in runGuarded() then puts the switch back.
        self->circle_ = saved;
        if (self->onChanged_)
            self->onChanged_(saved);
    });
}

void CircleSheet::removeMember(const QString& userId)
{
    const QPointer<CircleSheet> self(this);
    const QString id = circle_.id;
    run([self, id, userId](ZazorClient client) -> QCoro::Task<> {
        co_await client.removeMember(id, userId);
        if (!self)
            co_return;
        // No updated circle is taken from the call, so the member is removed from the local copy
        // instead. The free seats in the section's heading follow at the next rebuild.
        self->circle_.members.removeIf([&userId](const FamilyCircleMember& member) { return member.userId == userId; });
        if (self->onChanged_)
            self->onChanged_(self->circle_);
    });
}

void CircleSheet::leave()
{
    const QPointer<CircleSheet> self(this);
    const FamilyCircle circle = circle_;
    run([self, circle](ZazorClient client) -> QCoro::Task<> {
        co_await client.leaveCircle(circle.id);
        if (!self)
            co_return;
        // The host hears that the circle is gone before the sheet closes. If the request throws,
        // neither happens: the sheet stays and shows the error.
        if (self->onGone_)
            self->onGone_(circle);
        SheetHost::dismissOrHide(self);
    });
}

void CircleSheet::setAppData(AppData& data)
{
    // Only the address is kept, so data must outlive its use here. The rebuild makes the disband
    // button appear for the owner, as settingsSection() leaves it out while data_ is null.
    data_ = &data;
    rebuild();
}

void CircleSheet::disband()
{
    if (!data_)
        return;
    const QPointer<CircleSheet> self(this);
    const FamilyCircle circle = circle_;
    archiveSheet_->present(QStringLiteral("archive-") + circle.id, NativeLayout::sheet([this, self, circle] {
        return new ArchiveContainerSheet(*data_, circle, [self, circle] {
            if (!self)
                return;
            if (self->onGone_)
                self->onGone_(circle);
            // The archive sheet closes itself first.
            QTimer::singleShot(0, self, [self] { SheetHost::dismissOrHide(self); });
        });
    }));
}

void CircleSheet::openPerson(const std::optional<Person>& person)
{
    const QPointer<CircleSheet> self(this);
    // The right to manage is read once, at opening. The person is captured by value as well, since
    // loadPeople() may replace people_ while the person sheet is up.
    const bool manage = canManage();
    personSheet_->present(QStringLiteral("person:") + (person ? person->id : QStringLiteral("new")),
                          [this, self, person, manage]() -> QWidget* {
                              auto* sheet = new PersonSheet(client_, circle_, person, manage, [self]() -> QCoro::Task<> {
                                  if (self)
                                      co_await self->loadPeople();
                              });
                              sheet->setInviteSheet([this](const Person& invited) { return inviteSheet(invited); });
                              return NativeLayout::sheetFrame(sheet, 520, 640);
                          });
}

QWidget* CircleSheet::inviteSheet(const std::optional<Person>& person) const
{
    const QList<Space> spaces = spaces_;
    return NativeLayout::sheetFrame(
        new InviteSheet(client_, circle_, person, me_, [spaces] { return spaces; }, data_));
}

void CircleSheet::openInvitations()
{
    inviteSheet_->present(QStringLiteral("invite"), [this] { return inviteSheet(std::nullopt); });
}

void CircleSheet::confirm(const QString& name, const QString& title, const QString& message, const QString& action,
                          std::function<void()> confirmed)
{
    // While a question is open a further one is dropped along with its action, so repeated presses
    // do not stack dialogs.
    if (!question())
        CardConfirmation::ask(this, name, title, message, action, std::move(confirmed));
}

QWidget* CircleSheet::membersSection()
{
    QWidget* box = section(QStringLiteral("circleSheet.members"), L10n::Circle::members(), seatLine(circle_));
    const QPointer<CircleSheet> self(this);
    const bool manage = canManage();
    for (const FamilyCircleMember& member : circle_.members) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("circleSheet.member.") + member.userId);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        QString title = memberName(member);
        if (member.userId == me_)
            title += QStringLiteral(" · ") + L10n::Circle::you();
        layout->addWidget(text(row->objectName() + QStringLiteral(".name"), title, TypeScale::Style::body, Theme::text()), 1);
        if (!member.isActive())
            layout->addWidget(muted(row->objectName() + QStringLiteral(".invited"), L10n::Circle::Member::invited()));
        // Either sign marks the owner: the role in the entry or the circle's ownerId. The branches
        // exclude each other, so an owner does not also get the admin label.
        if (member.role == CircleRole::owner || member.userId == circle_.ownerId)
            layout->addWidget(muted(row->objectName() + QStringLiteral(".owner"), L10n::Members::owner()));
        else if (member.role == CircleRole::admin)
            layout->addWidget(muted(row->objectName() + QStringLiteral(".admin"), L10n::Circle::Roles::admin()));
        // Admins see the button too, even beside other admins, but nobody sees it on their own row
        // or beside an entry with the owner role.
        if (manage && member.userId != me_ && member.role != CircleRole::owner) {
            // Copies, because member refers into circle_.members, which an answer from the server
            // may replace before the press.
            const QString id = member.userId;
            const QString name = memberName(member);
            layout->addWidget(SettingsSections::button(
                row->objectName() + QStringLiteral(".remove"), L10n::Circle::Member::remove(), later(self, [id, name](CircleSheet& sheet) {
                    sheet.confirm(QStringLiteral("circleSheet.confirmRemove"), L10n::Circle::Member::removeConfirm(name),
                                  L10n::Circle::Member::removeHint(), L10n::Circle::Member::remove(),
                                  [guarded = QPointer<CircleSheet>(&sheet), id] {
                                      if (guarded)
                                          guarded->removeMember(id);
                                  });
                }), true));
        }
        rows(box)->addWidget(row);
    }
    rows(box)->addWidget(AiSettingsWidgets::button(QStringLiteral("circleSheet.invite"), L10n::Circle::People::invite(),
                                                   later(self, [](CircleSheet& sheet) { sheet.openInvitations(); })));
    return box;
}

QWidget* CircleSheet::peopleSection()
{
    QWidget* box = section(QStringLiteral("circleSheet.people"), L10n::Circle::People::title(), L10n::Circle::People::hint());
    const QPointer<CircleSheet> self(this);
    for (const Person& person : people_) {
        auto* row = new QPushButton;
        row->setObjectName(QStringLiteral("circleSheet.person.") + person.id);
        row->setFlat(true);
        // QPushButton takes its size hint from its own text and icon, not from a layout put inside
        // it, so the row needs an explicit height to hold the figure. It gets an accessible name
        // for a like reason: its own text is empty.
        row->setMinimumHeight(NativeLayout::rowMinHeight + int(Theme::Space::m));
        row->setAccessibleName(person.name);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(int(Theme::Space::s), 0, int(Theme::Space::s), 0);
        auto* figure = new PersonFigure(person);
        figure->setFixedSize(28, 36);
        layout->addWidget(figure);
        layout->addWidget(text(row->objectName() + QStringLiteral(".name"), person.name, TypeScale::Style::body, Theme::text()), 1);
        if (person.hasAccount())
            layout->addWidget(muted(row->objectName() + QStringLiteral(".linked"), L10n::Circle::People::linked()));
        // People can be opened without the right to manage; openPerson() passes that right on to
        // the sheet. The whole person is captured, since people_ may have been replaced by the
        // time of the press.
        connect(row, &QPushButton::clicked, this, later(self, [person](CircleSheet& sheet) { sheet.openPerson(person); }));
        rows(box)->addWidget(row);
    }
    if (canManage()) {
        rows(box)->addWidget(AiSettingsWidgets::button(QStringLiteral("circleSheet.addPerson"), L10n::Circle::People::add(),
                                                       later(self, [](CircleSheet& sheet) { sheet.openPerson(std::nullopt); })));
    } else {
        rows(box)->addWidget(muted(QStringLiteral("circleSheet.managersOnly"), L10n::Circle::People::managersOnly()));
    }
    return box;
}

QWidget* CircleSheet::settingsSection()
{
    QWidget* box = section(QStringLiteral("circleSheet.settings"), L10n::Circle::settings());
    const QPointer<CircleSheet> self(this);
    if (canManage()) {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* field = new QLineEdit(circle_.name);
        field->setObjectName(QStringLiteral("circleSheet.name"));
        field->setPlaceholderText(L10n::Circle::Rename::placeholder());
        NativeLayout::textFieldStyle(field);
        layout->addWidget(field, 1);
        QPushButton* save = AiSettingsWidgets::button(QStringLiteral("circleSheet.rename"), L10n::Circle::Rename::action(), [self, field] {
            // Read at the press itself: by the time the timer fires, a rebuild may have deleted
            // the field.
            const QString name = field->text();
            QTimer::singleShot(0, [self, name] {
                if (self)
                    self->rename(name);
            });
        });
        connect(field, &QLineEdit::returnPressed, save, &QPushButton::click);
        layout->addWidget(save);
        rows(box)->addWidget(row);
        auto* furnish = new QCheckBox(L10n::Circle::membersFurnish());
        furnish->setObjectName(QStringLiteral("circleSheet.membersFurnish"));
        ZazorStyle::setSwitch(furnish);
        // Set before the signal is connected. Otherwise each rebuild with the switch on would emit
        // toggled and send the setting again, and the answer would rebuild once more. A missing
        // value counts as off.
        furnish->setChecked(circle_.membersFurnish.value_or(false));
        connect(furnish, &QCheckBox::toggled, this, [self](bool on) {
            QTimer::singleShot(0, [self, on] {
                if (self)
                    self->setMembersFurnish(on);
            });
        });
        rows(box)->addWidget(furnish);
        rows(box)->addWidget(muted(QStringLiteral("circleSheet.membersFurnishHint"), L10n::Circle::membersFurnishHint()));
        // Opened directly, without later(): openLook() does not rebuild the rows, so the pressed
        // button stays alive.
        rows(box)->addWidget(SettingsSections::button(QStringLiteral("circleSheet.look"), L10n::Look::edit(),
                                                      [self] {
                                                          if (self)
                                                              self->openLook();
                                                      }));
    }
    const QString name = circle_.name;
    // The owner gets Disband and everyone else Leave, never both. Until setAppData() has been
    // called the owner gets neither, as disband() needs data_.
    if (circle_.ownerId == me_) {
        if (!data_)
            return box;
        rows(box)->addWidget(SettingsSections::button(
            QStringLiteral("circleSheet.disband"), L10n::Circle::Disband::action(), later(self, [name](CircleSheet& sheet) {
                sheet.confirm(QStringLiteral("circleSheet.confirmDisband"), L10n::Circle::Disband::confirm(name),
                              L10n::Circle::Disband::hint(), L10n::Circle::Disband::action(),
                              [guarded = QPointer<CircleSheet>(&sheet)] {
                                  if (guarded)
                                      guarded->disband();
                              });
            }), true));
    } else {
        rows(box)->addWidget(SettingsSections::button(
            QStringLiteral("circleSheet.leave"), L10n::Circle::Leave::action(), later(self, [name](CircleSheet& sheet) {
                sheet.confirm(QStringLiteral("circleSheet.confirmLeave"), L10n::Circle::Leave::confirm(name),
                              L10n::Circle::Leave::hint(), L10n::Circle::Leave::action(),
                              [guarded = QPointer<CircleSheet>(&sheet)] {
                                  if (guarded)
                                      guarded->leave();
                              });
            }), true));
    }
    return box;
}

void CircleSheet::openLook()
{
    // A new host for each opening, unlike the person, invite and archive hosts, which the
    // constructor makes once. It goes with deleteLater() so that it is not destroyed while its own
    // dismissal code may still be running.
    auto* host = new SheetHost(this);
    host->setObjectName(QStringLiteral("circleSheet.lookSheet"));
    host->setOnDismiss([host](const QString&) { host->deleteLater(); });
    const QPointer<CircleSheet> self(this);
    const ZazorClient client = client_;
    host->present(QStringLiteral("look"), NativeLayout::sheet([self, client, circle = circle_]() -> QWidget* {
        return new LookSheet([client] { return client; }, LookOwner::circle(circle.id), circle.look, std::nullopt,
                             false, [self](const std::optional<Look>& look) {
                                 if (!self)
                                     return;
                                 // The rows show nothing of the look, so updating the banner is
                                 // enough and no rebuild() follows. circle_ must still carry the
                                 // look, for the next opening and for onChanged_.
                                 self->circle_.look = look;
                                 self->look_->setLook(look);
                                 if (self->onChanged_)
                                     self->onChanged_(self->circle_);
                             });
    }));
}

void CircleSheet::rebuild()
{
    if (content_) {
        // deleteLater() frees the old rows only once control is back in the event loop. They are
        // hidden until then, so that old and new are not seen together.
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::m));
    column->addWidget(membersSection());
    column->addWidget(peopleSection());
    column->addWidget(settingsSection());
    // The line stays through later rebuilds, even while the next change runs, until that change
    // ends and overwrites error_. Failures of loadPeople() do not appear here.
    if (error_) {
        QLabel* line = text(QStringLiteral("circleSheet.error"), *error_, TypeScale::Style::footnote, Theme::danger());
        line->setWordWrap(true);
        column->addWidget(line);
    }
    column->addStretch(1);
    // One change at a time: a double click on Remove, Leave or Save would
    // otherwise send the change twice, the second failing on what the first did.
    content_->setEnabled(!busy_);
    LayoutRows::clear(form_->rows());
    form_->addRow(content_);
}
