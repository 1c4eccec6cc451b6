#pragma once

#include "api/schema/Schemas/EnergyOpKind.h"
#include "api/schema/Schemas/MyEnergyEntry.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

// The names of energy operations in the energy history.
namespace EnergyFlow {

// Reason text to the suffix of its catalogue key.
const QMap<QString, QString>& reasons();

// The catalogue key of an operation: "energy.reasons." and the suffix of a
// known reason, of a "daily:", "feedback:" or "guide:" reason, else of the kind.
QString reasonKey(Components::Schemas::EnergyOpKind kind, const std::optional<QString>& reason);

// The label of an entry in the current language.
QString reasonLabel(const Components::Schemas::MyEnergyEntry& entry);

// How much the balance grew: next − previous when both are known and it
// grew, else 0.
qint64 gain(std::optional<qint64> previous, std::optional<qint64> next);

}  // namespace EnergyFlow
