/*
 * Decides whether a hint fits a place and builds its texts and analytics names, without keeping
 * any state. The text keys are put together from the hint's id, so shows() first checks that they
 * exist; message() and actionTitle() rely on that check.
 */
#include "DozudOru/discovery/DiscoveryRules.h"

#include "l10n/engine/L10n.h"
#include "l10n/generated/Discovery.h"

namespace DiscoveryRules {

using Components::Schemas::DiscoveryAnswer;
using Components::Schemas::DiscoveryHint;

bool shows(const std::optional<DiscoveryHint>& hint, const QString& place, const QSet<QString>& actions)
{
    // A hint this build has no texts for is not shown, rather than its keys.
    return hint && hint->place == place && actions.contains(hint->id)
           && L10n::contains(QStringLiteral("discovery.") + hint->id + QStringLiteral(".text"))
           && L10n::contains(QStringLiteral("discovery.") + hint->id + QStringLiteral(".action"));
}

QString message(const DiscoveryHint& hint)
{
    // Names {"Aida", "Timur"} go into the text as "Aida, Timur". Without names the same hint falls
    // back to the key discovery.share.text.
    if (hint.id == QLatin1String("share") && hint.names && !hint.names->isEmpty())
        return L10n::Discovery::shareNames(hint.names->join(QStringLiteral(", ")));
    return L10n::string(QStringLiteral("discovery.") + hint.id + QStringLiteral(".text"));
}

QString actionTitle(const DiscoveryHint& hint)
{
    return L10n::string(QStringLiteral("discovery.") + hint.id + QStringLiteral(".action"));
}

QString eventName(DiscoveryAnswer answer)
{
    // The event names differ from the enumerators: `later` is sent as dismiss and `done` as click.
    switch (answer) {
    case DiscoveryAnswer::shown: return QStringLiteral("discovery:shown");
    case DiscoveryAnswer::later: return QStringLiteral("discovery:dismiss");
    case DiscoveryAnswer::done: return QStringLiteral("discovery:click");
    }
    // Reached only by a value outside the three cases.
    return QString();
}

}  // namespace DiscoveryRules
