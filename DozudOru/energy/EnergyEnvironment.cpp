/*
 * Hangs the three energy pointers on a widget as dynamic properties and finds them again by
 * walking up the parent chain. Each is kept as a QPointer, so an object destroyed after install
 * reads back as null and not as a dangling pointer.
 */
#include "DozudOru/energy/EnergyEnvironment.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/energy/EnergyModel.h"

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

namespace energy_environment {

constexpr char dataKey[] = "zazor.energy.data";
constexpr char modelKey[] = "zazor.energy.model";
constexpr char flightKey[] = "zazor.energy.flight";

template <class T>
T* read(const QVariant& value)
{
    return qobject_cast<T*>(value.value<QPointer<QObject>>().data());
}

}  // namespace energy_environment

void EnergyEnvironment::install(QWidget* root, const EnergyEnvironment& environment)
{
    using namespace energy_environment;
    root->setProperty(dataKey, QVariant::fromValue(QPointer<QObject>(environment.data)));
    root->setProperty(modelKey, QVariant::fromValue(QPointer<QObject>(environment.energy)));
    root->setProperty(flightKey, QVariant::fromValue(QPointer<QObject>(environment.flight)));
}

EnergyEnvironment EnergyEnvironment::find(const QWidget* widget)
{
    using namespace energy_environment;
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        // The model's key alone marks a carrier. A null model still leaves a valid QVariant, so
        // the walk stops at that widget and does not go on to an outer environment.
        const QVariant model = at->property(modelKey);
        if (model.isValid())
            return {read<AppData>(at->property(dataKey)), read<EnergyModel>(model), read<EnergyFlight>(at->property(flightKey))};
    }
    return {};
}
