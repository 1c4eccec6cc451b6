/*
 * Shows the sheet that creates a circle invitation, presents its link and lists the active
 * invitations. The members hold the state, and rebuild draws the whole content from them again
 * after a change that alters the layout. Presses are deferred through later or run, because the
 * pressed button may belong to the content being replaced. The coroutines create, revoke and
 * loadActive set their flags, rebuild, wait for the service, check that the sheet still exists and
 * rebuild again. create and revoke share busy_, so one excludes the other, and both end by showing
 * any error left in error_.
 */
#include "DozudOru/guests/InviteSheet.h"

#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/app/shims/UIPasteboard.h"
#include "DozudOru/guest/HintBanner.h"
#include "DozudOru/guests/GuestsAlert.h"
#include "DozudOru/guests/GuestsWidgets.h"
#include "DozudOru/guests/InviteRules.h"
#include "DozudOru/guests/SystemDateText.h"
#include "DozudOru/guests/QrCodeView.h"
#include "DozudOru/islands/SheetHero.h"
#include "DozudOru/itemcard/CardConfirmation.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/share/ShareSheet.h"
#include "DozudOru/settings/SettingsRules.h"
#include "DozudOru/settings/SettingsSections.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "api/client/APIError.h"
#include "api/records/WireWords.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Circle.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Invite.h"
#include "l10n/generated/Islands.h"

#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace invite_sheet {

using AiSettingsWidgets::rows;
using AiSettingsWidgets::section;
using GuestsWidgets::line;

// A press is handled after its signal, as the rows are built again.
void later(QPointer<InviteSheet> self, std::function<void(InviteSheet&)> act)
{
    // The zero timer fires from the event loop, after the button's handler has returned, so
    // rebuild may discard that button. The pointer is tested at that time, as the sheet can close
    // in between.
    QTimer::singleShot(0, [self, act = std::move(act)] {
        if (self)
            act(*self);
    });
}

// Starts a coroutine of the sheet that outlives nothing but the sheet.
template <class Body> void run(QPointer<InviteSheet> self, Body body)
{
    // The bodies passed in are plain lambdas that call a member coroutine and return its task.
    // What the coroutine needs after its first wait must go in as a parameter by value, not as a
    // reference into the lambda.
    later(self, [body = std::move(body)](InviteSheet& sheet) { sheet.tasks().start(QString(), [&sheet, body](TaskGuard) {
                      return body(sheet);
                  }); });
}

QWidget* roleRow(InviteRole role, bool chosen, std::function<void()> choose)
{
    auto* row = new QPushButton;
    row->setObjectName(QStringLiteral("invite.role.") + toRaw(role));
    row->setFlat(true);
    // A click toggles the button by itself, so pressing the chosen row would clear it. The rebuild
    // that follows sets the checked state from role_ again.
    row->setCheckable(true);
    row->setChecked(chosen);
    row->setAccessibleName(InviteRoles::title(role));
    row->setAccessibleDescription(InviteRoles::hint(role));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(int(Theme::Space::s), int(Theme::Space::s), int(Theme::Space::s), int(Theme::Space::s));
    layout->setSpacing(int(Theme::Space::m));
    auto* mark = new QLabel;
    const int size = TypeScale::size(TypeScale::Style::body) + 4;
    mark->setPixmap(SymbolTable::pixmap(chosen ? u"largecircle.fill.circle" : u"circle", size,
                                        (chosen ? Theme::primary() : Theme::textMuted()).current()));
    layout->addWidget(mark, 0, Qt::AlignTop);
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    words->addWidget(line(row->objectName() + QStringLiteral(".title"), InviteRoles::title(role), TypeScale::Style::body, Theme::text()));
    words->addWidget(line(row->objectName() + QStringLiteral(".hint"), InviteRoles::hint(role), TypeScale::Style::footnote, Theme::textMuted()));
    layout->addLayout(words, 1);
    // The height is set by hand because a push button takes its size hint from its own text and
    // icon, not from the labels laid out inside it.
    row->setMinimumHeight(NativeLayout::rowMinHeight + int(Theme::Space::l));
    QObject::connect(row, &QPushButton::clicked, row, [choose = std::move(choose)] { choose(); });
    return row;
}

}  // namespace invite_sheet

using invite_sheet::later;
using invite_sheet::line;
using invite_sheet::rows;
using invite_sheet::section;

// The initialisers of header_ and hint_ read circle_ and hintHolder_, so those members have to be
// declared first; the circle parameter has been moved from by then. The first rebuild draws the
// form at once, and the active list is loaded when the sheet appears.
InviteSheet::InviteSheet(ZazorClient client, FamilyCircle circle, std::optional<Person> person, QString me, Spaces spaces,
                         AppData* data, QWidget* parent)
    : Screen(parent),
      client_(std::move(client)),
      circle_(std::move(circle)),
      person_(std::move(person)),
      me_(std::move(me)),
      spaces_(std::move(spaces)),
      pixelWorld_(UserDefaults::standard().value(QStringLiteral("world.pixel.enabled"), false).toBool()),
      header_(new SheetHeader(L10n::Invite::title(circle_.name), this)),
      form_(new AdaptiveForm),
      shareHost_(new SheetHost(this)),
      hintHolder_(new QWidget),
      hint_(new HintBanner(QStringLiteral("circle"), L10n::string(QStringLiteral("hints.invite")), hintHolder_))
{
    hint_->setObjectName(QStringLiteral("invite.hint"));
    // The banner keeps one parent (it finds the window's hints through it);
    // the holder moves between rebuilds.
    auto* holding = new QVBoxLayout(hintHolder_);
    holding->setContentsMargins(0, 0, 0, 0);
    holding->addWidget(hint_);
    // The setting was read once, at construction, so a change to it shows in the next sheet.
    // Without it there is no hero.
    if (pixelWorld_) {
        hero_ = new SheetHero(SheetHero::Art::island(std::nullopt, data), L10n::Invite::title(circle_.name),
                              L10n::Islands::Sheets::inviteHint());
    }
    setObjectName(QStringLiteral("inviteSheet"));
    cancel_ = header_->addCancelButton(QStringLiteral("invite.cancel"), [this] { SheetHost::dismissOrHide(this); });
    create_ = header_->addDoneButton(QStringLiteral("invite.create"), [self = QPointer<InviteSheet>(this)] {
        invite_sheet::run(self, [](InviteSheet& sheet) { return sheet.create(); });
    });
    create_->setText(L10n::Invite::create());
    spinner_ = new ProgressSpinner(18);
    spinner_->setObjectName(QStringLiteral("invite.busy"));
    header_->addTrailing(spinner_);
    shareHost_->setObjectName(QStringLiteral("invite.shareSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(form_, 1);
    addAppearanceTask(QStringLiteral("active"), [this](TaskGuard) { return loadActive(); });
    rebuild();
}

// A holder or hero that has a parent is deleted by Qt's ownership and must not be deleted here
// too. After an invitation is created, rebuild leaves the holder out of the column, so it can be
// without a parent for the rest of the sheet's life.
InviteSheet::~InviteSheet()
{
    // Between rebuilds the banner's holder and the hero have no parent of
    // their own.
    if (!hintHolder_->parent())
        delete hintHolder_;
    if (hero_ && !hero_->parent())
        delete hero_;
}

// Decides both whether the closed islands are shown and whether the chosen ones are sent.
bool InviteSheet::canManage() const
{
    return InviteRules::canManage(circle_, me_);
}

void InviteSheet::setRole(InviteRole role)
{
    role_ = role;
    // Only a rebuild moves the mark, as the role rows are drawn from role_.
    rebuild();
}

// Needs no rebuild, since the picker already shows the choice. An empty id stands for the entire
// circle.
void InviteSheet::setStartSpaceId(const QString& id)
{
    startSpaceId_ = id;
}

// The ids are kept outside the switches, so that the choice survives their being rebuilt, for
// example when the role changes.
void InviteSheet::setOpen(const QString& spaceId, bool open)
{
    if (open)
        openSpaceIds_.insert(spaceId);
    else
        openSpaceIds_.remove(spaceId);
}

// Used on appearance, by the retry button and after a creation or a revocation. It handles service
// errors itself, so a failed list does not turn a successful creation into a failed one for the
// caller.
QCoro::Task<> InviteSheet::loadActive()
{
    const QPointer<InviteSheet> self(this);
    // listFailed_ is left alone until the answer is in; activeSection tests loading_ first, so the
    // spinner takes the place of the retry button meanwhile.
    loading_ = true;
    rebuild();
    const ZazorClient client = client_;
    const QString circleId = circle_.id;
    try {
        QList<CircleInvite> loaded = co_await client.activeInvites(circleId);
        // The sheet can be destroyed during the wait, so no member may be touched before this
        // test. The same holds after each co_await below, including those on loadActive.
        if (!self)
            co_return;
        active_ = std::move(loaded);
        listFailed_ = false;
    } catch (const std::exception&) {
        if (!self)
            co_return;
        // The rows already shown stay; the retry button stands in the status.
        listFailed_ = true;
    }
    loading_ = false;
    rebuild();
}

QCoro::Task<> InviteSheet::create()
{
    // One sheet makes one invitation at a time. Create works again once revoke has cleared
    // created_.
    if (busy_ || created_)
        co_return;
    const QPointer<InviteSheet> self(this);
    busy_ = true;
    rebuild();
    // The picker's empty id is sent as no value, meaning the entire circle; a chosen island is
    // sent by its id.
    const std::optional<QString> spaceId = startSpaceId_.isEmpty() ? std::nullopt : std::optional<QString>(startSpaceId_);
    const std::optional<QString> personId = person_ ? std::optional<QString>(person_->id) : std::nullopt;
    // The set may hold ids only for a manager; for others an empty list is sent whatever it
    // contains.
    const QList<QString> open = canManage() ? openSpaceIds_.values() : QList<QString>();
    try {
        const ZazorClient api = client_;
        // Every argument named: g++ 12 destroys temporaries of a co_await twice.
        const QString circleId = circle_.id;
        const QString role = InviteRules::roleWord(person_, role_);
        CircleInviteCreated made = co_await api.createInvite(circleId, role, spaceId, personId, open);
        if (!self)
            co_return;
        // created_ is set before the list is loaded, so the rebuilds inside loadActive already
        // show the code and the link.
        created_ = std::move(made);
        co_await loadActive();
        if (!self)
            co_return;
    } catch (const std::exception& failure) {
        if (!self)
            co_return;
        // The text is only stored here. The alert waits until busy_ is cleared and the form is
        // drawn again.
        error_ = SettingsRules::errorText(failure, L10n::Invite::failed());
    }
    busy_ = false;
    rebuild();
    showError();
}

// The invitation is taken by value: the coroutine keeps its own copy while loadActive replaces
// active_ and the rows are discarded.
QCoro::Task<> InviteSheet::revoke(CircleInvite invite)
{
    if (busy_)
        co_return;
    const QPointer<InviteSheet> self(this);
    busy_ = true;
    rebuild();
    // C++ allows no co_await inside a catch handler, so the handlers only note that a reload is
    // due and it happens after the try block.
    bool reload = false;
    try {
        const ZazorClient api = client_;
        co_await api.revokeInvite(circle_.id, invite.id);
        if (!self)
            co_return;
        // Revoking the invitation on show brings back the creation form and the Create button.
        // Revoking another one leaves the code and link in place.
        if (created_ && created_->invite.id == invite.id)
            created_.reset();
        reload = true;
    } catch (const ZazorClient::APIError& refused) {
        if (!self)
            co_return;
        // A refusal by the service shows its own message and reloads the list, which may have
        // changed there. Other failures, handled below, show a general text and leave the rows as
        // they are.
        error_ = refused.message;
        reload = true;
    } catch (const std::exception&) {
        if (!self)
            co_return;
        error_ = L10n::Invite::failed();
    }
    if (reload) {
        co_await loadActive();
        if (!self)
            co_return;
    }
    busy_ = false;
    rebuild();
    showError();
}

void InviteSheet::share()
{
    if (!created_)
        return;
    const QUrl url(created_->url, QUrl::StrictMode);
    // A bare code such as "AB12CD" parses as a relative address without a scheme, so it is not
    // offered for sharing.
    if (!url.isValid() || url.scheme().isEmpty())
        return;
    // The frame and the share sheet are made by a function that holds the address by value, so it
    // does not depend on created_ staying set.
    shareHost_->present(QStringLiteral("share:") + url.toString(), [url]() -> QWidget* {
        return NativeLayout::sheetFrame(new ShareSheet(url), 480, 360);
    });
}

// No value before creation or when the address cannot be built; createdSections then leaves the
// button out.
std::optional<QUrl> InviteSheet::telegramUrl() const
{
    if (!created_)
        return std::nullopt;
    return InviteRules::telegramUrl(created_->url, circle_.name, InviteRules::telegramShareHost());
}

void InviteSheet::showError()
{
    // Does nothing without an error, so create and revoke can call it on success too. alertShown_
    // stays set until the alert closes, which keeps a second box from opening over the first.
    if (!error_ || alertShown_)
        return;
    alertShown_ = true;
    GuestsAlert::show(this, QStringLiteral("invite.error"), L10n::Common::error(), *error_,
                      [self = QPointer<InviteSheet>(this)] {
                          if (!self)
                              return;
                          self->alertShown_ = false;
                          self->error_.reset();
                      });
}

void InviteSheet::askRevoke(const CircleInvite& invite)
{
    // A box of this name under the sheet means the question is already open, so a second press
    // adds none.
    if (findChild<QMessageBox*>(QStringLiteral("invite.revokeConfirm")))
        return;
    CardConfirmation::ask(this, QStringLiteral("invite.revokeConfirm"), L10n::Invite::revokeConfirm(), QString(),
                          L10n::Invite::revoke(), [self = QPointer<InviteSheet>(this), invite] {
                              invite_sheet::run(self, [invite](InviteSheet& sheet) { return sheet.revoke(invite); });
                          });
}

// Reads created_ without a test, so it may be called only while an invitation is held, as rebuild
// does.
QWidget* InviteSheet::createdSections()
{
    auto* both = new QWidget;
    auto* column = new QVBoxLayout(both);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::m));
    QWidget* qr = section(QStringLiteral("invite.qrSection"), QString(), L10n::Invite::qrHint());
    // When no image can be made of the link, the section keeps its hint and the code and buttons
    // below still serve.
    if (const std::optional<QImage> image = QrCodeView::image(created_->url.toUtf8())) {
        auto* view = new QrCodeView(*image);
        view->setObjectName(QStringLiteral("invite.qr"));
        view->setAccessibleName(L10n::Invite::qrLabel());
        rows(qr)->addSpacing(int(Theme::Space::s));
        rows(qr)->addWidget(view);
        rows(qr)->addSpacing(int(Theme::Space::s));
    }
    column->addWidget(qr);

    QWidget* card = section(QStringLiteral("invite.card"), QString(),
                            L10n::Invite::expires(SystemDateText::dateTime(created_->invite.expiresAt, SystemDateText::Style::full)));
    const QString code = InviteRules::code(created_->url);
    QLabel* shown = line(QStringLiteral("invite.code"), code, TypeScale::Style::body, Theme::text());
    shown->setFont(TypeScale::monospaced(TypeScale::size(TypeScale::Style::body)));
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rows(card)->addWidget(shown);
    // The button keeps its own copy of the code, so copying needs neither the sheet nor created_.
    rows(card)->addWidget(AiSettingsWidgets::button(QStringLiteral("invite.copyCode"), L10n::Invite::copyCode(), [code] {
        UIPasteboard::general().setString(code);
    }), 0, Qt::AlignLeft);
    if (const std::optional<QUrl> telegram = telegramUrl()) {
        rows(card)->addWidget(AiSettingsWidgets::button(QStringLiteral("invite.telegram"), L10n::Invite::telegram(),
                                                        [url = *telegram] { QDesktopServices::openUrl(url); }),
                              0, Qt::AlignLeft);
    }
    rows(card)->addWidget(AiSettingsWidgets::button(QStringLiteral("invite.share"), L10n::Invite::share(),
                                                    [self = QPointer<InviteSheet>(this)] {
                                                        later(self, [](InviteSheet& sheet) { sheet.share(); });
                                                    }),
                          0, Qt::AlignLeft);
    column->addWidget(card);
    return both;
}

// Needs person_ to be set. The role is shown as text rather than offered, because roleWord lets
// the person's kind decide: a pet is shown, and invited, as viewer.
QWidget* InviteSheet::personSection() const
{
    QWidget* box = section(QStringLiteral("invite.person"), QString(), L10n::Circle::People::inviteHint());
    rows(box)->addWidget(GuestsWidgets::labelled(QStringLiteral("invite.person.name"), L10n::Circle::People::name(), person_->name));
    rows(box)->addWidget(GuestsWidgets::labelled(QStringLiteral("invite.person.kind"), L10n::Circle::People::kind(),
                                                 InviteRules::personKindTitle(person_->kind)));
    rows(box)->addWidget(GuestsWidgets::labelled(QStringLiteral("invite.person.role"), L10n::Circle::Member::role(),
                                                 InviteRoles::title(InviteRules::personRole(person_->kind))));
    return box;
}

QWidget* InviteSheet::roleSection()
{
    QWidget* box = section(QStringLiteral("invite.roles"), QString(), L10n::Invite::footer());
    const QPointer<InviteSheet> self(this);
    for (const InviteRole role : allCases<InviteRole>()) {
        rows(box)->addWidget(invite_sheet::roleRow(role, role == role_, [self, role] {
            // setRole rebuilds and so discards the pressed row, hence the deferral.
            later(self, [role](InviteSheet& sheet) { sheet.setRole(role); });
        }));
    }
    return box;
}

QWidget* InviteSheet::startSection()
{
    QWidget* box = section(QStringLiteral("invite.start"), QString(), L10n::Invite::startSpaceHint());
    auto* picker = new QComboBox;
    picker->setObjectName(QStringLiteral("invite.startSpace"));
    picker->setAccessibleName(L10n::Invite::startSpace());
    picker->addItem(L10n::Invite::entireCircle(), QString());
    // The islands are read through spaces_ at each rebuild; without that function only the entire
    // circle is offered.
    for (const Space& space : InviteRules::sharedSpaces(spaces_ ? spaces_() : QList<Space>(), circle_.id))
        picker->addItem(SpaceDisplay::displayName(space), space.id);
    // findData gives -1 for an id not in the list, and qMax turns that into 0, the entire circle.
    // The index is set before the signal is connected, so drawing the picker does not count as a
    // choice.
    picker->setCurrentIndex(qMax(0, picker->findData(startSpaceId_)));
    connect(picker, &QComboBox::currentIndexChanged, this, [this, picker](int index) {
        setStartSpaceId(picker->itemData(index).toString());
    });
    rows(box)->addWidget(GuestsWidgets::row(QStringLiteral("invite.startSpace.row"),
                                            line(QStringLiteral("invite.startSpace.label"), L10n::Invite::startSpace(),
                                                 TypeScale::Style::body, Theme::text()),
                                            picker));
    return box;
}

QWidget* InviteSheet::closedSection()
{
    const QList<Space> closed = InviteRules::closedSpaces(spaces_ ? spaces_() : QList<Space>(), circle_.id);
    // Returns null for someone who does not manage the circle or when it has no closed islands;
    // rebuild skips a null section.
    if (!canManage() || closed.isEmpty())
        return nullptr;
    QWidget* box = section(QStringLiteral("invite.closed"), L10n::Invite::openSpaces(), L10n::Invite::openSpacesHint());
    for (const Space& space : closed) {
        auto* toggle = new QCheckBox(SpaceDisplay::displayName(space));
        toggle->setObjectName(QStringLiteral("invite.closed.") + space.id);
        ZazorStyle::setSwitch(toggle);
        // The state is restored before toggled is connected, so a rebuild does not call setOpen.
        toggle->setChecked(openSpaceIds_.contains(space.id));
        connect(toggle, &QCheckBox::toggled, this, [this, id = space.id](bool on) { setOpen(id, on); });
        rows(box)->addWidget(toggle);
    }
    return box;
}

QWidget* InviteSheet::activeRow(const CircleInvite& invite, const QList<Space>& spaces)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("invite.active.") + invite.id);
    auto* lines = new QVBoxLayout(row);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(int(Theme::Space::xs));
    lines->addWidget(line(row->objectName() + QStringLiteral(".role"), InviteRoles::words(invite.role),
                          TypeScale::Style::body, Theme::text()));
    // The line appears only when the invitation's island is still among the shared ones; otherwise
    // the row has just the role and the expiry.
    if (const std::optional<Space> start = InviteRules::startSpace(spaces, circle_.id, invite.spaceId)) {
        lines->addWidget(line(row->objectName() + QStringLiteral(".space"), SpaceDisplay::displayName(*start),
                              TypeScale::Style::caption, Theme::text()));
    }
    lines->addWidget(line(row->objectName() + QStringLiteral(".expires"),
                          L10n::Invite::expires(SystemDateText::dateTime(invite.expiresAt, SystemDateText::Style::abbreviated)), TypeScale::Style::caption,
                          Theme::textMuted()));
    // The invitation is captured by value, as active_ may be replaced between drawing the row and
    // answering the question.
    QPushButton* revoke = SettingsSections::button(row->objectName() + QStringLiteral(".revoke"), L10n::Invite::revoke(),
                                                   [self = QPointer<InviteSheet>(this), invite] {
                                                       later(self, [invite](InviteSheet& sheet) { sheet.askRevoke(invite); });
                                                   }, true);
    // The rows are drawn again when busy_ changes, which is what disables and enables this button.
    revoke->setEnabled(!busy_);
    lines->addWidget(revoke, 0, Qt::AlignLeading);
    return row;
}

QWidget* InviteSheet::activeSection()
{
    QWidget* box = section(QStringLiteral("invite.activeList"), L10n::Invite::active());
    // One status at most is shown, in this order: loading, failed, empty. It stands above the rows
    // rather than in their place, so known invitations stay visible during a reload.
    if (loading_) {
        auto* spinner = new ProgressSpinner(18);
        spinner->setObjectName(QStringLiteral("invite.active.loading"));
        rows(box)->addWidget(spinner, 0, Qt::AlignLeft);
    } else if (listFailed_) {
        rows(box)->addWidget(AiSettingsWidgets::button(QStringLiteral("invite.active.retry"), L10n::Common::retry(),
                                                       [self = QPointer<InviteSheet>(this)] {
                                                           invite_sheet::run(self, [](InviteSheet& sheet) { return sheet.loadActive(); });
                                                       }), 0, Qt::AlignLeft);
    } else if (active_.isEmpty()) {
        rows(box)->addWidget(line(QStringLiteral("invite.active.none"), L10n::Invite::noActive(), TypeScale::Style::body,
                                  Theme::textMuted()));
    }
    const QList<Space> spaces = spaces_ ? spaces_() : QList<Space>();
    for (const CircleInvite& invite : active_)
        rows(box)->addWidget(activeRow(invite, spaces));
    // The service sends at most the hundred newest.
    if (active_.size() == 100) {
        // With 99 rows the line is absent; with exactly 100 it warns that there may be more.
        rows(box)->addWidget(line(QStringLiteral("invite.active.limit"), L10n::Invite::activeLimit(),
                                  TypeScale::Style::caption, Theme::textMuted()));
    }
    return box;
}

// The old content is given up before the new one is built, and the two lasting widgets must be
// taken out of it first. Scheduled for deletion with them inside, it would destroy the banner and
// the hero that the next content uses.
void InviteSheet::rebuild()
{
    cancel_->setText(created_ ? L10n::Common::done() : L10n::Common::cancel());
    // A fresh sheet shows Create, a busy one the spinner, and one with an invitation neither, with
    // its cancel button reading Done.
    create_->setVisible(!created_ && !busy_);
    spinner_->setVisible(!created_ && busy_);
    // The banner is kept across rebuilds, in its holder.
    hintHolder_->setParent(nullptr);
    if (hero_)
        hero_->setParent(nullptr);
    if (content_) {
        // It is hidden at once and deleted later from the event loop, so a child whose signal is
        // still being handled is not destroyed under it.
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::m));
    auto add = [column](QWidget* piece) {
        if (piece)
            column->addWidget(piece);
    };
    if (hero_) {
        add(hero_);
        // Changing a widget's parent hides it, so the hero, and the holder further down, have to
        // be shown again.
        hero_->show();
    }
    // The created invitation comes before the person: once it exists, its code and link replace
    // the person or role section.
    if (created_)
        add(createdSections());
    else if (person_)
        add(personSection());
    else
        add(roleSection());
    if (!created_) {
        add(hintHolder_);
        hintHolder_->show();
        add(startSection());
        add(closedSection());
    }
    // The active list is drawn in every state, so invitations can be revoked before and after one
    // is created.
    add(activeSection());
    column->addStretch(1);
    LayoutRows::clear(form_->rows());
    form_->addRow(content_);
}
