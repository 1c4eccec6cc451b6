/*
 * Offers meeting reminders through Telegram: a prompt to link the bot, or a switch once a working
 * link exists. refresh() reads the link state from the service, face() turns it into what to show,
 * and update() applies that to the widgets. startLink() opens the bot's address and sets waiting_,
 * after which a return to the application reads the state again. The switch's value belongs to the
 * caller and changes only through setEnabledValue().
 */
#include "DozudOru/booking/reminders/TelegramRemindRow.h"

#include "DozudOru/booking/pages/BookingLinks.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "api/client/ZazorClient.h"
#include "api/records/TelegramLinkStart.h"
#include "design-system/ZazorStyle.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/generated/MeetingRemind.h"

#include <QtCore/QTimeZone>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace telegram_remind_row {

// Shared look of both small texts; wrapping lets long translations grow in height.
QLabel* caption(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    ThemedText::apply(label, TypeScale::Style::caption, Theme::textMuted());
    return label;
}

}  // namespace telegram_remind_row

using namespace telegram_remind_row;

TelegramRemindRow::TelegramRemindRow(BookingClient client, bool enabled, bool booking, Change onChange, QWidget* parent)
    : QWidget(parent), client_(std::move(client)), enabled_(enabled), booking_(booking), onChange_(std::move(onChange))
{
    setObjectName(QStringLiteral("meetingRemind.telegramRow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs));

    prompt_ = new QWidget(this);
    auto* promptLayout = new QVBoxLayout(prompt_);
    promptLayout->setContentsMargins(0, 0, 0, 0);
    promptLayout->setSpacing(int(Theme::Space::xs));
    link_ = new QPushButton(SymbolTable::icon(u"paperplane", Theme::primary()), L10n::MeetingRemind::telegram(), prompt_);
    link_->setObjectName(QStringLiteral("meetingRemind.link"));
    link_->setFlat(true);
    connect(link_, &QPushButton::clicked, this, [this] { startLink(); });
    promptLayout->addWidget(link_, 0, Qt::AlignLeft);
    promptCaption_ = caption(prompt_, QStringLiteral("meetingRemind.promptCaption"));
    promptLayout->addWidget(promptCaption_);
    layout->addWidget(prompt_);

    toggleRow_ = new QWidget(this);
    auto* toggleLayout = new QHBoxLayout(toggleRow_);
    toggleLayout->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    toggleTitle_ = new QLabel(toggleRow_);
    toggleTitle_->setWordWrap(true);
    texts->addWidget(toggleTitle_);
    toggleCaption_ = caption(toggleRow_, QStringLiteral("meetingRemind.toggleCaption"));
    texts->addWidget(toggleCaption_);
    toggleLayout->addLayout(texts, 1);
    toggle_ = new QCheckBox(toggleRow_);
    toggle_->setObjectName(QStringLiteral("meetingRemind.toggle"));
    ZazorStyle::setSwitch(toggle_);
    // Uses clicked, which only a user's action emits, so the setChecked() calls in update() and
    // toggled() do not report a change to the caller.
    connect(toggle_, &QCheckBox::clicked, this, [this](bool on) { toggled(on); });
    toggleLayout->addWidget(toggle_, 0, Qt::AlignTop);
    layout->addWidget(toggleRow_);

    // Back from the messenger: the link may be made now.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && waiting_)
            refresh();
    });
    // No state has been read yet, so this first update() hides the row; it appears only when
    // refresh() brings a state that calls for it.
    update();
    refresh();
}

TelegramRemindRow::Face TelegramRemindRow::face(const std::optional<TelegramLinkState>& state)
{
    // An unread state and a service that does not offer the messenger look the same: nothing is
    // shown.
    if (!state || !state->enabled)
        return Face::nothing;
    // A blocked link counts as no link, since the user has to go through the bot again. For
    // example, an enabled state with a blocked link gives the prompt, and with an unblocked one
    // the switch.
    if (!state->link || state->link->blocked)
        return Face::prompt;
    return Face::toggle;
}

void TelegramRemindRow::setEnabledValue(bool enabled)
{
    // Does not read the link state again; only the switch and its texts can change.
    enabled_ = enabled;
    update();
}

void TelegramRemindRow::update()
{
    const Face shown = face(state_);
    setVisible(shown != Face::nothing);
    prompt_->setVisible(shown == Face::prompt);
    toggleRow_->setVisible(shown == Face::toggle);
    // Once the bot has been opened, the caption gives the linking text in place of the usual one,
    // for bookings and other uses alike.
    if (waiting_)
        promptCaption_->setText(L10n::MeetingRemind::link());
    else
        promptCaption_->setText(booking_ ? L10n::MeetingRemind::fallback() : L10n::MeetingRemind::push());

    toggle_->setChecked(enabled_);
    if (booking_) {
        toggleTitle_->setText(L10n::MeetingRemind::preferTelegram());
        toggleCaption_->setText(L10n::MeetingRemind::fallback());
    } else {
        // Away from a booking, the title and caption follow the switch's value; on a booking they
        // stay the same whether it is on or off.
        toggleTitle_->setText(enabled_ ? L10n::MeetingRemind::on() : L10n::MeetingRemind::telegram());
        toggleCaption_->setText(enabled_ ? L10n::MeetingRemind::hint() : L10n::MeetingRemind::push());
    }
}

void TelegramRemindRow::toggled(bool on)
{
    // The switch shows the caller's value until the caller passes a new one.
    toggle_->setChecked(enabled_);
    // Qt has already flipped the box when clicked arrives, so it is set back before the caller
    // hears of the wanted value. With enabled_ false, a click passes true here while the box shows
    // off until setEnabledValue(true).
    onChange_(on);
}

QCoro::Task<> TelegramRemindRow::refresh()
{
    QPointer<TelegramRemindRow> self(this);
    std::optional<TelegramLinkState> state;
    try {
        state = co_await client_().telegram();
    } catch (...) {
        // An empty state makes face() answer nothing, so a failed read also hides a row that was
        // visible before.
        state.reset();
    }
    // The row may be gone once the answer arrives; the result is then dropped.
    if (!self)
        co_return;
    state_ = state;
    update();
}

QCoro::Task<> TelegramRemindRow::startLink()
{
    QPointer<TelegramRemindRow> self(this);
    // The reminders go to the messenger first, so that they reach it once
    // the link exists; nothing below undoes that, whatever the caller's
    // change came to. The row may go while it is awaited (the person left
    // the screen): the link is still asked for and opened, so copies are
    // kept of what the row holds.
    const Change change = onChange_;
    const BookingClient clientOf = client_;
    try {
        // A failure to store the change is swallowed, and the link is requested all the same.
        co_await change(true);
    } catch (...) {
    }
    std::optional<QUrl> url;
    QUrl base;
    try {
        const ZazorClient client = clientOf();
        // The base address is taken from the same client that makes the request, and is used both
        // to check the received link and to open it.
        base = client.baseURL();
        // Sends the system's time zone as its IANA id, for example Europe/Paris.
        const TelegramLinkStart start = co_await client.startTelegramLink(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
        url = start.url;
    } catch (...) {
        url.reset();
    }
    // A failed request, or an address the messenger link may not have,
    // changes nothing and says nothing.
    const BookingLinks::Kind kind = BookingLinks::Kind::messenger;
    if (!url || !BookingLinks::mayOpen(*url, base, kind))
        co_return;
    // Only the waiting mark needs the row; the link opens below even if the row is gone. The mark
    // is set before opening, so that it is in place when the application becomes active again and
    // the state is read anew.
    if (self) {
        waiting_ = true;
        update();
    }
    BookingLinks::open(*url, base, kind);
}
