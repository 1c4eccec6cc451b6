#include "DozudOru/root/intents/AddItemIntent.h"

#include "DozudOru/app/StoreFailureText.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/app/shims/WatchPhoneBridge.h"
#include "DozudOru/root/widgets/WidgetCenter.h"
#include "ZazorKit/exchange/WidgetCaptures.h"
#include "ZazorKit/exchange/WidgetFiles.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/exchange/WidgetSnapshot.h"
#include "ZazorKit/session/Session.h"
#include "ZazorKit/tasks/Calendar.h"
#include "l10n/engine/L10n.h"
#include "platform/files/FileFailure.h"

#include <QtCore/QLoggingCategory>

namespace add_item_intent {

Q_LOGGING_CATEGORY(log, "app.zazor.client.intents")

// A catalogue text in the given language, without changing the language
// the application runs in.
QString text(const char* key, const QString& locale, const L10n::Arguments& arguments = {})
{
    return L10n::string(QString::fromLatin1(key), arguments, locale, {});
}

// The snapshot is the guest workspace's: its account is the local user
// saved on this computer.
bool isGuest(const WidgetSnapshot& snapshot)
{
    const std::optional<QString> account = snapshot.accountId ? snapshot.accountId : snapshot.ownerId;
    const std::optional<AuthUser> local = Session::savedLocalUser(UserDefaults::standard());
    return account && local && local->id == *account;
}

// The snapshot as the application left it, none when there is none. A file
// that is there but cannot be read (a disk that went bad, a file cut short)
// is the device's trouble, not a sign that the application was never
// opened, and is told as such.
std::optional<WidgetSnapshot> readSnapshot(const std::optional<QString>& folder)
{
    try {
        return WidgetFiles::coordinate<std::optional<WidgetSnapshot>>(
            folder, [](const QString& granted) { return WidgetFiles::load(granted); });
    } catch (const WidgetFiles::Failure&) {
        // No folder at all: nothing was ever written. A folder whose lock is
        // held too long: what the other holder writes is not known yet.
        if (folder)
            throw;
        return std::nullopt;
    }
}

}  // namespace add_item_intent

AddItemIntent::Result AddItemIntent::perform(const QDateTime& now) const
{
    using add_item_intent::text;
    const std::optional<QString> folder = WidgetShared::folder();
    std::optional<WidgetSnapshot> snapshot;
    try {
        snapshot = add_item_intent::readSnapshot(folder);
    } catch (const FileFailure& failure) {
        qCInfo(add_item_intent::log) << "the snapshot does not read:" << failure.what();
        const QString locale = L10n::locale();
        return {text("storage.openFailed", locale,
                     {{QStringLiteral("reason"), L10n::Argument::text(StoreFailureText::fileReason(failure, locale))}}),
                std::nullopt, Result::Outcome::failed};
    } catch (const std::exception& error) {
        qCInfo(add_item_intent::log) << "the snapshot is not to be had:" << error.what();
        return {text("companion.failed", L10n::locale()), std::nullopt, Result::Outcome::failed};
    }
    if (!snapshot || !snapshot->ownerId || !snapshot->captureSpaceId)
        return {text("companion.openFirst", snapshot ? snapshot->locale : L10n::locale()), std::nullopt,
                Result::Outcome::openFirst};
    const QString locale = snapshot->locale;
    const bool guest = add_item_intent::isGuest(*snapshot);
    const int limit = WidgetCapture::titleLimit(guest);
    std::optional<WidgetCapture> capture;
    try {
        capture = WidgetCapture::fromText(this->text, *snapshot->ownerId, *snapshot->captureSpaceId, now,
                                          Calendar::current(), limit);
    } catch (const std::exception&) {
        throw NeedsValue(text("companion.invalidText", locale, {{QStringLiteral("limit"), L10n::Argument::number(limit)}}));
    }
    try {
        WidgetCaptures::append(*capture, folder, limit);
    } catch (const std::exception& error) {
        qCInfo(add_item_intent::log) << "capture not saved:" << error.what();
        return {text("companion.failed", locale), std::nullopt, Result::Outcome::failed};
    }
    WidgetCenter::shared().reloadAllTimelines();
    // A guest's tasks stay on this computer: the account's words, which
    // promise a send to the server, would be untrue for this one.
    const char* saved = guest ? "companion.savedOnDevice" : "companion.saved";
    return {text(saved, locale, {{QStringLiteral("title"), L10n::Argument::text(capture->title)}}), capture,
            Result::Outcome::saved};
}

void AddItemIntent::handOver()
{
    // A copy: the handler may be replaced while it runs. Its task goes on
    // by itself; nothing waits for the sync.
    const WatchPhoneBridge::Handler handler = WatchPhoneBridge::shared().onPending;
    if (handler)
        handler();
}
