#pragma once

#include "api/client/ZazorClient.h"

#include <functional>

class AppData;

// What the chat AI views reach of the application: the session's client
// (read afresh at the start of every load and save), the signed-in user
// and the chats revision, raised by one after a change the service
// accepted so that the chat screens reload.
struct TalkAiSession {
    std::function<ZazorClient()> client;
    std::function<QString()> userId;
    std::function<void()> chatsChanged;

    static TalkAiSession of(AppData& data);
};
