#pragma once

#include "api/client/ZazorClient.h"

#include <QtCore/QPointer>
#include <QtWidgets/QPushButton>

class AppRouter;

// Opens the one-to-one chat between the viewer and one other person of an
// event, once the service named its thread. Disabled while it asks; a
// failure says "Could not open the chat".
class EventGuestChatButton : public QPushButton {
    Q_OBJECT
public:
    EventGuestChatButton(ZazorClient client, AppRouter& router, QString itemId, QString userId, const QString& title,
                         QWidget* parent = nullptr);

    bool isBusy() const { return busy_; }
    QCoro::Task<> open();

private:
    ZazorClient client_;
    QPointer<AppRouter> router_;
    QString itemId_;
    QString userId_;
    bool busy_ = false;
};
