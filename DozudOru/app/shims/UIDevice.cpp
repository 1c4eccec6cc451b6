/*
 * Answers from one shared constant Device, reading the version through QSysInfo.
 */
#include "DozudOru/app/shims/UIDevice.h"

#include <QtCore/QSysInfo>

QString UIDevice::Device::systemVersion() const
{
    return QSysInfo::productVersion();
}

const UIDevice::Device& UIDevice::current()
{
    static const Device device;
    return device;
}
