#pragma once

// How a chat thread's route is shown: its conversation screen over the
// window's application state.
namespace TalkThreadRoute {

// Makes the thread route show the conversation.
void install();

}  // namespace TalkThreadRoute
