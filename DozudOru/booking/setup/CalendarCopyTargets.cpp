/*
 * Hands out pointers to one process-wide store, given the application object that must already
 * exist, and one static file exporter; callers delete neither.
 */
#include "DozudOru/booking/setup/CalendarCopyTargets.h"

#include "platform/calendars/EvolutionCalendarDatabase.h"
#include "platform/calendars/IcsFileExport.h"

#include <QtCore/QCoreApplication>

CalendarCopyTargets CalendarCopyTargets::shared()
{
    static auto* database = new EvolutionCalendarDatabase(QCoreApplication::instance());
    static IcsFileExport files(IcsFileExport::defaultFolder());
    return {database, &files};
}
