/*
 * Holds the user's preferences in memory, keeps them in the local settings and passes most of them
 * on to the service. A typical setter assigns the value, signals the change, writes it to disk
 * through keep and queues an update through sendSettings. Updates wait for one another, so they go
 * out in the order of the choices. apply takes the other direction, from the service into memory
 * and settings, and sends nothing back. Interface texts come from the chosen language plus text
 * overrides, fetched at most once a day unless forced.
 */
#include "DozudOru/app/AppPreferences.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/app/MacAnalyticsIdentity.h"
#include "DozudOru/app/QtStandardTexts.h"
#include "DozudOru/app/StoreFailureText.h"
#include "DozudOru/app/UserDefaults.h"
#include "ZazorKit/analytics/AnalyticsConsent.h"
#include "ZazorKit/analytics/AnalyticsTracker.h"
#include "api/account/TranslationBundle.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Storage.h"
#include "platform/clock/Clock.h"
#include "platform/settings/SettingsWrite.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>
#include <QtCore/QTimeZone>

namespace app_preferences {

Q_LOGGING_CATEGORY(log, "app.zazor.client.preferences")

// Logs outside coroutine frames, which must not hold the category's types.
void note(const char* context, const char* detail)
{
    qCInfo(log) << context << detail;
}

[[maybe_unused]] void warn(const char* context, const char* detail = "")
{
    qCWarning(log) << context << detail;
}

const QString themeKey = QStringLiteral("prefs.theme");
const QString localeKey = QStringLiteral("prefs.locale");
const QString behaviorKey = QStringLiteral("prefs.behavior");
const QString draftsKey = QStringLiteral("prefs.aiRemoteDrafts");
const QString speechKey = QStringLiteral("prefs.aiRemoteSpeech");
const QString navigationKey = QStringLiteral("prefs.navigation");
const QString summaryKey = QStringLiteral("prefs.summaryAt");
const QString migratedKey = QStringLiteral("prefs.cloud.migrated");
// One day, the least time between two unforced checks of the same language.
constexpr qint64 overridesPeriodSeconds = 86400;

// Account "42" with "drafts" gives "prefs.cloud.42.drafts", so each account has its own answers on
// a shared device.
QString cloudKey(const QString& account, const char* which)
{
    return QStringLiteral("prefs.cloud.") + account + QLatin1Char('.') + QLatin1String(which);
}

QString overridesKey(const QString& locale)
{
    return QStringLiteral("prefs.overrides.") + locale;
}

QString overridesVersionKey(const QString& locale)
{
    return QStringLiteral("prefs.overridesVersion.") + locale;
}

QString checkedAtKey(const QString& locale)
{
    return QStringLiteral("prefs.overridesCheckedAt.") + locale;
}

// A stored flag: a boolean, or the text a settings file reads it back as.
bool flag(const QSettings& defaults, const QString& key)
{
    return defaults.value(key).toBool();
}

// Booleans are refused because QVariant would turn true into 1. Text holding a whole number is
// accepted, such as "540" for 540, and other text gives none.
std::optional<qint64> integer(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool || !value.isValid())
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// The stored switches when every value is a boolean; none otherwise.
std::optional<QMap<QString, bool>> storedBehavior(const QSettings& defaults)
{
    const QVariant stored = defaults.value(behaviorKey);
    if (stored.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    QMap<QString, bool> switches;
    const QVariantMap map = stored.toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it->typeId() != QMetaType::Bool)
            return std::nullopt;
        switches.insert(it.key(), it->toBool());
    }
    return switches;
}

QMap<QString, bool> defaultBehavior()
{
    QMap<QString, bool> switches;
    for (const auto& [key, on] : AppPreferences::behaviorDefaults())
        switches.insert(key, on);
    return switches;
}

// The values go in as booleans, the one type that storedBehavior accepts when it reads the map
// back.
QVariantMap variantMap(const QMap<QString, bool>& switches)
{
    QVariantMap map;
    for (auto it = switches.cbegin(); it != switches.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

QStringList tabNames(const QList<AppTab>& tabs)
{
    QStringList names;
    for (const AppTab tab : tabs)
        names.append(tab.rawValue());
    return names;
}

// Text that is not a JSON object gives no overrides. One value that is not a string drops the
// whole set, so a damaged set is never applied in part.
L10n::Overrides storedOverrides(const QSettings& defaults, const QString& locale)
{
    const QJsonDocument document = QJsonDocument::fromJson(defaults.value(overridesKey(locale)).toByteArray());
    L10n::Overrides overrides;
    if (!document.isObject())
        return overrides;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            return {};
        overrides.insert(it.key(), it.value().toString());
    }
    return overrides;
}

// None means that the device's language is followed, which is also the result for a value that is
// not text.
std::optional<QString> storedChoice(QSettings& defaults)
{
    const QVariant choice = defaults.value(localeKey);
    return choice.typeId() == QMetaType::QString ? std::optional(choice.toString()) : std::nullopt;
}

}  // namespace app_preferences

QString AppPreferences::storedLocale(QSettings& defaults)
{
    return L10n::resolveForDevice(app_preferences::storedChoice(defaults));
}

AppPreferences::AppPreferences(QSettings& defaults, Clock& clock, Analytics analytics, QObject* parent)
    : QObject(parent), defaults_(defaults), clock_(clock), analytics_(std::move(analytics))
{
    using namespace app_preferences;
    // The chain of updates starts with a finished outcome; otherwise the first update and settled
    // would wait for a write that does not exist.
    settingsWrite_.resolve(true);
    theme_ = fromRaw<ThemeMode>(defaults_.value(themeKey).toString()).value_or(ThemeMode::system);
    localeChoice_ = storedChoice(defaults_);
    locale_ = L10n::resolveForDevice(localeChoice_);
    behavior_ = storedBehavior(defaults_).value_or(defaultBehavior());
    aiRemoteDrafts_ = flag(defaults_, draftsKey);
    aiRemoteSpeech_ = flag(defaults_, speechKey);
    // Stays empty until the user has answered. setAnalyticsChoice relies on the difference between
    // no answer and a refusal.
    if (consent().hasChoice())
        analyticsChoice_ = consent().isAllowed();
    const QVariant navigation = defaults_.value(navigationKey);
    // An absent key means the order was never chosen, which is not the same as a stored empty
    // list.
    tabs_ = AppTab::order(navigation.isValid() ? std::optional<QStringList>(navigation.toStringList()) : std::nullopt);
    summaryAt_ = integer(defaults_.value(summaryKey)).value_or(defaultSummaryAt);
    // Must follow the loading of the locale, since it picks the overrides and the texts by
    // locale_.
    configureLocalisation(true);
    // A choice the disk refused earlier may reach it with a later write, even one made for another
    // setting. Both callbacks then clear their failure states.
    SettingsWrite::whenWhole(defaults_, this, [this] {
        takeWrittenChoices();
        takeWrittenAnalyticsAnswer();
    });
}

// The one list of known switches. It fills a missing or unusable stored map and also answers for
// keys that a stored map lacks.
const QList<QPair<QString, bool>>& AppPreferences::behaviorDefaults()
{
    static const QList<QPair<QString, bool>> table{
        {QStringLiteral("badge"), true},          {QStringLiteral("importantFirst"), false},
        {QStringLiteral("completionFeedback"), true}, {QStringLiteral("calmWorld"), false},
        {QStringLiteral("completionSound"), false}, {QStringLiteral("newItemsFirst"), false},
        {QStringLiteral("weekStartsSunday"), false}, {QStringLiteral("morningSummary"), false},
        {QStringLiteral("lessMotion"), false},      {QStringLiteral("nauryz"), false},
        {QStringLiteral("worldOnToday"), true},
    };
    return table;
}

// A tracker given to the constructor takes precedence over the application's own.
AnalyticsTracker& AppPreferences::tracker() const
{
    return analytics_.tracker ? *analytics_.tracker : AppAnalytics::tracker();
}

AnalyticsConsent& AppPreferences::consent() const
{
    return analytics_.consent ? *analytics_.consent : AppAnalytics::consent();
}

// None leaves the choice between light and dark to the system.
std::optional<ThemeMode> AppPreferences::colorScheme() const
{
    if (theme_ == ThemeMode::system)
        return std::nullopt;
    return theme_;
}

bool AppPreferences::behaviorEnabled(const QString& key) const
{
    // A stored map may lack a key. Without an entry "worldOnToday" is then on, as in the defaults,
    // and a key found in neither place is off.
    if (const auto it = behavior_.constFind(key); it != behavior_.cend())
        return *it;
    for (const auto& [name, on] : behaviorDefaults()) {
        if (name == key)
            return on;
    }
    return false;
}

// Works without an AppPreferences object: it reads the standard settings afresh on each call, with
// the same fallbacks as behaviorEnabled.
bool AppPreferences::storedBehaviorEnabled(const QString& key)
{
    const std::optional<QMap<QString, bool>> stored = app_preferences::storedBehavior(UserDefaults::standard());
    if (stored && stored->contains(key))
        return stored->value(key);
    for (const auto& [name, on] : behaviorDefaults()) {
        if (name == key)
            return on;
    }
    return false;
}

qint64 AppPreferences::storedSummaryAt()
{
    return app_preferences::integer(UserDefaults::standard().value(app_preferences::summaryKey))
        .value_or(defaultSummaryAt);
}

// A choice of the user is written at once, so that one the disk cannot take
// (full, read-only) is told while it is still on screen. It stays unwritten
// in the settings, for the next write to try again.
bool AppPreferences::keep()
{
    if (SettingsWrite::writeNow(defaults_))
        return true;
    // The kind is recorded before the signal, because notKeptText builds its message from it and a
    // listener may ask for that at once.
    notKeptKind_ = SettingsWrite::failureOf(defaults_);
    unwritten_ = true;
    Q_EMIT notKept();
    return false;
}

void AppPreferences::takeWrittenChoices()
{
    // Several refused writes in a row end in a single kept signal, and a write with no refusal
    // before it gives none.
    if (!unwritten_)
        return;
    unwritten_ = false;
    Q_EMIT kept();
}

QString AppPreferences::notKeptText() const
{
    return L10n::Storage::saveFailed(StoreFailureText::fileReason(FileFailure(notKeptKind_, defaults_.fileName(), {}),
                                                                  L10n::locale()));
}

void AppPreferences::setTheme(ThemeMode theme, std::optional<ZazorClient> client)
{
    // Only the signal depends on a change. The value is written and sent even when the same theme
    // is chosen again, so a repeated choice retries the disk.
    if (assign(theme_, theme))
        Q_EMIT themeChanged();
    defaults_.setValue(app_preferences::themeKey, toRaw(theme));
    keep();
    SurfaceSettingsUpdate update;
    update.theme = theme;
    sendSettings(update, std::move(client));
}

void AppPreferences::setLocaleValue(const QString& locale)
{
    assign(locale_, locale);
}

void AppPreferences::writeLocaleChoice()
{
    // The key is removed rather than left empty, so that storedChoice finds no choice and the
    // device's language applies again.
    if (localeChoice_)
        defaults_.setValue(app_preferences::localeKey, *localeChoice_);
    else
        defaults_.remove(app_preferences::localeKey);
}

void AppPreferences::setLocaleChoice(const std::optional<QString>& choice, std::optional<ZazorClient> client)
{
    assign(localeChoice_, choice);
    writeLocaleChoice();
    keep();
    // The language in use changes even if the disk refused the choice. This must come before the
    // two calls that read locale_: configureLocalisation and refreshOverrides.
    setLocaleValue(L10n::resolveForDevice(choice));
    configureLocalisation(true);
    SurfaceSettingsUpdate update;
    // Going back to the device's language is sent as an explicit clearing. A field left unset
    // would not tell the service that anything changed.
    if (choice)
        update.locale = *choice;
    else
        update.locale = SurfaceSettingsUpdate::Cleared{};
    sendSettings(update, client);
    // Forced, because a check of the new language within the last day would otherwise put off its
    // overrides.
    if (client)
        refreshOverrides(*client, true);
}

void AppPreferences::setTabs(const QList<AppTab>& tabs, std::optional<ZazorClient> client)
{
    // AppTab::order has the last word on the list. Memory, settings and service then all get the
    // names of that result, not of the argument.
    const QList<AppTab> normalised = AppTab::order(app_preferences::tabNames(tabs));
    if (assign(tabs_, normalised))
        Q_EMIT tabsChanged();
    const QStringList names = app_preferences::tabNames(tabs_);
    defaults_.setValue(app_preferences::navigationKey, names);
    keep();
    SurfaceSettingsUpdate update;
    update.navigation = names;
    sendSettings(update, std::move(client));
}

void AppPreferences::setSummaryAt(qint64 minutes, std::optional<ZazorClient> client)
{
    // An unchanged time ends here, with no write and no update, unlike the theme and the tabs.
    if (!assign(summaryAt_, minutes))
        return;
    defaults_.setValue(app_preferences::summaryKey, minutes);
    keep();
    SurfaceSettingsUpdate update;
    update.summaryAt = minutes;
    // The device's time zone goes along, since minutes alone do not say in which zone they count.
    update.timeZone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    sendSettings(update, std::move(client));
}

void AppPreferences::setBehavior(const QString& key, bool on, std::optional<ZazorClient> client)
{
    QMap<QString, bool> next = behavior_;
    next.insert(key, on);
    if (assign(behavior_, next))
        Q_EMIT behaviorChanged();
    defaults_.setValue(app_preferences::behaviorKey, app_preferences::variantMap(behavior_));
    keep();
    SurfaceSettingsUpdate update;
    // The settings keep the whole map, but the update names only the switch that was changed and
    // so says nothing of the others.
    update.behavior = QMap<QString, bool>{{key, on}};
    sendSettings(update, std::move(client));
}

void AppPreferences::setAiRemoteDrafts(bool allowed)
{
    assign(aiRemoteDrafts_, allowed);
    defaults_.setValue(app_preferences::draftsKey, allowed);
    // Two copies are written: the general key is read at the next start, before an account is
    // known, and the account's own key is read by loadCloud.
    if (cloudAccount_)
        defaults_.setValue(app_preferences::cloudKey(*cloudAccount_, "drafts"), allowed);
}

void AppPreferences::setAiRemoteSpeech(bool allowed)
{
    assign(aiRemoteSpeech_, allowed);
    defaults_.setValue(app_preferences::speechKey, allowed);
    if (cloudAccount_)
        defaults_.setValue(app_preferences::cloudKey(*cloudAccount_, "speech"), allowed);
}

void AppPreferences::setCloudAccount(const QString& accountId)
{
    using namespace app_preferences;
    if (cloudAccount_ == accountId)
        return;
    // Runs once per settings file. The first account takes over the answers given before it was
    // set; a later account without stored answers starts with both off. It must come before
    // loadCloud, which would otherwise read the absent keys as off and overwrite those answers.
    if (!flag(defaults_, migratedKey)) {
        defaults_.setValue(cloudKey(accountId, "drafts"), aiRemoteDrafts_);
        defaults_.setValue(cloudKey(accountId, "speech"), aiRemoteSpeech_);
        defaults_.setValue(migratedKey, true);
    }
    assign(cloudAccount_, std::optional<QString>(accountId));
    loadCloud(accountId);
}

void AppPreferences::loadCloud(const QString& accountId)
{
    using namespace app_preferences;
    assign(aiRemoteDrafts_, flag(defaults_, cloudKey(accountId, "drafts")));
    assign(aiRemoteSpeech_, flag(defaults_, cloudKey(accountId, "speech")));
    // Copies the account's answers to the general keys, so that the next start begins with them.
    SettingsWrite::setIfChanged(defaults_, draftsKey, aiRemoteDrafts_);
    SettingsWrite::setIfChanged(defaults_, speechKey, aiRemoteSpeech_);
}

QCoro::Task<> AppPreferences::setAnalyticsChoice(bool granted)
{
    // An answer given while another is being handled is dropped.
    if (changingAnalytics_)
        co_return;
    assign(changingAnalytics_, true);
    QPointer<AppPreferences> self(this);
    // A first yes keeps the current anonymous identity. A refusal, or a yes after an earlier
    // answer, goes through the other branch and gets a new one.
    if (granted && !analyticsChoice_) {
        consent().save(true);
    } else {
        // A refusal is saved before the identity is renewed, and a renewed yes only after the
        // tracker has been given the new identity.
        if (!granted)
            consent().save(false);
        // A new anonymous identity, in the one place the identity lives.
        const QString anonId = MacAnalyticsIdentity::renew(defaults_);
        tracker().discard(anonId);
        if (granted)
            consent().save(true);
    }
    if (!self)
        co_return;
    // An answer the disk did not take is not the stored choice: the prompt
    // stays and says so, and the answer may be given again. It stays in the
    // settings, unwritten, and once a write puts it on the disk, it is.
    if (!keep()) {
        assign(analyticsNotKept_, true);
        assign(changingAnalytics_, false);
        co_return;
    }
    takeAnalyticsChoice();
    assign(changingAnalytics_, false);
}

void AppPreferences::takeAnalyticsChoice()
{
    assign(analyticsNotKept_, false);
    // The answer is read back from the stored consent, since this also runs after a later write,
    // when the original argument is gone.
    if (assign(analyticsChoice_, std::optional<bool>(consent().isAllowed())))
        Q_EMIT analyticsChoiceChanged();
    if (analytics_.followCrashConsent)
        analytics_.followCrashConsent();
    else
        AppAnalytics::followCrashConsent();
}

// The settings' file now holds all they hold, the answer the disk refused
// included, whichever write put it there. An answer being given now is
// taken by its own write.
void AppPreferences::takeWrittenAnalyticsAnswer()
{
    if (analyticsNotKept_ && !changingAnalytics_)
        takeAnalyticsChoice();
}

void AppPreferences::apply(const SurfaceSettings& settings)
{
    using namespace app_preferences;
    // Settings without an update time are ignored as a whole. Their missing locale would otherwise
    // count below as a choice of the device's language and remove the local one.
    if (!settings.updatedAt)
        return;
    if (settings.theme && *settings.theme != theme_) {
        assign(theme_, *settings.theme);
        defaults_.setValue(themeKey, toRaw(theme_));
        Q_EMIT themeChanged();
    }
    // Unlike the other fields, a missing locale is a value here: it means the device's language.
    // The others leave the local choice alone when missing.
    if (settings.locale != localeChoice_) {
        assign(localeChoice_, settings.locale);
        writeLocaleChoice();
        setLocaleValue(L10n::resolveForDevice(localeChoice_));
        configureLocalisation(true);
    }
    if (settings.navigation) {
        if (assign(tabs_, AppTab::order(*settings.navigation)))
            Q_EMIT tabsChanged();
        // Stored as received; the constructor puts the names through AppTab::order when it reads
        // them.
        defaults_.setValue(navigationKey, *settings.navigation);
    }
    if (settings.summaryAt && *settings.summaryAt != summaryAt_) {
        assign(summaryAt_, *settings.summaryAt);
        defaults_.setValue(summaryKey, summaryAt_);
    }
}

QCoro::Task<> AppPreferences::refreshOverrides(ZazorClient client, bool force)
{
    using namespace app_preferences;
    // The language can change while the answer is awaited. Every key below uses this copy, so the
    // texts are filed under the language they were asked for.
    const QString code = locale_;
    const double checkedAt = defaults_.value(checkedAtKey(code), 0.0).toDouble();
    const double now = double(clock_.now().toMSecsSinceEpoch()) / 1000.0;
    // After a check at second 1000000, an unforced call does nothing up to 1086400 and fetches
    // from then on.
    if (!force && now <= checkedAt + double(overridesPeriodSeconds))
        co_return;
    const std::optional<qint64> since = integer(defaults_.value(overridesVersionKey(code)));
    QPointer<AppPreferences> self(this);
    TranslationBundle bundle;
    try {
        bundle = co_await client.translationBundle(code, since);
    } catch (const std::exception& error) {
        app_preferences::note("text overrides not fetched:", error.what());
        // The time of the check is not updated, so the next call tries again instead of waiting a
        // day.
        co_return;
    }
    if (!self)
        co_return;
    // Recorded for any answer, including one without overrides, which leaves the stored texts and
    // version as they are.
    defaults_.setValue(checkedAtKey(code), double(clock_.now().toMSecsSinceEpoch()) / 1000.0);
    if (!bundle.overrides)
        co_return;
    QJsonObject object;
    for (auto it = bundle.overrides->cbegin(); it != bundle.overrides->cend(); ++it)
        object.insert(it.key(), it.value());
    defaults_.setValue(overridesKey(code), QJsonDocument(object).toJson(QJsonDocument::Compact));
    defaults_.setValue(overridesVersionKey(code), bundle.version);
    // Texts for a language that is no longer in use are stored but not applied. Passing false
    // applies the others without raising the revision or sending its signals.
    if (locale_ == code)
        configureLocalisation(false);
}

void AppPreferences::configureLocalisation(bool bumpRevision)
{
    L10n::configure(locale_, app_preferences::storedOverrides(defaults_, locale_));
    // Qt's own buttons of its dialogs read in the same language.
    QtStandardTexts::install();
    tracker().setLocale(locale_);
    // Signalled last, so that whoever rereads texts on the signal finds the new language already
    // in place.
    if (bumpRevision) {
        ++revision_;
        Q_EMIT revisionChanged();
        Q_EMIT changed();
    }
}

void AppPreferences::reset()
{
    using namespace app_preferences;
    // Only the link to the account is dropped. Its own answers stay under its keys, and
    // setCloudAccount loads them if the same account returns.
    assign(cloudAccount_, std::optional<QString>());
    // Updates still waiting in the chain compare this number and skip sending. One whose request
    // has already begun is not stopped.
    ++settingsGeneration_;
    // A fresh, finished chain lets the next update start without waiting for those made before the
    // reset.
    settingsWrite_ = SharedOutcome<bool>();
    settingsWrite_.resolve(true);
    if (assign(theme_, ThemeMode::system))
        Q_EMIT themeChanged();
    assign(aiRemoteDrafts_, false);
    assign(aiRemoteSpeech_, false);
    defaults_.remove(draftsKey);
    defaults_.remove(speechKey);
    assign(localeChoice_, std::optional<QString>());
    for (const QString& key : {themeKey, localeKey, navigationKey, summaryKey})
        defaults_.remove(key);
    assign(summaryAt_, defaultSummaryAt);
    if (assign(tabs_, AppTab::order(std::nullopt)))
        Q_EMIT tabsChanged();
    setLocaleValue(L10n::resolveForDevice(std::nullopt));
    configureLocalisation(true);
}

void AppPreferences::sendSettings(const SurfaceSettingsUpdate& update, std::optional<ZazorClient> client)
{
    if (!client)
        return;
    // Each update waits for the one before it and becomes the one the next waits for. Choosing
    // dark and then light quickly is therefore sent in that order, and light is the last word.
    const SharedOutcome<bool> previous = settingsWrite_;
    SharedOutcome<bool> done;
    settingsWrite_ = done;
    runSettingsWrite(QPointer<AppPreferences>(this), previous, done, settingsGeneration_, update, *client);
}

QCoro::Task<> AppPreferences::runSettingsWrite(QPointer<AppPreferences> self, SharedOutcome<bool> previous,
                                               SharedOutcome<bool> done, quint64 generation,
                                               SurfaceSettingsUpdate update, ZazorClient client)
{
    co_await previous;
    // Checked after the wait, because the object may be gone or reset by then.
    if (self && self->settingsGeneration_ == generation) {
        try {
            co_await client.updateSettings(AppEnvironment::clientConfig().platform, update);
        } catch (const std::exception& error) {
            app_preferences::note("settings not sent:", error.what());
        }
    }
    // Resolved after a failed or skipped update too; otherwise every later update and settled
    // would wait forever.
    done.resolve(true);
}

QCoro::Task<> AppPreferences::settled()
{
    // Takes the last update queued at the time of the call. Its end implies the end of those
    // chained before it, while updates added later are not waited for.
    const SharedOutcome<bool> last = settingsWrite_;
    co_await last;
}
