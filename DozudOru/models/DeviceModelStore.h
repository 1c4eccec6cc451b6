#pragma once

#include <QtCore/QObject>

// The on-device language models of this computer and their settings.
class DeviceModelStore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};
