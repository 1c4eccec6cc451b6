#pragma once

#include <functional>

class DeviceModelStore;
class QUrl;
class QWidget;

// The pieces of the AI settings drawn from the device model store: the
// on-device model section (the download switch, the system model, each
// catalogue and own model with its download, use and removal, the space
// taken) and the offline block (what answers without a connection). They
// keep no state: every control calls the store or the screen.
namespace AiDeviceModelSection {

struct Actions {
    // Asks before every model is removed (the screen's confirmation).
    std::function<void()> confirmRemoveAll;
    // Adds an own model from the model hub; none hides the button.
    std::function<void()> addCustom;
    // Opens a model's page on the model hub.
    std::function<void(const QUrl&)> openUrl;
};

QWidget* section(DeviceModelStore& store, const Actions& actions);
QWidget* offlineBlock(DeviceModelStore& store);

}  // namespace AiDeviceModelSection
