#include "DozudOru/energy/EnergyModel.h"

QCoro::Task<> EnergyModel::refresh(ZazorClient, QString)
{
    // The energy screens' own issue reads the balance from the service.
    ++refreshes_;
    co_return;
}
