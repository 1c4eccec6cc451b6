/*
 * Maps modes and moods to catalogue texts, one switch per catalogue section, and builds the status
 * line from the mode's emoji and its sentence. The switches have no default, so a compiler that
 * warns about unhandled enumerators can point at each one that needs a new entry. The return after
 * each switch serves only values outside the enumerators.
 */
#include "DozudOru/root/presence/PresenceText.h"

#include "ZazorKit/tasks/Presence.h"
#include "l10n/engine/Formatter.h"
#include "l10n/generated/Mood.h"
#include "l10n/generated/Presence.h"

// The name is handed to the catalogue and not joined on here, so each language can place it where
// its sentence needs it.
QString PresenceText::whereLine(const QString& name, PresenceMode mode)
{
    namespace W = L10n::Presence::Where;
    switch (mode) {
    case PresenceMode::none: return W::none(name);
    case PresenceMode::work: return W::work(name);
    case PresenceMode::gym: return W::gym(name);
    case PresenceMode::sleep: return W::sleep(name);
    case PresenceMode::commute: return W::commute(name);
    case PresenceMode::cooking: return W::cooking(name);
    case PresenceMode::cleaning: return W::cleaning(name);
    case PresenceMode::study: return W::study(name);
    case PresenceMode::rest: return W::rest(name);
    }
    // The bare name still makes a usable line, whereas the title functions below return a null
    // string in this case.
    return name;
}

// Reads the same modes as modeTitle(), but from the section Me instead of Modes, so a new mode
// needs an entry in both as well as in Where.
QString PresenceText::myMode(PresenceMode mode)
{
    namespace M = L10n::Presence::Me;
    switch (mode) {
    case PresenceMode::none: return M::none();
    case PresenceMode::work: return M::work();
    case PresenceMode::gym: return M::gym();
    case PresenceMode::sleep: return M::sleep();
    case PresenceMode::commute: return M::commute();
    case PresenceMode::cooking: return M::cooking();
    case PresenceMode::cleaning: return M::cleaning();
    case PresenceMode::study: return M::study();
    case PresenceMode::rest: return M::rest();
    }
    return QString();
}

QString PresenceText::modeTitle(PresenceMode mode)
{
    namespace M = L10n::Presence::Modes;
    switch (mode) {
    case PresenceMode::none: return M::none();
    case PresenceMode::work: return M::work();
    case PresenceMode::gym: return M::gym();
    case PresenceMode::sleep: return M::sleep();
    case PresenceMode::commute: return M::commute();
    case PresenceMode::cooking: return M::cooking();
    case PresenceMode::cleaning: return M::cleaning();
    case PresenceMode::study: return M::study();
    case PresenceMode::rest: return M::rest();
    }
    return QString();
}

QString PresenceText::moodTitle(Mood mood)
{
    namespace V = L10n::Mood::Values;
    switch (mood) {
    case Mood::none: return V::none();
    case Mood::good: return V::good();
    case Mood::ok: return V::ok();
    case Mood::tired: return V::tired();
    case Mood::low: return V::low();
    case Mood::dnd: return V::dnd();
    }
    return QString();
}

QString PresenceText::until(const QDateTime& end)
{
    // The text carries no date: an end at 18:30 tomorrow reads the same as one at 18:30 today.
    return L10n::Presence::until(L10n::Formatter().time(end));
}

QString PresenceText::headline(const QString& name, PresenceMode mode)
{
    // Presence here is the one from ZazorKit; the catalogue's namespace of the same name is
    // reached only through L10n.
    const QString emoji = Presence::emoji(mode);
    // The space is added only together with an emoji, so a mode without one gives the sentence
    // with no leading blank.
    return emoji.isEmpty() ? whereLine(name, mode) : emoji + QLatin1Char(' ') + whereLine(name, mode);
}
