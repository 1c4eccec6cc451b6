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

// The stored snapshot as the application's own write or activation found
// it.
struct Existing {
    std::optional<WidgetSnapshot> snapshot;
    // The damaged file's new name when this access set it aside.
    QString setAsideAs;
};

// A damaged file would otherwise refuse every later write until erased, and
// the widgets would ask to sign in all that time: it is set aside under a
// dated name and the access goes on as if there were no file.
Existing loadSettingAsideDamaged(const QString& folder)
{
    try {
        return {WidgetFiles::load(folder), {}};
    } catch (const WidgetFiles::Failure&) {
        throw;
    } catch (const std::exception& error) {
        const QDir dir(folder);
        const QString aside = WidgetFiles::damagedFilePrefix
            + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")) + QStringLiteral(".json");
        if (!QFile::rename(dir.filePath(WidgetFiles::snapshotFileName), dir.filePath(aside)))
            throw;
        qCWarning(lcWidgetExchange) << "A damaged widget snapshot was set aside as" << aside << ":" << error.what();
        return {std::nullopt, aside};
    }
}

// Saves `snapshot` where `existing` was. When no file can take the place of
// a damaged one this access set aside, the damaged one goes back: the next
// write meets the damage again and mends it, where a missing file would
// refuse every write until the next start.
void saveInPlaceOf(const Existing& existing, const WidgetSnapshot& snapshot, const QString& folder)
{
    try {
        WidgetFiles::save(snapshot, folder);
    } catch (const std::exception&) {
        const QDir dir(folder);
        if (!existing.setAsideAs.isEmpty())
            QFile::rename(dir.filePath(existing.setAsideAs), dir.filePath(WidgetFiles::snapshotFileName));
        throw;
    }
}

// Whether a write of a snapshot under `ownerId` may replace what it found.
// A file that holds the same token may. So may the damaged file this very
// access set aside: only the application writes under a token, the one its
// activation of the account bound now handed out, and damage is no sign
// that the binding ended (a sign-out erases the file, another account's
// activation leaves a file bound to it), so the snapshot is written as a
// fresh file bound to its own account and token. A file that is missing
// (erased, or never activated) is still refused.
bool mayReplace(const Existing& existing, const QString& ownerId)
{
    if (!existing.setAsideAs.isEmpty())
        return true;
    return existing.snapshot && existing.snapshot->ownerId == ownerId;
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
        const Existing existing = loadSettingAsideDamaged(granted);
        if (ownerId && !mayReplace(existing, *ownerId))
            throw WidgetFiles::Failure(WidgetFiles::Failure::Kind::staleOwner);
        const std::optional<WidgetSnapshot>& stored = existing.snapshot;
        WidgetSnapshot merged = *this;
        merged.actions = stored ? stored->actions : std::nullopt;
        merged.captures = stored ? stored->captures : std::nullopt;
        const Calendar calendar = Calendar::current();
        for (const WidgetAction& action : merged.actions.value_or(QList<WidgetAction>()))
            merged = merged.applying(action, calendar);
        saveInPlaceOf(existing, merged, granted);
    });
}

QString WidgetSnapshot::activate(const QString& accountId, const std::optional<QString>& folder)
{
    return WidgetFiles::coordinate<QString>(folder, [&accountId](const QString& granted) {
        const Existing existing = loadSettingAsideDamaged(granted);
        const std::optional<WidgetSnapshot>& stored = existing.snapshot;
        if (stored && stored->accountId == accountId && stored->ownerId)
            return *stored->ownerId;
        WidgetSnapshot fresh = empty();
        fresh.accountId = accountId;
        fresh.ownerId = newOwnerToken();
        saveInPlaceOf(existing, fresh, granted);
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
            // The damaged files set aside held the account's widget data too.
            const QStringList aside = dir.entryList({WidgetFiles::damagedFilePrefix + QLatin1Char('*')}, QDir::Files);
            for (const QString& name : aside)
                QFile::remove(dir.filePath(name));
        });
    } catch (const std::exception&) {
        // Erasing is best effort: nothing reaches the caller.
    }
}
