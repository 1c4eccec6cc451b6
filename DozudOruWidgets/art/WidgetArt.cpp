#include "DozudOruWidgets/art/WidgetArt.h"

#include "l10n/engine/L10n.h"

#include <QtCore/QLocale>

namespace WidgetArt {

std::optional<QString> dueText(const WidgetSnapshot::Entry& entry)
{
    if (entry.overdue)
        return L10n::string(QStringLiteral("widgets.today.overdue"));
    if (entry.hasClock && entry.dueAt)
    {
        // Some locales' short style carries seconds; a due time never does.
        QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
        format.remove(QStringLiteral(":ss")).remove(QStringLiteral(".ss"));
        return QLocale::system().toString(entry.dueAt->toLocalTime().time(), format);
    }
    return std::nullopt;
}

}  // namespace WidgetArt
