#include "DozudOru/messenger/TelegramBusinessStatus.h"

#include "l10n/engine/L10n.h"

#include <QtCore/QSet>

namespace TelegramBusinessStatus {

QString text(const QString& status)
{
    // Other texts share the prefix ("privacy", "consent"): a word from the
    // service must not reach them, so only the statuses are looked up.
    static const QSet<QString> known{QStringLiteral("new"),       QStringLiteral("parsing"),
                                     QStringLiteral("proposed"),  QStringLiteral("accepting"),
                                     QStringLiteral("accepted"),  QStringLiteral("ignored"),
                                     QStringLiteral("deleted")};
    const QString key = QStringLiteral("telegramBusiness.") + status;
    return known.contains(status) ? L10n::string(key) : key;
}

}  // namespace TelegramBusinessStatus
