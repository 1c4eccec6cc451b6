#pragma once

#include "DozudOru/guest/GuestMoment.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>

#include <optional>

class QSettings;

// What guest mode remembers of the guest, in the user defaults: when each
// moment was declined, when the application last offered one by itself,
// the first evaluation of the keep card, the items completed (at most
// three), the keep card's and the family card's showings and refusals, and
// what to resume after a sign-in. Global to the application, kept across
// sign-ins. A value of the wrong type reads as absent (or 0).
namespace GuestMomentMemory {

std::optional<QDateTime> declinedAt(GuestMoment moment, QSettings& defaults);
void decline(GuestMoment moment, const QDateTime& at, QSettings& defaults);
std::optional<QDateTime> proactiveAt(QSettings& defaults);
// The stored first-open date; `now` is stored and returned when none is.
QDateTime firstOpenAt(const QDateTime& now, QSettings& defaults);

// Merges the ids into the completed list, which keeps at most three.
constexpr qsizetype keptCompleted = 3;
void noteCompleted(const QStringList& itemIds, QSettings& defaults);
QStringList completed(QSettings& defaults);

// One more showing of the keep card, at `at` (also the proactive date).
void markKeepShown(const QDateTime& at, QSettings& defaults);
int keepShown(QSettings& defaults);
std::optional<QDateTime> keepShownAt(QSettings& defaults);

// One more "later" on the family card, at `at`.
void noteFamilyLater(const QDateTime& at, QSettings& defaults);
int familyLater(QSettings& defaults);
std::optional<QDateTime> familyLaterAt(QSettings& defaults);

// "invite" after the family card's invite action; none removes it.
std::optional<QString> resumeAfterSignIn(QSettings& defaults);
void setResumeAfterSignIn(const std::optional<QString>& value, QSettings& defaults);

}  // namespace GuestMomentMemory
