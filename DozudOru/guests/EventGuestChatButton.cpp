/*
 * The button runs its own request: a click starts open() as a task, which asks the service for a
 * thread id and hands it to the router as a route. busy_ and the enabled state change together
 * around the request, and both are restored whether it succeeds or fails.
 */
#include "DozudOru/guests/EventGuestChatButton.h"

#include "DozudOru/app/AppRouter.h"
#include "DozudOru/guests/GuestsAlert.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/KeyedTasks.h"
#include "l10n/generated/Guests.h"

EventGuestChatButton::EventGuestChatButton(ZazorClient client, AppRouter& router, QString itemId, QString userId,
                                           const QString& title, QWidget* parent)
    : QPushButton(SymbolTable::icon(u"bubble.left", Theme::primary()), title, parent), client_(std::move(client)),
      router_(&router), itemId_(std::move(itemId)), userId_(std::move(userId))
{
    setObjectName(QStringLiteral("guests.write.") + userId_);
    setFlat(true);
    setAutoDefault(false);
    // The task holder is a child of the button, so Qt deletes it along with the button.
    auto* tasks = new KeyedTasks(this);
    connect(this, &QPushButton::clicked, this, [this, tasks] {
        if (!busy_)
            tasks->start(QString(), [this](TaskGuard) { return open(); });
    });
}

QCoro::Task<> EventGuestChatButton::open()
{
    // Checked again here because open() is public and can be called without a click.
    if (busy_)
        co_return;
    // The button may be deleted while the request is out, so self is tested after the await,
    // before any member is touched.
    const QPointer<EventGuestChatButton> self(this);
    busy_ = true;
    setEnabled(false);
    try {
        const ZazorClient api = client_;
        const QString thread = co_await api.openEventGuestChat(itemId_, userId_);
        if (!self)
            co_return;
        if (router_)
            router_->open(Route::talkThread(thread));
    } catch (const std::exception&) {
        if (!self)
            co_return;
        // Titled alone, closed by the platform's own OK.
        GuestsAlert::show(this, QStringLiteral("guests.chatFailed"), L10n::Guests::chatFailed(), QString(), {},
                          GuestsAlert::Button::standardOk);
    }
    busy_ = false;
    setEnabled(true);
}
