#pragma once

#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/Booking.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtWidgets/QToolButton>

#include <functional>
#include <optional>

class AppRouter;

// The chats of an item in one menu: the item's chat, the chat of one date
// of it (when `at` is given) and the one-to-one chat with a guest (when
// `guestId` is given). The service finds or makes the thread; the menu
// then opens it in the chats. Used while a request runs, it is disabled; a
// failure says "Could not open the chat".
class ItemParticipationChatMenu : public QToolButton {
    Q_OBJECT
public:
    ItemParticipationChatMenu(ZazorClient client, AppRouter& router, QString itemId, std::optional<QDateTime> at,
                              std::optional<QString> guestId, bool guestIsViewer, std::function<void()> beforeOpen,
                              QWidget* parent = nullptr);

    // The menu of one booking: the booked item's chat, the chat of the
    // booked date and the one-to-one chat between the host and the guest.
    // Named "guests.chats." and the booking's id.
    static ItemParticipationChatMenu* forBooking(ZazorClient client, AppRouter& router,
                                                 const Components::Schemas::Booking& booking, bool guestIsViewer,
                                                 std::function<void()> beforeOpen, QWidget* parent = nullptr);

    bool isBusy() const { return busy_; }
    QCoro::Task<> open(std::optional<QDateTime> at, std::optional<QString> guestId);

private:
    ZazorClient client_;
    QPointer<AppRouter> router_;
    QString itemId_;
    std::function<void()> beforeOpen_;
    bool busy_ = false;
};
