/*
 * Authorized and provisional count as permission; notDetermined, denied and ephemeral do not.
 */
#include "platform/notifications/NotificationCenter.h"

QCoro::Task<bool> NotificationCenter::allowsNotifications()
{
    const Authorization status = co_await authorization();
    co_return status == Authorization::authorized || status == Authorization::provisional;
}
