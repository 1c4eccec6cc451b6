#pragma once

#include "l10n/engine/Formatter.h"
#include "api/schema/Schemas/ExternalEvent.h"

#include <QtCore/QUrl>
#include <QtWidgets/QWidget>

#include <optional>

// The detail of an outside or device calendar event: when and where, which
// calendar it comes from, that it is read-only here and, for a device event,
// a way to open it in the desktop's calendar.
class ExternalEventSheet : public QWidget {
    Q_OBJECT
public:
    ExternalEventSheet(Components::Schemas::ExternalEvent event, std::optional<QString> calendarName,
                       std::optional<QUrl> deviceURL, QWidget* parent = nullptr);

    // The time line, empty when there is nothing to say.
    static QString timeLine(const Components::Schemas::ExternalEvent& event, const L10n::Formatter& formatter);
};
