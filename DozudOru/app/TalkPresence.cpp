/*
 * Keeps one optional thread id for the whole process, in a function-local static that the public
 * functions read and change through the same reference.
 */
#include "DozudOru/app/TalkPresence.h"

namespace talk_presence {

std::optional<QString>& openThread()
{
    static std::optional<QString> threadId;
    return threadId;
}

}  // namespace talk_presence

namespace TalkPresence {

std::optional<QString> openThreadId()
{
    return talk_presence::openThread();
}

void setOpenThreadId(const std::optional<QString>& threadId)
{
    talk_presence::openThread() = threadId;
}

void leave(const QString& threadId)
{
    // A late leave must not clear a newer thread: with B open, leaving A changes nothing.
    if (talk_presence::openThread() == threadId)
        talk_presence::openThread().reset();
}

}  // namespace TalkPresence
