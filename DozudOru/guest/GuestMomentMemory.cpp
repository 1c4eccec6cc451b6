/*
 * Reads and writes the guest's history in the QSettings that the caller passes in; nothing is
 * cached here, so a write is seen by the next read. Dates and counts go through two shared readers
 * that turn an absent or unusable value into none or 0, so a first run needs no path of its own.
 * GuestMomentRules decides from these values, and its raw words form part of the keys for declined
 * moments.
 */
#include "DozudOru/guest/GuestMomentMemory.h"

#include "DozudOru/guest/GuestMomentRules.h"

#include <QtCore/QSettings>

namespace guest_moment_memory {

const QString completedKey = QStringLiteral("guest.completedItems");
const QString proactiveKey = QStringLiteral("guest.moment.proactiveAt");
const QString firstOpenKey = QStringLiteral("guest.firstOpenAt");
const QString keepShownKey = QStringLiteral("guest.keepShown");
const QString keepShownAtKey = QStringLiteral("guest.keepShownAt");
const QString familyLaterKey = QStringLiteral("guest.family.later");
const QString familyLaterAtKey = QStringLiteral("guest.family.laterAt");
const QString resumeKey = QStringLiteral("guest.resumeAfterSignIn");
constexpr qsizetype kept = GuestMomentMemory::keptCompleted;

// Each moment has its own key, so declining one leaves the others alone: invite gives
// "guest.moment.invite.declinedAt". A changed raw word would leave the dates stored under the old
// one unread.
QString declinedKey(GuestMoment moment)
{
    return QStringLiteral("guest.moment.") + GuestMomentRules::rawValue(moment) + QStringLiteral(".declinedAt");
}

std::optional<QDateTime> dateAt(QSettings& defaults, const QString& key)
{
    const QVariant value = defaults.value(key);
    // Checked before converting, since toDateTime would also parse a string.
    if (value.typeId() != QMetaType::QDateTime)
        return std::nullopt;
    const QDateTime date = value.toDateTime();
    return date.isValid() ? std::optional<QDateTime>(date) : std::nullopt;
}

int countAt(QSettings& defaults, const QString& key)
{
    bool ok = false;
    const int count = defaults.value(key).toInt(&ok);
    return ok ? count : 0;
}

}  // namespace guest_moment_memory

namespace GuestMomentMemory {

using guest_moment_memory::countAt;
using guest_moment_memory::dateAt;

std::optional<QDateTime> declinedAt(GuestMoment moment, QSettings& defaults)
{
    return dateAt(defaults, guest_moment_memory::declinedKey(moment));
}

void decline(GuestMoment moment, const QDateTime& at, QSettings& defaults)
{
    defaults.setValue(guest_moment_memory::declinedKey(moment), at);
}

std::optional<QDateTime> proactiveAt(QSettings& defaults)
{
    return dateAt(defaults, guest_moment_memory::proactiveKey);
}

QDateTime firstOpenAt(const QDateTime& now, QSettings& defaults)
{
    // The first call fixes the date, and later calls return it whatever `now` they pass. An
    // unusable value is replaced by `now`, which starts the count afresh.
    if (const std::optional<QDateTime> stored = dateAt(defaults, guest_moment_memory::firstOpenKey))
        return *stored;
    defaults.setValue(guest_moment_memory::firstOpenKey, now);
    return now;
}

QStringList completed(QSettings& defaults)
{
    const QVariant value = defaults.value(guest_moment_memory::completedKey);
    // A plain string is accepted because the INI format of QSettings reads a list of one entry
    // back as a string; toStringList makes it a list of one again.
    if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QVariantList
        && value.typeId() != QMetaType::QString)
        return {};
    return value.toStringList();
}

// Called with every completed item of the workspace: only the first few
// are looked at, and the defaults are written only when one is new.
void noteCompleted(const QStringList& itemIds, QSettings& defaults)
{
    QStringList ids = completed(defaults);
    const qsizetype had = ids.size();
    // With a stored and a, b, c, d passed in, b and c are appended and the loop stops before d. A
    // duplicate inside the argument is dropped too, as the check runs against the growing list.
    for (const QString& id : itemIds) {
        if (ids.size() >= guest_moment_memory::kept)
            break;
        if (!ids.contains(id))
            ids.append(id);
    }
    // Entries are only appended above, so an equal size means nothing changed.
    if (ids.size() != had)
        defaults.setValue(guest_moment_memory::completedKey, ids);
}

void markKeepShown(const QDateTime& at, QSettings& defaults)
{
    defaults.setValue(guest_moment_memory::keepShownKey, keepShown(defaults) + 1);
    defaults.setValue(guest_moment_memory::keepShownAtKey, at);
    // Showing the card also starts the pause that holds back other proactive offers.
    defaults.setValue(guest_moment_memory::proactiveKey, at);
}

int keepShown(QSettings& defaults)
{
    return countAt(defaults, guest_moment_memory::keepShownKey);
}

std::optional<QDateTime> keepShownAt(QSettings& defaults)
{
    return dateAt(defaults, guest_moment_memory::keepShownAtKey);
}

void noteFamilyLater(const QDateTime& at, QSettings& defaults)
{
    defaults.setValue(guest_moment_memory::familyLaterKey, familyLater(defaults) + 1);
    defaults.setValue(guest_moment_memory::familyLaterAtKey, at);
}

int familyLater(QSettings& defaults)
{
    return countAt(defaults, guest_moment_memory::familyLaterKey);
}

std::optional<QDateTime> familyLaterAt(QSettings& defaults)
{
    return dateAt(defaults, guest_moment_memory::familyLaterAtKey);
}

std::optional<QString> resumeAfterSignIn(QSettings& defaults)
{
    const QVariant value = defaults.value(guest_moment_memory::resumeKey);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

void setResumeAfterSignIn(const std::optional<QString>& value, QSettings& defaults)
{
    if (value)
        defaults.setValue(guest_moment_memory::resumeKey, *value);
    else
        defaults.remove(guest_moment_memory::resumeKey);
}

}  // namespace GuestMomentMemory
