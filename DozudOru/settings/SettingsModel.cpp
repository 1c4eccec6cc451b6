/*
 * Keeps the state that the settings screen shows and runs the requests behind it as coroutines. A
 * method changes members, waits for the server, stores the answer or an error text and emits
 * changed(), the one signal through which a view learns of any of it. A wait can outlast the
 * window, so a coroutine holds a QPointer to whatever it still needs afterwards and stops when
 * that is gone. Two flags keep requests apart: telegramBusy_ for changes to the messenger link,
 * isBusy_ for deletion, keeping the account and export; a call made while its flag is set is
 * dropped.
 */
#include "DozudOru/settings/SettingsModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/mainwindow/ServiceAddress.h"
#include "DozudOru/root/share/ShareFiles.h"
#include "DozudOru/settings/SettingsRules.h"
#include "ZazorKit/session/Session.h"
#include "api/account/MySettings.h"
#include "api/account/SurfaceSettingsUpdate.h"
#include "api/records/AccountDeletion.h"
#include "api/records/TelegramLinkStart.h"
#include "l10n/generated/Settings.h"
#include "l10n/generated/Storage.h"
#include "platform/clock/Clock.h"

#include <QtCore/QPointer>
#include <QtCore/QTimeZone>

SettingsModel::SettingsModel(AuthUser user, AppData& data, Session& session, AppPreferences& preferences,
                             NotificationCenter& notifications, OpenUrl openUrl, QObject* parent)
    : QObject(parent),
      user_(std::move(user)),
      data_(data),
      session_(session),
      preferences_(preferences),
      notifications_(notifications),
      openUrl_(std::move(openUrl))
{
    // A choice the disk did not take is told in the screen's error alert,
    // until a write puts it on the disk: then the alert would no longer be
    // true.
    connect(&preferences, &AppPreferences::notKept, this, [this] {
        accountError_ = preferences_.notKeptText();
        // A copy of the text, by which the handler below can tell whether the alert still shows
        // this error or a later one.
        notKeptError_ = accountError_;
        Q_EMIT changed();
    });
    connect(&preferences, &AppPreferences::kept, this, [this] {
        // Compared before the copy is reset. When, say, a failed export has replaced the text
        // since, the two differ and the export's error stays on screen.
        const bool shown = accountError_ && accountError_ == notKeptError_;
        notKeptError_.reset();
        if (shown)
            clearAccountError();
    });
}

bool SettingsModel::notificationsAvailable() const
{
    using A = NotificationCenter::Authorization;
    // The status starts as notDetermined, so this is false until the first refreshSystemStatus()
    // has its answer.
    return systemStatus_ == A::authorized || systemStatus_ == A::provisional || systemStatus_ == A::ephemeral;
}

QString SettingsModel::platform() const
{
    // Picks this device's entry in load() and addresses the update in saveNotification(), so both
    // work on the same surface.
    return session_.client().config().platform;
}

void SettingsModel::setBusy(bool& flag, bool on)
{
    // Takes one of the two busy members by reference. The callers set accountError_ or the new
    // state first and rely on the signal sent here to announce it together with the flag.
    flag = on;
    Q_EMIT changed();
}

QCoro::Task<> SettingsModel::load()
{
    const QPointer<SettingsModel> self(this);
    co_await refreshSystemStatus();
    if (!self)
        co_return;
    if (!data_.isLocal()) {
        // Stays empty when the request fails: an empty deletion_ means that the state is unknown,
        // while a filled one can say that no deletion is planned.
        std::optional<AccountDeletionState> deletion;
        try {
            deletion = co_await session_.client().accountDeletionState();
        } catch (const std::exception&) {
        }
        if (!self)
            co_return;
        deletion_ = deletion;
        Q_EMIT changed();
        co_await loadTelegram();
        if (!self)
            co_return;
    }
    // Lives in the coroutine's frame, so the answer can be stored before the check that the model
    // still exists.
    std::optional<MySettings> settings;
    try {
        settings = co_await session_.client().mySettings();
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (settings) {
        ios_.reset();
        for (const SurfaceSettings& surface : settings->surfaces) {
            if (surface.surface == platform()) {
                ios_ = surface;
                break;
            }
        }
        // An answer without an entry for this platform counts as a failed load too, since there
        // are then no switches to show.
        loadFailed_ = !ios_;
    } else {
        // A failed request leaves an earlier ios_ in place and only raises the flag.
        loadFailed_ = true;
    }
    Q_EMIT changed();
}

QCoro::Task<> SettingsModel::refreshSystemStatus()
{
    const QPointer<SettingsModel> self(this);
    const NotificationCenter::Authorization status = co_await notifications_.authorization();
    if (!self)
        co_return;
    systemStatus_ = status;
    Q_EMIT changed();
}

QCoro::Task<> SettingsModel::loadTelegram()
{
    const QPointer<SettingsModel> self(this);
    try {
        TelegramLinkState state = co_await session_.client().telegram();
        if (!self)
            co_return;
        // Reached only with an answer; a failure is swallowed and the last known state stays.
        telegram_ = std::move(state);
        // The link has arrived, so activated() need not ask for it any more. Until then each
        // return to the window asks again.
        if (telegram_->link)
            telegramLinkOpened_ = false;
        Q_EMIT changed();
    } catch (const std::exception&) {
    }
}

void SettingsModel::activated()
{
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    refreshSystemStatus();
    if (telegramLinkOpened_)
        loadTelegram();
}

void SettingsModel::setNotification(NotificationCategory category, bool enabled)
{
    if (!ios_)
        return;
    // Copied before the insert below, so that it still holds the value to go back to.
    const SurfaceSettings previous = *ios_;
    ios_->notifications.insert(NotificationCategories::rawValue(category), enabled);
    Q_EMIT changed();
    saveNotification(category, enabled, previous);
}

QCoro::Task<> SettingsModel::saveNotification(NotificationCategory category, bool enabled, SurfaceSettings previous)
{
    const QPointer<SettingsModel> self(this);
    SurfaceSettingsUpdate update;
    update.notifications = QMap<QString, bool>{{NotificationCategories::rawValue(category), enabled}};
    try {
        SurfaceSettings saved = co_await session_.client().updateSettings(platform(), update);
        if (!self)
            co_return;
        ios_ = std::move(saved);
    } catch (const std::exception&) {
        // A load() that ended during the wait can have emptied ios_, and then there is nothing to
        // put back.
        if (!self || !ios_)
            co_return;
        // Puts back this category alone. Restoring the whole copy would also undo another switch
        // flipped while the request was under way.
        ios_->notifications.insert(NotificationCategories::rawValue(category),
                                   NotificationCategories::isEnabled(previous, category));
    }
    Q_EMIT changed();
}

void SettingsModel::setBehavior(const QString& key, bool on)
{
    // Stored for each key; only the two keys below have a further effect.
    preferences_.setBehavior(key, on, session_.client());
    if (key == QLatin1String("badge"))
        data_.updateBadge(on);
    else if (key == QLatin1String("morningSummary"))
        summaryFollowUp(on);
    Q_EMIT changed();
}

QCoro::Task<> SettingsModel::summaryFollowUp(bool on)
{
    // Guards the data and not the model: the window may close while the permission is being asked,
    // and the reminders must be planned even so. No member is read after the wait.
    const QPointer<AppData> data(&data_);
    NotificationCenter& notifications = notifications_;
    if (on) {
        try {
            // Asked only on switching on. A refusal or an error does not stop the new plan below.
            co_await notifications.requestAuthorization();
        } catch (const std::exception&) {
        }
    }
    if (data)
        data->rescheduleReminders();
}

void SettingsModel::setSummaryAt(qint64 minutes)
{
    // Stored first, so that planning again can already find the new time.
    preferences_.setSummaryAt(minutes, session_.client());
    data_.rescheduleReminders();
    Q_EMIT changed();
}

QCoro::Task<> SettingsModel::connectTelegram()
{
    if (telegramBusy_)
        co_return;
    const QPointer<SettingsModel> self(this);
    setBusy(telegramBusy_, true);
    try {
        // Sends the system's IANA zone name, such as Europe/Berlin.
        const TelegramLinkStart start =
            co_await session_.client().startTelegramLink(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
        if (!self)
            co_return;
        // Only the bot's own address is opened, never one that merely says so.
        if (!ServiceAddress::isMessengerLink(start.url, SettingsRules::telegramHost))
            throw std::runtime_error("not the messenger's link");
        // Set only once the address has passed the check; a refused one throws into the catch
        // below and shows the same error as a failed request. From here activated() reloads the
        // link state.
        telegramLinkOpened_ = true;
        if (openUrl_)
            openUrl_(start.url);
    } catch (const std::exception&) {
        if (!self)
            co_return;
        accountError_ = L10n::Settings::Telegram::failed();
    }
    setBusy(telegramBusy_, false);
}

QCoro::Task<> SettingsModel::updateNotifyVia(QString value)
{
    if (telegramBusy_)
        co_return;
    const QPointer<SettingsModel> self(this);
    setBusy(telegramBusy_, true);
    try {
        TelegramLinkState state = co_await session_.client().setTelegramNotifyVia(value);
        if (!self)
            co_return;
        // The answer is the whole new state, so no further load is needed.
        telegram_ = std::move(state);
    } catch (const std::exception&) {
        if (!self)
            co_return;
        accountError_ = L10n::Settings::Telegram::failed();
    }
    setBusy(telegramBusy_, false);
}

QCoro::Task<> SettingsModel::disconnectTelegram()
{
    if (telegramBusy_)
        co_return;
    const QPointer<SettingsModel> self(this);
    setBusy(telegramBusy_, true);
    try {
        TelegramLinkState state = co_await session_.client().unlinkTelegram();
        if (!self)
            co_return;
        telegram_ = std::move(state);
    } catch (const std::exception&) {
        if (!self)
            co_return;
        accountError_ = L10n::Settings::Telegram::failed();
    }
    setBusy(telegramBusy_, false);
}

QCoro::Task<> SettingsModel::requestDeletion()
{
    if (isBusy_)
        co_return;
    const QPointer<SettingsModel> self(this);
    setBusy(isBusy_, true);
    try {
        const AccountDeletion answer = co_await session_.client().requestAccountDeletion();
        if (!self)
            co_return;
        // Put together from the answer, which brings the purge time, instead of asking for the
        // state again.
        deletion_ = AccountDeletionState{true, answer.purgeAt};
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        accountError_ = SettingsRules::errorText(error, L10n::Settings::AccountActions::deleteFailed());
    }
    setBusy(isBusy_, false);
}

QCoro::Task<> SettingsModel::keepAccount()
{
    if (isBusy_)
        co_return;
    const QPointer<SettingsModel> self(this);
    setBusy(isBusy_, true);
    try {
        co_await session_.client().cancelAccountDeletion();
        if (!self)
            co_return;
        // A known state without a deletion, unlike an empty deletion_.
        deletion_ = AccountDeletionState{false, std::nullopt};
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        accountError_ = SettingsRules::errorText(error, L10n::Settings::AccountActions::keepFailed());
    }
    setBusy(isBusy_, false);
}

QCoro::Task<> SettingsModel::exportData()
{
    if (isBusy_)
        co_return;
    const QPointer<SettingsModel> self(this);
    setBusy(isBusy_, true);
    try {
        const QByteArray bytes = co_await session_.client().exportMyData();
        if (!self)
            co_return;
        // Inside the try, so an exception from writing the file is told as a failed export as
        // well.
        exportFile_ = ShareFiles::temporaryFile(bytes, SettingsRules::exportFileName(data_.clock().now()));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        accountError_ = SettingsRules::errorText(error, L10n::Settings::AccountActions::exportFailed());
    }
    setBusy(isBusy_, false);
}

QCoro::Task<> SettingsModel::signOut()
{
    // Holds the session and not the model, so signing out goes on when the window closes during
    // the first wait. The device is unregistered first, while the session is still signed in.
    const QPointer<Session> session(&session_);
    co_await data_.unregisterDevice();
    if (session)
        co_await session->signOut();
}

void SettingsModel::clearAccountError()
{
    if (!accountError_)
        return;
    accountError_.reset();
    Q_EMIT changed();
}

void SettingsModel::closeExport()
{
    if (!exportFile_)
        return;
    // Forgotten before the folder is cleared: the sheet counts as closed even when clearing fails,
    // and a second call does nothing.
    exportFile_.reset();
    try {
        ShareFiles::clearShareFolder();
    } catch (const ShareFiles::Error&) {
    }
    Q_EMIT changed();
}
