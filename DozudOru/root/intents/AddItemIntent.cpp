#include "DozudOru/root/intents/AddItemIntent.h"

#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/app/shims/WatchPhoneBridge.h"
#include "DozudOru/root/widgets/WidgetCenter.h"
#include "ZazorKit/exchange/WidgetCaptures.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "ZazorKit/exchange/WidgetSnapshot.h"
#include "ZazorKit/session/Session.h"
#include "ZazorKit/tasks/Calendar.h"
#include "l10n/engine/L10n.h"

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

}  // namespace add_item_intent

AddItemIntent::Result AddItemIntent::perform(const QDateTime& now) const
{
    using add_item_intent::text;
    const std::optional<QString> folder = WidgetShared::folder();
    const std::optional<WidgetSnapshot> snapshot = WidgetSnapshot::read(folder);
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
