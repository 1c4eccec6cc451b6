/*
 * Turns the presence modes and moods into pairs of key and text for the chips. The raw word is the
 * key, so a picked chip can be turned back into its value.
 */
#include "DozudOru/settings/PresenceChoices.h"

#include "DozudOru/root/presence/PresenceText.h"
#include "ZazorKit/tasks/Presence.h"

namespace PresenceChoices {

QList<QPair<QString, QString>> modes()
{
    QList<PresenceMode> all = Presence::modes();
    // Added last, so that a mode can also be taken away.
    all.append(PresenceMode::none);
    QList<QPair<QString, QString>> choices;
    for (const PresenceMode mode : all)
        choices.append({toRaw(mode), Presence::emoji(mode) + u' ' + PresenceText::modeTitle(mode)});
    return choices;
}

QList<QPair<QString, QString>> moods()
{
    QList<Mood> all = Presence::moods();
    all.append(Mood::none);
    QList<QPair<QString, QString>> choices;
    for (const Mood mood : all)
        choices.append({toRaw(mood), Presence::emoji(mood) + u' ' + PresenceText::moodTitle(mood)});
    return choices;
}

}  // namespace PresenceChoices
