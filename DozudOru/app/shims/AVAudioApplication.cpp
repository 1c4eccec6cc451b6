#include "DozudOru/app/shims/AVAudioApplication.h"

#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QMediaDevices>

AVAudioApplication::Permission AVAudioApplication::Permissions::recordPermission() const
{
    return QMediaDevices::audioInputs().isEmpty() ? Permission::denied : Permission::granted;
}

const AVAudioApplication::Permissions& AVAudioApplication::shared()
{
    static const Permissions permissions;
    return permissions;
}

QCoro::Task<bool> AVAudioApplication::requestRecordPermission()
{
    co_return shared().recordPermission() == Permission::granted;
}
