#include "platform/diagnostics/FirstFrameReport.h"

#include <QtCore/QtGlobal>

#include <utility>

#include <unistd.h>

void FirstFrameReport::send()
{
    static bool sent = false;
    bool given = false;
    const int descriptor = qEnvironmentVariableIntValue("ZAZOR_FIRST_FRAME_FD", &given);
    if (!given || descriptor < 0 || std::exchange(sent, true))
        return;
    static const char line[] = "first-frame\n";
    // A benchmark that has gone away leaves nothing to tell.
    [[maybe_unused]] const ssize_t written = write(descriptor, line, sizeof line - 1);
    close(descriptor);
}
