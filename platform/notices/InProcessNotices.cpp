/*
 * Hands each posted notice to the listeners through one shared signal.
 */
#include "platform/notices/InProcessNotices.h"

InProcessNotices& InProcessNotices::shared()
{
    static InProcessNotices notices;
    return notices;
}

void InProcessNotices::post(const QString& name, const QVariantMap& details)
{
    Q_EMIT posted(name, details);
}
