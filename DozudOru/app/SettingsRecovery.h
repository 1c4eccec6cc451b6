#pragma once

#include "store/workspace/EarlierGuestWorkspace.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

// A settings file damaged on the disk is set aside under another name,
// never overwritten, and what of it is sound is kept: every whole line the
// settings can read stays, a line that is not their text (random bytes),
// not whole (a file cut short, even inside a character) or not read back as
// it is (a group left open or naming none, a quote left open) goes, and a
// guest's user that no longer decodes is dropped. A file emptied after the program
// had run in the profile counts as damaged too. A guest's workspace that the
// damaged file named is then found again from its store, so the program
// reopens it rather than starting a new, empty one beside it, and the user
// is told. When the disk takes no new file the damaged one stays where it
// was, read as far as it goes, and the user is told that too.
namespace SettingsRecovery {

struct Outcome {
    // The settings file.
    QString path;
    // The damaged file's new name; empty when it could not be set aside.
    QString keptAs;
    // Whether the sound part was written in its place.
    bool repaired = true;
    // Whether a guest's workspace was found again and the settings file,
    // as written, names it.
    bool workspaceFound = false;
    // Whether any setting of the damaged file could be read and was kept
    // (otherwise every setting starts again from its default).
    bool keptSome = false;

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
// them; what was done waits for takeOutcome.
void repairAtStart();
// What repairAtStart did, once: its notice is built when told, in the
// interface language the preferences have set by then.
std::optional<Outcome> takeOutcome();

}  // namespace SettingsRecovery
