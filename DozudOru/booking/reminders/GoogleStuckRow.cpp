/*
 * Tells the user how many cancelled meetings are stuck in Google Calendar and offers either a
 * retry or a hint to reconnect. The count and the connection come from the caller, at construction
 * and through setStatus(), and update() redraws the row from them and busy_. A retry sends the
 * request, then awaits the caller's reload, during which a new status can arrive.
 */
#include "DozudOru/booking/reminders/GoogleStuckRow.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/GoogleCalendarStatus.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Booking.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

GoogleStuckRow::GoogleStuckRow(BookingClient client, qint64 stuck, bool connected, Done onDone, QWidget* parent)
    : QWidget(parent), client_(std::move(client)), stuck_(stuck), connected_(connected), onDone_(std::move(onDone))
{
    setObjectName(QStringLiteral("google-stuck"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs));
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("google-stuck.text"));
    text_->setWordWrap(true);
    ThemedText::apply(text_, TypeScale::Style::footnote, Theme::danger());
    layout->addWidget(text_);
    retry_ = new QPushButton(L10n::Booking::Sheet::googleRetry(), this);
    retry_->setObjectName(QStringLiteral("google-stuck.retry"));
    retry_->setFlat(true);
    ZazorButtonRoles::set(retry_, ZazorButtonRole::link);
    connect(retry_, &QPushButton::clicked, this, [this] { retry(); });
    layout->addWidget(retry_, 0, Qt::AlignLeft);
    reconnect_ = new QLabel(L10n::Booking::Sheet::googleStuckReconnect(), this);
    reconnect_->setObjectName(QStringLiteral("google-stuck.reconnect"));
    reconnect_->setWordWrap(true);
    ThemedText::apply(reconnect_, TypeScale::Style::caption, Theme::textMuted());
    layout->addWidget(reconnect_);
    update();
}

void GoogleStuckRow::setStatus(qint64 stuck, bool connected)
{
    stuck_ = stuck;
    connected_ = connected;
    update();
}

void GoogleStuckRow::update()
{
    // A count of 0 hides the whole row, so a reload that finds nothing left makes it disappear.
    setVisible(stuck_ >= 1);
    setAccessibleName(L10n::Booking::Sheet::googleStuck(stuck_));
    text_->setText(L10n::Booking::Sheet::googleStuck(stuck_));
    // The retry button and the reconnect hint exclude each other: connected_ decides which one
    // shows.
    retry_->setVisible(connected_);
    retry_->setEnabled(!busy_);
    reconnect_->setVisible(!connected_);
}

QCoro::Task<> GoogleStuckRow::retry()
{
    QPointer<GoogleStuckRow> self(this);
    // The disabled button stops a second click, but retry() is public, so a direct call during a
    // running one ends here.
    if (busy_)
        co_return;
    busy_ = true;
    update();
    try {
        co_await client_().retryGoogleCalendarRemovals();
    } catch (...) {
        // The caller's reload shows what is left either way.
    }
    // The row can be destroyed during either await, so it is checked after both before a member is
    // used.
    if (!self)
        co_return;
    co_await onDone_();
    if (!self)
        co_return;
    // Cleared only after the reload, so the button stays disabled while the old count may still be
    // showing.
    busy_ = false;
    update();
}
