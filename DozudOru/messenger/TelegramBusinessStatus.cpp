#include "DozudOru/messenger/TelegramBusinessStatus.h"

#include "l10n/engine/L10n.h"

#include <QtCore/QSet>

namespace TelegramBusinessStatus {

QString text(const QString& status)
{
    // Other texts share the prefix ("privacy", "consent"): a word from the
    // service must not reach them.
    static const QSet<QString> known{QStringLiteral("new"),       QStringLiteral("parsing"),
                                     QStringLiteral("proposed"),  QStringLiteral("accepting"),
                                     QStringLiteral("accepted"),  QStringLiteral("ignored"),
                                     QStringLiteral("deleted")};
    return L10n::string(known.contains(status) ? QStringLiteral("telegramBusiness.") + status
                                               : QStringLiteral("telegramBusiness.statusOther"));
}

}  // namespace TelegramBusinessStatus
