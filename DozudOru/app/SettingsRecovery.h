#pragma once

#include "store/workspace/EarlierGuestWorkspace.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

// A settings file damaged on the disk is set aside under another name,
// never overwritten, and what of it is sound is kept: a file that is not
// the text the settings write (random bytes) keeps nothing, a file cut
// short or holding broken lines keeps its whole lines, and a guest's user
// that no longer decodes is dropped. A guest's workspace that the damaged
// file named is then found again from its store, so the program reopens it
// rather than starting a new, empty one beside it, and the user is told.
namespace SettingsRecovery {

struct Outcome {
    // The damaged file's new name.
    QString keptAs;
    // Whether a guest's workspace was found again and named in the settings.
    bool workspaceFound = false;

    // What the user is told, in the interface language.
    QString notice() const;
};

// The guest's workspace on the device, given the words left in the
// settings that may name it.
using FindWorkspace = std::function<std::optional<EarlierGuestWorkspace>(const QStringList& named)>;

// Checks the settings file at `path`; none when it is missing or sound.
// Nothing else may have the file open.
std::optional<Outcome> repair(const QString& path, const FindWorkspace& find, const QDateTime& now);
// The same for the program's own settings, at start, before anything reads
// them; what was done waits for takeNotice.
void repairAtStart();
// What repairAtStart has to tell the user, once.
std::optional<QString> takeNotice();

}  // namespace SettingsRecovery
