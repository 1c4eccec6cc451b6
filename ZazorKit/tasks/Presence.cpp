/*
 * Holds fixed tables over the two enums: the choices to offer, in display order, an emoji for each
 * value, and the split between home and away. Nothing is stored, so a new enum value has to be
 * added to the lists and switches here by hand.
 */
#include "ZazorKit/tasks/Presence.h"

QList<PresenceMode> Presence::modes()
{
    return {PresenceMode::work,    PresenceMode::gym,      PresenceMode::sleep,
            PresenceMode::commute, PresenceMode::cooking,  PresenceMode::cleaning,
            PresenceMode::study,   PresenceMode::rest};
}

QList<Mood> Presence::moods()
{
    return {Mood::good, Mood::ok, Mood::tired, Mood::low, Mood::dnd};
}

// The empty text stands for "no emoji": it is returned for none and for a value outside the enum.
QString Presence::emoji(PresenceMode mode)
{
    switch (mode) {
    case PresenceMode::none: return QString();
    case PresenceMode::work: return QStringLiteral(u"\U0001F4BB");
    // The trailing U+FE0F asks for the coloured emoji form instead of the plain text glyph.
    case PresenceMode::gym: return QStringLiteral(u"\U0001F3CB\uFE0F");
    case PresenceMode::sleep: return QStringLiteral(u"\U0001F634");
    case PresenceMode::commute: return QStringLiteral(u"\U0001F697");
    case PresenceMode::cooking: return QStringLiteral(u"\U0001F373");
    case PresenceMode::cleaning: return QStringLiteral(u"\U0001F9F9");
    case PresenceMode::study: return QStringLiteral(u"\U0001F4DA");
    case PresenceMode::rest: return QStringLiteral(u"\u2615");
    }
    return QString();
}

QString Presence::emoji(Mood mood)
{
    switch (mood) {
    case Mood::none: return QString();
    case Mood::good: return QStringLiteral(u"\U0001F60A");
    case Mood::ok: return QStringLiteral(u"\U0001F642");
    // One visible emoji made of two, joined by the zero-width joiner U+200D; the three code points
    // must stay together.
    case Mood::tired: return QStringLiteral(u"\U0001F62E\u200D\U0001F4A8");
    case Mood::low: return QStringLiteral(u"\U0001F614");
    case Mood::dnd: return QStringLiteral(u"\U0001F319");
    }
    return QString();
}

// No chosen mode counts as being at home. A mode not listed here falls to the default and counts
// as away.
bool Presence::isAtHome(PresenceMode mode)
{
    switch (mode) {
    case PresenceMode::none:
    case PresenceMode::sleep:
    case PresenceMode::cooking:
    case PresenceMode::cleaning:
    case PresenceMode::rest:
        return true;
    default:
        return false;
    }
}
