#pragma once

#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/AiChat.h"
#include "design-system/ui/Screen.h"

class AppRouter;
class HorizontalStrip;

// The strip over the user's saved chat that links it with the assistant:
// a "Saved" label, up to 30 assistant chats as chips, and a button for a new
// assistant chat. Loaded each time it comes on screen; a failed load shows
// no chips.
class TalkSavedChips : public Screen {
    Q_OBJECT
public:
    static constexpr qint64 limit = 30;

    TalkSavedChips(ZazorClient client, AppRouter& router, QWidget* parent = nullptr);

    const QList<Components::Schemas::AiChat>& chats() const { return chats_; }
    void openChat(const QString& id);
    void newChat();

private:
    void showChats();

    ZazorClient client_;
    AppRouter& router_;
    QList<Components::Schemas::AiChat> chats_;
    HorizontalStrip* strip_ = nullptr;
};
