/*
 * Turns service codes and merge states into the texts the merge screen shows, and into the key
 * that tells its step loop when to restart. The functions keep no state; a conflict or failure
 * code that matches nothing falls through to a general text.
 */
#include "DozudOru/guests/AccountMergeRules.h"

#include "api/client/APIError.h"
#include "l10n/generated/AccountMerge.h"

#include <QtCore/QSet>
#include <QtCore/QTextBoundaryFinder>

#include <algorithm>

namespace AccountMergeRules {

bool mayPreview(const QString& code)
{
    // Counts grapheme clusters, so a letter followed by a combining accent is one, where
    // QString::size() gives two.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, code.trimmed());
    int count = 0;
    // toNextBoundary() returns -1 past the end, so an empty text leaves count at 0.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count == 53;
}

QString errorText(const std::exception& failure)
{
    const auto* refused = dynamic_cast<const ZazorClient::APIError*>(&failure);
    if (!refused)
        return L10n::AccountMerge::generic();
    const QString& code = refused->code;
    if (code == QLatin1String("merge_primary_email_required"))
        return L10n::AccountMerge::email();
    // Matched by part, so several codes share this text; the exact code above is tested first.
    if (code.contains(QLatin1String("reauthentication")) || code.contains(QLatin1String("expired")) ||
        code.contains(QLatin1String("source_code")))
        return L10n::AccountMerge::expired();
    return L10n::AccountMerge::failed();
}

QString conflictText(const QString& code)
{
    if (code == QLatin1String("merge_child_account"))
        return L10n::AccountMerge::childConflict();
    if (code == QLatin1String("merge_collision_Booking"))
        return L10n::AccountMerge::bookingConflict();
    if (code == QLatin1String("merge_collision_Person"))
        return L10n::AccountMerge::peopleConflict();
    if (code == QLatin1String("merge_collision_UserAiKey"))
        return L10n::AccountMerge::aiConflict();
    if (code == QLatin1String("merge_collision_TelegramLink") || code == QLatin1String("merge_collision_TelegramBusinessSettings"))
        return L10n::AccountMerge::telegramConflict();
    if (code == QLatin1String("merge_collision_TelegramInbox"))
        return L10n::AccountMerge::inboxConflict();
    return L10n::AccountMerge::generic();
}

QStringList conflictLines(const QList<QString>& conflicts)
{
    // Distinct by text, not by code: merge_collision_TelegramLink and
    // merge_collision_TelegramBusinessSettings together give one line. The set has no dependable
    // order, hence the sort below.
    QSet<QString> distinct;
    for (const QString& code : conflicts)
        distinct.insert(conflictText(code));
    QStringList lines(distinct.cbegin(), distinct.cend());
    // Code-point order, not the language's collation.
    std::sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) { return a.toUcs4() < b.toUcs4(); });
    return lines;
}

QString progressText(const AccountMergeProgress& progress)
{
    if (progress.state == QLatin1String("cancelled"))
        return L10n::AccountMerge::cancelled();
    if (progress.state == QLatin1String("complete"))
        return L10n::AccountMerge::complete();
    if (progress.isWaitingForWriters())
        return L10n::AccountMerge::waiting();
    return L10n::AccountMerge::running(progress.moved);
}

// Without a merge and not paused this gives ::0:false; a merge m1 in state complete with 7 moved
// gives m1:complete:7:false.
QString pollKey(const std::optional<AccountMergeProgress>& progress, bool paused)
{
    return (progress ? progress->id : QString()) + QLatin1Char(':') + (progress ? progress->state : QString()) +
           QLatin1Char(':') + QString::number(progress ? progress->moved : 0) + QLatin1Char(':') +
           (paused ? QStringLiteral("true") : QStringLiteral("false"));
}

}  // namespace AccountMergeRules
