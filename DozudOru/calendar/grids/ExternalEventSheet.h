#pragma once

#include "l10n/engine/Formatter.h"
#include "api/schema/Schemas/ExternalEvent.h"
#include "platform/calendars/DesktopCalendarApp.h"

#include <QtWidgets/QWidget>

#include <optional>

// The detail of an outside or device calendar event: when and where, which
// calendar it comes from, that it is read-only here and, for a device event,
// a way to open it in the desktop's calendar program where one is
// installed (`openWith`).
class ExternalEventSheet : public QWidget {
    Q_OBJECT
public:
    ExternalEventSheet(Components::Schemas::ExternalEvent event, std::optional<QString> calendarName,
                       std::optional<DesktopCalendarApp::Launch> openWith, QWidget* parent = nullptr);

    // The time line, empty when there is nothing to say.
    static QString timeLine(const Components::Schemas::ExternalEvent& event, const L10n::Formatter& formatter);
};
