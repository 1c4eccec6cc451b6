#pragma once

#include "ZazorKit/routes/AppTab.h"
#include "api/records/AccountDeletionState.h"
#include "api/records/TelegramLinkState.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <exception>
#include <optional>

// The decisions of the settings window that need no widget: error texts,
// the export's file name, what the messenger section says, the tab list
// edits and the shortcut list.
namespace SettingsRules {

// A failed call's text: no connection, the service's own message, else
// `fallback`.
QString errorText(const std::exception& failure, const QString& fallback);

// "zazor-" and the UTC date, ".json".
QString exportFileName(const QDateTime& now);

// The deletion notice and Keep show only while deleting with a known date;
// Delete shows unless deleting.
bool showsDeletionNotice(const std::optional<AccountDeletionState>& deletion);
bool showsDeleteButton(const std::optional<AccountDeletionState>& deletion);
// The day the account goes, for the deletion notice: `purgeAt`'s date in
// the local time zone, written as `locale` writes a long date (the
// system's locale on screen), without the weekday.
QString purgeDate(const QDateTime& purgeAt, const QLocale& locale);

// "@username", else the first name, else "Telegram".
QString telegramName(const TelegramLinkState::Link& link);
// The footer under the messenger rows; empty for none.
QString telegramFooter(const TelegramLinkState& state, bool linkOpened);
// "device" when the link names no channel.
QString notifyVia(const TelegramLinkState::Link& link);

// The messenger hosts a link of the service may lead to.
inline const QString telegramHost = QStringLiteral("t.me");
inline const QString whatsappHost = QStringLiteral("wa.me");

// The tab editor works on the stored order; `available` says which tabs
// this account may show.
struct TabLists {
    QList<AppTab> visible;
    QList<AppTab> hidden;
    bool operator==(const TabLists&) const = default;
};
TabLists tabLists(const QList<AppTab>& stored, bool talkEnabled, bool financeEnabled);
bool isTabAvailable(AppTab tab, bool talkEnabled, bool financeEnabled);
// Swaps the tab with the entry before it in the stored list.
QList<AppTab> movedUp(const QList<AppTab>& stored, AppTab tab);
QList<AppTab> hidden(const QList<AppTab>& stored, AppTab tab);
QList<AppTab> shown(const QList<AppTab>& stored, AppTab tab);
// The visible list moved (one row from `from` to before `to`), then the
// stored tabs it lacks in their order.
QList<AppTab> reordered(const QList<AppTab>& stored, const QList<AppTab>& visible, int from, int to);

// The keyboard rows: a label and its shortcut as shown.
struct Shortcut {
    QString label;
    QString keys;
};
QList<Shortcut> shortcuts();

// "Русский", "English", "Қазақша"; a language's own name for others.
QString languageName(const QString& code);

}  // namespace SettingsRules
