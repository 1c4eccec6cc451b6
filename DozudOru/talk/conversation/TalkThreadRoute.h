#pragma once

// How the chat routes are shown: the chat list for the chats' route, a
// thread's conversation for a thread's, over the window's application state.
namespace TalkThreadRoute {

// Makes the chats' route show the chat list and the thread route the conversation.
void install();

}  // namespace TalkThreadRoute
