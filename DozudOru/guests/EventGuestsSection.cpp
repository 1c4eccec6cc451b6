/*
 * Keeps the last guest page received and draws all rows from it. Loads, link changes and guest
 * removals run as keyed tasks; a page that arrives goes through setPage(), which stores it,
 * rebuilds the rows and then signals. refresh() is the single place that turns the state (page,
 * link, busy, failed, copied, active) into widgets, so a method that changes this state calls it
 * afterwards. Row widgets are therefore short-lived, and handlers that lead to a rebuild are put
 * off to the event loop through later().
 */
#include "DozudOru/guests/EventGuestsSection.h"

#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/shims/UIPasteboard.h"
#include "DozudOru/guests/EventGuestChatButton.h"
#include "DozudOru/guests/GuestsWidgets.h"
#include "DozudOru/guests/ItemParticipationChatMenu.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/share/ShareSheet.h"
#include "api/schema/Schemas/EventInvite.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Guests.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace event_guests_section {

using Components::Schemas::GuestStatus;
using GuestsWidgets::line;

QString statusText(GuestStatus status)
{
    switch (status) {
    case GuestStatus::going: return L10n::Guests::Status::going();
    case GuestStatus::declined: return L10n::Guests::Status::declined();
    case GuestStatus::invited: return L10n::Guests::Status::invited();
    }
    // Reached only by a value outside the three cases, which then reads as invited.
    return L10n::Guests::Status::invited();
}

// A null symbol gives a button with text alone; otherwise the symbol name is read as Latin-1 and
// drawn in the primary colour.
QPushButton* button(const QString& name, const QString& text, const char* symbol, QWidget* parent)
{
    auto* made = symbol ? new QPushButton(SymbolTable::icon(QString::fromLatin1(symbol), Theme::primary()), text, parent)
                        : new QPushButton(text, parent);
    made->setObjectName(name);
    made->setFlat(true);
    // Keeps the Enter key in a dialog from pressing one of these buttons by default.
    made->setAutoDefault(false);
    return made;
}

// A press is handled after its signal: the rows are built again.
void later(QPointer<EventGuestsSection> self, std::function<void(EventGuestsSection&)> act)
{
    // The zero timer fires once control is back in the event loop. The section may be deleted
    // before then, so the guarded pointer is tested first and the action is dropped if it is gone.
    QTimer::singleShot(0, [self, act = std::move(act)] {
        if (self)
            act(*self);
    });
}

}  // namespace event_guests_section

using event_guests_section::button;
using event_guests_section::later;
using event_guests_section::line;

EventGuestsSection::EventGuestsSection(QString itemId, ZazorClient client, AppRouter* router, std::optional<QString> me,
                                       QWidget* parent)
    : QWidget(parent), itemId_(std::move(itemId)), client_(std::move(client)), router_(router), me_(std::move(me)),
      tasks_(new KeyedTasks(this)), title_(new QLabel(L10n::Guests::title(), this)), rows_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("item.guests"));
    title_->setObjectName(QStringLiteral("item.guests.title"));
    title_->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(int(Theme::Space::xs));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(title_);
    layout->addLayout(rows_);
    // Needs title_ and rows_ in place. At this point active_ is false, so the section starts
    // hidden and stays so until setActive(true).
    refresh();
}

void EventGuestsSection::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    title_->setText(L10n::Guests::title());
    // The rows are built again from the event loop, in the new language: the
    // change reaches the old ones after this.
    later(this, [](EventGuestsSection& s) { s.refresh(); });
}

// False until a page has arrived, and false when no user was given, so anything reserved for the
// host stays out until both ids are known and equal.
bool EventGuestsSection::isHost() const
{
    return page_ && me_ && *me_ == page_->host().userId;
}

void EventGuestsSection::setActive(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    // Loads only when switching on, since reload() checks active_. The refresh after it is needed
    // in both directions, because that is where the visibility follows active_.
    reload();
    refresh();
}

void EventGuestsSection::setItemId(const QString& itemId)
{
    // Setting the same id again does not cause another request.
    if (itemId_ == itemId)
        return;
    itemId_ = itemId;
    reload();
}

void EventGuestsSection::setCardShown(bool shown)
{
    if (cardShown_ == shown)
        return;
    cardShown_ = shown;
    // Leaving the screen only records the state; coming back loads again. With active_ false
    // neither direction loads.
    reload();
}

void EventGuestsSection::reload()
{
    // Whether or not a page is shown: a page left behind while a route lay
    // over the card may have changed since.
    if (active_ && cardShown_)
        tasks_->start(QStringLiteral("load"), [this](TaskGuard) { return load(); });
}

QCoro::Task<> EventGuestsSection::load()
{
    // The section can be deleted during the request, so each path after the await tests self
    // before using a member.
    const QPointer<EventGuestsSection> self(this);
    const ZazorClient client = client_;
    try {
        const EventGuestsPage page = co_await client.eventGuests(itemId_);
        if (!self)
            co_return;
        failed_ = false;
        setPage(page);
    } catch (const std::exception&) {
        if (!self)
            co_return;
        // A page already shown stays; without one the offline line shows.
        failed_ = true;
        refresh();
    }
}

QCoro::Task<> EventGuestsSection::createLink()
{
    // busy_ is shared with closeLink(), so making and closing a link cannot overlap, whichever was
    // started first.
    if (busy_)
        co_return;
    const QPointer<EventGuestsSection> self(this);
    busy_ = true;
    // Rebuilds with busy_ set, which disables the invite and close buttons for the length of the
    // request.
    refresh();
    const ZazorClient client = client_;
    try {
        const Components::Schemas::EventInvite made = co_await client.createEventInvite(itemId_);
        if (!self)
            co_return;
        link_ = made.url;
        // A new link has not been copied yet, so its button goes back from the copied wording to
        // the copy wording.
        copied_ = false;
        // Fetches the page again so that the open invitation and its expiry show beside the link.
        // load() handles its own request failure, so a failed reload still leaves the new link on
        // display.
        co_await load();
        if (!self)
            co_return;
    } catch (const std::exception&) {
        if (!self)
            co_return;
    }
    // Reached after success and failure alike. The refresh made inside load() still saw busy_ as
    // true, so this last one is what enables the buttons again.
    busy_ = false;
    refresh();
}

QCoro::Task<> EventGuestsSection::closeLink()
{
    if (busy_)
        co_return;
    const QPointer<EventGuestsSection> self(this);
    busy_ = true;
    refresh();
    const ZazorClient client = client_;
    try {
        const EventGuestsPage page = co_await client.revokeEventInvite(itemId_);
        if (!self)
            co_return;
        // The closed link must no longer be offered for copying or sharing. With link_ empty,
        // linkBlock() falls back to the invite button.
        link_.clear();
        // Cleared before setPage(), whose refresh builds the buttons from busy_; in the other
        // order they would be built disabled and stay so until the next refresh.
        busy_ = false;
        setPage(page);
        co_return;
    } catch (const std::exception&) {
        if (!self)
            co_return;
    }
    busy_ = false;
    refresh();
}

// Does not take busy_, so a removal can run beside a link request. The id is taken by value
// because the coroutine needs it past the caller's lifetime.
QCoro::Task<> EventGuestsSection::removeGuest(QString userId)
{
    const QPointer<EventGuestsSection> self(this);
    const ZazorClient client = client_;
    try {
        const EventGuestsPage page = co_await client.removeEventGuest(itemId_, userId);
        if (self)
            setPage(page);
    } catch (const std::exception&) {
        // The list stays as it was.
    }
}

void EventGuestsSection::copyLink()
{
    // Without a link the clipboard keeps what it holds.
    if (link_.isEmpty())
        return;
    UIPasteboard::general().setString(link_);
    copied_ = true;
    refresh();
}

void EventGuestsSection::setPage(const EventGuestsPage& page)
{
    // The order matters: the page is stored first and the rows rebuilt, so a receiver of
    // pageChanged() reads the new page through page().
    page_ = page;
    refresh();
    Q_EMIT pageChanged();
}

// Shows one of two forms: the link with its actions when link_ is set, or the button that makes
// one. It reads page_ without a check, so refresh() calls it only once a page exists.
QWidget* EventGuestsSection::linkBlock()
{
    const QPointer<EventGuestsSection> self(this);
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::xs));
    if (!link_.isEmpty()) {
        QLabel* shown = line(QStringLiteral("item.guests.link"), link_, TypeScale::Style::footnote, Theme::text());
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(shown);
        auto* actions = new QHBoxLayout;
        // Words alone: only the share control carries a symbol.
        QPushButton* copy = button(QStringLiteral("item.guests.copy"), copied_ ? L10n::Guests::copied() : L10n::Guests::copy(),
                                   nullptr, block);
        connect(copy, &QPushButton::clicked, this, [self] { later(self, [](EventGuestsSection& s) { s.copyLink(); }); });
        actions->addWidget(copy);
        actions->addStretch(1);
        // Sharing needs an absolute address. A text such as "abc" parses as a valid relative URL
        // with an empty scheme, so it gets the copy button but no share button.
        const QUrl url(link_, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty()) {
            QPushButton* share = button(QStringLiteral("item.guests.share"), L10n::Guests::share(), "square.and.arrow.up", block);
            auto* host = new SheetHost(share);
            host->setObjectName(QStringLiteral("item.guests.shareSheet"));
            connect(share, &QPushButton::clicked, this, [host, url] {
                host->present(QStringLiteral("share"), [url]() -> QWidget* {
                    return NativeLayout::sheetFrame(new ShareSheet(url), 480, 360);
                });
            });
            actions->addWidget(share);
        }
        column->addLayout(actions);
        return block;
    }
    // An invitation can be open while link_ is empty, since link_ is filled only by createLink()
    // in this section. The button then offers a new link instead of a first one.
    QPushButton* invite = button(QStringLiteral("item.guests.invite"),
                                 page_->inviteOpen() ? L10n::Guests::newLink() : L10n::Guests::invite(), "person.badge.plus",
                                 block);
    invite->setEnabled(!busy_);
    connect(invite, &QPushButton::clicked, this, [self] {
        later(self, [](EventGuestsSection& s) { s.tasks_->start(QStringLiteral("link"), [&s](TaskGuard) { return s.createLink(); }); });
    });
    column->addWidget(invite, 0, Qt::AlignLeft);
    // The hint is for an empty guest list; one guest, whatever the answer, is enough to drop it.
    if (page_->guests().isEmpty())
        column->addWidget(line(QStringLiteral("item.guests.hint"), L10n::Guests::inviteHint(), TypeScale::Style::footnote,
                               Theme::textMuted()));
    return block;
}

QWidget* EventGuestsSection::guestRow(const Components::Schemas::EventGuest& guest)
{
    using Components::Schemas::GuestStatus;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("item.guests.guest.") + guest.userId);
    row->setMinimumHeight(NativeLayout::rowMinHeight);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // A guest without a name is shown as a dash. The stretch of 1 gives the name the spare width
    // and pushes the status to the right edge.
    layout->addWidget(line(row->objectName() + QStringLiteral(".name"), guest.name.value_or(QStringLiteral(u"\u2014")),
                           TypeScale::Style::body, Theme::text()), 1);
    layout->addWidget(line(row->objectName() + QStringLiteral(".status"), event_guests_section::statusText(guest.status),
                           TypeScale::Style::footnote,
                           guest.status == GuestStatus::going ? Theme::primary() : Theme::textMuted()));
    // Only the host gets the chat button, and not on the host's own row. The router is tested
    // because it is dereferenced to build the button.
    if (isHost() && router_ && guest.userId != me_.value_or(QString())) {
        auto* write = new EventGuestChatButton(client_, *router_, itemId_, guest.userId, L10n::Guests::writeGuest());
        write->setFont(TypeScale::font(TypeScale::Style::footnote));
        layout->addWidget(write);
    }
    // The swipe of a touch screen: a context menu entry.
    auto* remove = new QAction(L10n::Guests::remove(), row);
    remove->setObjectName(row->objectName() + QStringLiteral(".remove"));
    const QPointer<EventGuestsSection> self(this);
    // The id is captured by value, since the guest reference and this row may be gone when the
    // deferred call runs. It is also part of the task key, which gives each guest a separate key.
    connect(remove, &QAction::triggered, this, [self, id = guest.userId] {
        later(self, [id](EventGuestsSection& s) { s.tasks_->start(QStringLiteral("remove.") + id, [&s, id](TaskGuard) {
            return s.removeGuest(id);
        }); });
    });
    row->addAction(remove);
    // With this policy Qt builds the context menu from the row's own actions, so the action added
    // above is all it needs.
    row->setContextMenuPolicy(Qt::ActionsContextMenu);
    row->setFocusPolicy(Qt::ClickFocus);
    return row;
}

void EventGuestsSection::refresh()
{
    // Shown to a guest of the event too (one whose store holds the item);
    // the host's own rows keep their own check.
    setVisible(active_);
    // The rows are built from scratch on each refresh, so no pointer to a row widget may be kept
    // across a call.
    LayoutRows::clear(rows_);
    // Before the first page there is only the title, plus the connection line if the load failed.
    // Code below this block may use page_ freely.
    if (!page_) {
        if (failed_)
            rows_->addWidget(line(QStringLiteral("item.guests.offline"), L10n::Calendar::needsNetwork(),
                                  TypeScale::Style::footnote, Theme::textMuted()));
        return;
    }
    rows_->addWidget(linkBlock());
    // Both conditions are needed: the row states the expiry date, so an open invitation without
    // one gets neither this line nor the close button.
    if (page_->inviteOpen() && page_->inviteExpiresAt()) {
        const L10n::SystemDates dates;
        auto* close = button(QStringLiteral("item.guests.close"), L10n::Guests::close(), nullptr, this);
        ZazorButtonRoles::set(close, ZazorButtonRole::destructive);
        close->setEnabled(!busy_);
        const QPointer<EventGuestsSection> self(this);
        connect(close, &QPushButton::clicked, this, [self] {
            later(self, [](EventGuestsSection& s) { s.tasks_->start(QStringLiteral("link"), [&s](TaskGuard) { return s.closeLink(); }); });
        });
        rows_->addWidget(GuestsWidgets::row(
            QStringLiteral("item.guests.openUntil"),
            line(QStringLiteral("item.guests.openUntil.text"),
                 L10n::Guests::openUntil(dates.longDate(dates.dateOf(*page_->inviteExpiresAt()), false)),
                 TypeScale::Style::footnote,
                 Theme::textMuted()),
            close));
    }
    // The chat menu appears once there is somebody to write to or an open invitation: an event
    // with no guests and a closed invitation has none.
    if (isHost() && router_ && (page_->inviteOpen() || !page_->guests().isEmpty())) {
        const Item& item = page_->item();
        // A recurring item has no single moment, so none is passed. Otherwise the start wins over
        // the due time: with a start on the 3rd and a due time on the 5th the menu gets the 3rd,
        // and with only the due time it gets the 5th.
        const std::optional<QDateTime> at = item.recurrence ? std::nullopt : (item.startAt ? item.startAt : item.dueAt);
        auto* chats = new ItemParticipationChatMenu(client_, *router_, itemId_, at, std::nullopt, false, {});
        rows_->addWidget(chats, 0, Qt::AlignLeft);
    }
    for (const Components::Schemas::EventGuest& guest : page_->guests())
        rows_->addWidget(guestRow(guest));
}
