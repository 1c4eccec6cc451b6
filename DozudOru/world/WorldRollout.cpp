#include "DozudOru/world/WorldRollout.h"

QCoro::Task<> WorldRollout::refresh(Session&, QSettings&)
{
    co_return;
}
