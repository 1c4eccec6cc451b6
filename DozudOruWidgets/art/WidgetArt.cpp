#include "DozudOruWidgets/art/WidgetArt.h"

#include "l10n/engine/L10n.h"

#include <QtCore/QLocale>

namespace WidgetArt {

std::optional<QString> dueText(const WidgetSnapshot::Entry& entry)
{
    if (entry.overdue)
        return L10n::string(QStringLiteral("widgets.today.overdue"));
    if (entry.hasClock && entry.dueAt)
        return QLocale::system().toString(entry.dueAt->toLocalTime().time(), QLocale::ShortFormat);
    return std::nullopt;
}

}  // namespace WidgetArt
