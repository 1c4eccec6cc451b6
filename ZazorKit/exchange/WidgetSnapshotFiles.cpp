// The snapshot file as a whole: read, write, activate and erase. Each runs
// inside one coordinated access to the exchange folder.
#include "ZazorKit/exchange/WidgetSnapshot.h"

#include "ZazorKit/exchange/WidgetFiles.h"
#include "ZazorKit/tasks/Calendar.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QUuid>

Q_LOGGING_CATEGORY(lcWidgetExchange, "app.zazor.client.widgets")

namespace widget_snapshot_files {

// The stored snapshot for the application's own writes. A damaged file would
// otherwise refuse every later write until erased: it is set aside under a
// dated name and the write goes on as if there were no file.
std::optional<WidgetSnapshot> loadSettingAsideDamaged(const QString& folder)
{
    try {
        return WidgetFiles::load(folder);
    } catch (const WidgetFiles::Failure&) {
        throw;
    } catch (const std::exception& error) {
        const QDir dir(folder);
        const QString aside = QStringLiteral("widget-snapshot.damaged-%1.json")
                                  .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")));
        if (!QFile::rename(dir.filePath(WidgetFiles::snapshotFileName), dir.filePath(aside)))
            throw;
        qCWarning(lcWidgetExchange) << "A damaged widget snapshot was set aside as" << aside << ":" << error.what();
        return std::nullopt;
    }
}

QString newOwnerToken()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

}  // namespace widget_snapshot_files

using namespace widget_snapshot_files;

std::optional<WidgetSnapshot> WidgetSnapshot::read(const std::optional<QString>& folder)
{
    try {
        return WidgetFiles::coordinate<std::optional<WidgetSnapshot>>(folder, [](const QString& granted) {
            return WidgetFiles::load(granted);
        });
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void WidgetSnapshot::write(const std::optional<QString>& folder) const
{
    WidgetFiles::coordinate<void>(folder, [this](const QString& granted) {
        const std::optional<WidgetSnapshot> existing = loadSettingAsideDamaged(granted);
        if (ownerId && (!existing || !existing->ownerId || *existing->ownerId != *ownerId))
            throw WidgetFiles::Failure(WidgetFiles::Failure::Kind::staleOwner);
        WidgetSnapshot merged = *this;
        merged.actions = existing ? existing->actions : std::nullopt;
        merged.captures = existing ? existing->captures : std::nullopt;
        const Calendar calendar = Calendar::current();
        for (const WidgetAction& action : merged.actions.value_or(QList<WidgetAction>()))
            merged = merged.applying(action, calendar);
        WidgetFiles::save(merged, granted);
    });
}

QString WidgetSnapshot::activate(const QString& accountId, const std::optional<QString>& folder)
{
    return WidgetFiles::coordinate<QString>(folder, [&accountId](const QString& granted) {
        const std::optional<WidgetSnapshot> existing = loadSettingAsideDamaged(granted);
        if (existing && existing->accountId == accountId && existing->ownerId)
            return *existing->ownerId;
        WidgetSnapshot fresh = empty();
        fresh.accountId = accountId;
        fresh.ownerId = newOwnerToken();
        WidgetFiles::save(fresh, granted);
        return *fresh.ownerId;
    });
}

void WidgetSnapshot::erase(const std::optional<QString>& folder)
{
    try {
        WidgetFiles::coordinate<void>(folder, [](const QString& granted) {
            const QDir dir(granted);
            const QString snapshot = dir.filePath(WidgetFiles::snapshotFileName);
            if (QFile::exists(snapshot) && !QFile::remove(snapshot))
                return;
            QFile::remove(dir.filePath(WidgetFiles::legacyActionsFileName));
        });
    } catch (const std::exception&) {
        // Erasing is best effort: nothing reaches the caller.
    }
}
