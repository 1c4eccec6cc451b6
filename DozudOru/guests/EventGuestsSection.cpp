#include "DozudOru/guests/EventGuestsSection.h"

#include "DozudOru/itemcard/CardDates.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "api/schema/Schemas/EventInvite.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Guests.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace event_guests_section {

using Components::Schemas::GuestStatus;

QString statusText(GuestStatus status)
{
    switch (status) {
    case GuestStatus::going: return L10n::Guests::Status::going();
    case GuestStatus::declined: return L10n::Guests::Status::declined();
    case GuestStatus::invited: return L10n::Guests::Status::invited();
    }
    return L10n::Guests::Status::invited();
}

QLabel* line(const QString& text, TypeScale::Style style, const DynamicColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    ThemedText::apply(label, style, colour);
    return label;
}

QPushButton* button(const QString& objectName, const QString& text, const char* symbol, QWidget* parent)
{
    auto* made = new QPushButton(SymbolTable::icon(QString::fromLatin1(symbol), Theme::primary()), text, parent);
    made->setObjectName(objectName);
    made->setFlat(true);
    made->setAutoDefault(false);
    return made;
}

}  // namespace event_guests_section

using namespace event_guests_section;

EventGuestsSection::EventGuestsSection(QString itemId, ZazorClient client, QWidget* parent)
    : QWidget(parent), itemId_(std::move(itemId)), client_(std::move(client)), tasks_(new KeyedTasks(this)),
      guests_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("item.guests"));
    auto* title = new QLabel(L10n::Guests::title(), this);
    title->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
    linkLine_ = line(QString(), TypeScale::Style::caption, Theme::textMuted(), this);
    linkLine_->setObjectName(QStringLiteral("item.guests.link"));
    noticeLine_ = line(QString(), TypeScale::Style::caption, Theme::textMuted(), this);
    noticeLine_->setObjectName(QStringLiteral("item.guests.notice"));
    invite_ = button(QStringLiteral("item.guests.invite"), L10n::Guests::invite(), "link", this);
    connect(invite_, &QPushButton::clicked, this, [this] { invite(); });
    close_ = button(QStringLiteral("item.guests.close"), L10n::Guests::close(), "xmark", this);
    connect(close_, &QPushButton::clicked, this, [this] { closeLink(); });

    guests_->setSpacing(int(Theme::Space::xs));
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    actions->addWidget(invite_);
    actions->addWidget(close_);
    actions->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(title);
    layout->addLayout(guests_);
    layout->addWidget(line(L10n::Guests::inviteHint(), TypeScale::Style::caption, Theme::textMuted(), this));
    layout->addLayout(actions);
    layout->addWidget(linkLine_);
    layout->addWidget(noticeLine_);
    refresh();
}

void EventGuestsSection::setActive(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    if (active && !page_)
        tasks_->start(QStringLiteral("load"), [this](TaskGuard) { return load(); });
    refresh();
}

QCoro::Task<> EventGuestsSection::load()
{
    QPointer<EventGuestsSection> self(this);
    const ZazorClient client = client_;
    try {
        const EventGuestsPage page = co_await client.eventGuests(itemId_);
        if (self)
            setPage(page);
    } catch (const std::exception&) {
        // No page (or no connection): the card shows no guests section.
    }
}

bool EventGuestsSection::begin()
{
    if (busy_)
        return false;
    busy_ = true;
    refresh();
    return true;
}

QCoro::Task<> EventGuestsSection::invite()
{
    if (!begin())
        co_return;
    QPointer<EventGuestsSection> self(this);
    const ZazorClient client = client_;
    try {
        const Components::Schemas::EventInvite made = co_await client.createEventInvite(itemId_);
        if (!self)
            co_return;
        link_ = made.url;
        QGuiApplication::clipboard()->setText(link_);
        notice_ = L10n::Guests::copied();
        busy_ = false;
        co_await load();
        if (!self)
            co_return;
    } catch (const std::exception&) {
        if (!self)
            co_return;
        notice_ = L10n::Common::error();
    }
    busy_ = false;
    refresh();
}

QCoro::Task<> EventGuestsSection::closeLink()
{
    if (!begin())
        co_return;
    QPointer<EventGuestsSection> self(this);
    const ZazorClient client = client_;
    try {
        const EventGuestsPage page = co_await client.revokeEventInvite(itemId_);
        if (!self)
            co_return;
        link_.clear();
        notice_ = L10n::Guests::closed();
        busy_ = false;
        setPage(page);
        co_return;
    } catch (const std::exception&) {
    }
    if (self) {
        busy_ = false;
        refresh();
    }
}

void EventGuestsSection::setPage(const EventGuestsPage& page)
{
    page_ = page;
    refresh();
    Q_EMIT pageChanged();
}

void EventGuestsSection::refresh()
{
    // A guest sees the event from the guest page, not from here.
    setVisible(active_ && page_ && !page_->viewerIsGuest());
    LayoutRows::clear(guests_);
    if (!page_)
        return;
    if (page_->guests().isEmpty())
        guests_->addWidget(line(L10n::Guests::empty(), TypeScale::Style::footnote, Theme::textMuted(), this));
    for (const Components::Schemas::EventGuest& guest : page_->guests()) {
        auto* row = line(guest.name.value_or(QStringLiteral("…")) + QStringLiteral(" · ") + statusText(guest.status),
                         TypeScale::Style::body, Theme::text(), this);
        row->setObjectName(QStringLiteral("item.guests.guest.") + guest.userId);
        guests_->addWidget(row);
    }
    const bool open = page_->inviteOpen();
    linkLine_->setVisible(open && page_->inviteExpiresAt().has_value());
    if (open && page_->inviteExpiresAt())
        linkLine_->setText(L10n::Guests::openUntil(CardDates::dateTime(*page_->inviteExpiresAt())));
    invite_->setText(open ? L10n::Guests::copy() : L10n::Guests::invite());
    close_->setVisible(open);
    invite_->setEnabled(!busy_);
    close_->setEnabled(!busy_);
    noticeLine_->setVisible(notice_.has_value());
    noticeLine_->setText(notice_.value_or(QString()));
}
