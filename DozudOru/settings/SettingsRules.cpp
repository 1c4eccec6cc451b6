/*
 * Holds the settings window's decisions as free functions that take values and return values,
 * keeping no state between calls. The tab functions work as a set: tabLists splits the stored
 * order into what the window shows, and the edit functions each take the stored list and return a
 * changed copy for the caller to save. Tabs the account may not use stay in that stored list
 * through moving and reordering.
 */
#include "DozudOru/settings/SettingsRules.h"

#include "api/client/APIError.h"
#include "api/client/NetworkError.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Desktop.h"
#include "l10n/generated/Finance.h"
#include "l10n/generated/Search.h"
#include "l10n/generated/Settings.h"
#include "l10n/generated/Spaces.h"
#include "l10n/generated/Tabs.h"
#include "l10n/generated/Talk.h"

#include <QtGui/QKeySequence>
#include <QtCore/QLocale>

#include <algorithm>

namespace SettingsRules {

QString errorText(const std::exception& failure, const QString& fallback)
{
    if (dynamic_cast<const ZazorClient::NetworkError*>(&failure))
        return L10n::Spaces::noConnection();
    if (const auto* refused = dynamic_cast<const ZazorClient::APIError*>(&failure))
        return refused->message;
    return fallback;
}

QString exportFileName(const QDateTime& now)
{
    // The date is the UTC day: at 01:30 in a UTC+5 zone the name still carries the previous day.
    return QStringLiteral("zazor-") + now.toUTC().date().toString(Qt::ISODate) + QStringLiteral(".json");
}

bool showsDeletionNotice(const std::optional<AccountDeletionState>& deletion)
{
    // Callers may read purgeAt once this returns true. An account being deleted without a date
    // gets neither this notice nor the delete button.
    return deletion && deletion->deleting && deletion->purgeAt;
}

QString purgeDate(const QDateTime& purgeAt, const QLocale& locale)
{
    const L10n::SystemDates dates(locale);
    return dates.longDate(dates.dateOf(purgeAt));
}

bool showsDeleteButton(const std::optional<AccountDeletionState>& deletion)
{
    return !deletion || !deletion->deleting;
}

QString telegramName(const TelegramLinkState::Link& link)
{
    if (link.username && !link.username->isEmpty())
        return QStringLiteral("@") + *link.username;
    if (link.firstName && !link.firstName->isEmpty())
        return *link.firstName;
    return QStringLiteral("Telegram");
}

QString notifyVia(const TelegramLinkState::Link& link)
{
    return link.notifyVia.value_or(QStringLiteral("device"));
}

QString telegramFooter(const TelegramLinkState& state, bool linkOpened)
{
    namespace T = L10n::Settings::Telegram;
    // A link that names no channel compares unequal to "telegram" and gets the device hint, in
    // step with notifyVia's default.
    if (state.link)
        return state.link->notifyVia == QStringLiteral("telegram") ? T::notifyTelegramHint() : T::notifyDeviceHint();
    if (!state.enabled)
        return {};
    return linkOpened ? T::waiting() : T::hint();
}

bool isTabAvailable(AppTab tab, bool talkEnabled, bool financeEnabled)
{
    if (tab == AppTab::talk)
        return talkEnabled;
    if (tab == AppTab::finance)
        return financeEnabled;
    return true;
}

TabLists tabLists(const QList<AppTab>& stored, bool talkEnabled, bool financeEnabled)
{
    // A stored tab that is not available lands in neither list: with talk off, a stored talk is
    // skipped by both loops. Visible tabs keep the stored order, hidden ones follow allCases.
    TabLists lists;
    for (AppTab tab : stored) {
        if (isTabAvailable(tab, talkEnabled, financeEnabled))
            lists.visible.append(tab);
    }
    for (AppTab tab : AppTab::allCases()) {
        if (!stored.contains(tab) && isTabAvailable(tab, talkEnabled, financeEnabled))
            lists.hidden.append(tab);
    }
    return lists;
}

QList<AppTab> movedUp(const QList<AppTab>& stored, AppTab tab)
{
    QList<AppTab> out = stored;
    const qsizetype at = out.indexOf(tab);
    if (at > 0)
        out.swapItemsAt(at, at - 1);
    return out;
}

QList<AppTab> hidden(const QList<AppTab>& stored, AppTab tab)
{
    // The last stored tab cannot be hidden, so the list never becomes empty through this call.
    if (stored.size() <= 1)
        return stored;
    QList<AppTab> out = stored;
    out.removeAll(tab);
    return out;
}

QList<AppTab> shown(const QList<AppTab>& stored, AppTab tab)
{
    QList<AppTab> out = stored;
    if (!out.contains(tab))
        out.append(tab);
    return out;
}

QList<AppTab> reordered(const QList<AppTab>& stored, const QList<AppTab>& visible, int from, int to)
{
    QList<AppTab> moved = visible;
    if (from >= 0 && from < moved.size()) {
        const AppTab tab = moved.takeAt(from);
        // Taking the row out shifts later ones down by one. With [A, B, C], from 0 to 2 gives
        // target 1 and [B, A, C]; from 2 to 0 gives [C, A, B]. The clamp keeps a drop past the end
        // at the end.
        const int target = std::clamp(to > from ? to - 1 : to, 0, int(moved.size()));
        moved.insert(target, tab);
    }
    // Stored [A, X, B] with X unavailable shows [A, B]; moving A last gives [B, A], and X is
    // appended here so that saving does not lose it.
    for (AppTab tab : stored) {
        if (!moved.contains(tab))
            moved.append(tab);
    }
    return moved;
}


QList<Shortcut> shortcuts()
{
    auto keys = [](QKeyCombination combination) {
        return QKeySequence(combination).toString(QKeySequence::NativeText);
    };
    return {
        {L10n::Desktop::quickAdd(), keys(Qt::CTRL | Qt::Key_N)},
        {L10n::Search::title(), keys(Qt::CTRL | Qt::Key_F)},
        {L10n::Settings::profile(), keys(Qt::CTRL | Qt::Key_Comma)},
        {L10n::Desktop::mainWindow(), keys(Qt::CTRL | Qt::Key_0)},
        {L10n::Desktop::refresh(), keys(Qt::CTRL | Qt::Key_R)},
    };
}

QString languageName(const QString& code)
{
    if (code == QLatin1String("ru"))
        return QStringLiteral(u"Русский");
    if (code == QLatin1String("en"))
        return QStringLiteral("English");
    if (code == QLatin1String("kk"))
        return QStringLiteral(u"Қазақша");
    const QLocale locale(code);
    const QString native = locale.nativeLanguageName();
    // Qt falls back to the C locale for a code it does not know, so the code itself is shown.
    // Otherwise "français" becomes "Français".
    if (native.isEmpty() || locale.language() == QLocale::C)
        return code;
    return locale.toUpper(native.left(1)) + native.mid(1);
}

}  // namespace SettingsRules
