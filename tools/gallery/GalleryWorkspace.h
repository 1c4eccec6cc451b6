#pragma once

#include "tools/gallery/GalleryService.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include <memory>

class AppData;
class InMemoryNotificationCenter;
class QObject;
class Session;

// What one picture of the gallery runs on: an account's application state
// in a temporary folder, over the gallery's fixture service. Nothing leaves
// the machine and nothing touches the user's profile.
class GalleryWorkspace {
public:
    GalleryWorkspace();
    ~GalleryWorkspace();

    GalleryService& service() { return service_; }
    // Made on first use, after the service's answers are set.
    AppData& data();
    // The same for a guest working on this computer, in place of an account.
    AppData& guestData();
    // A guest session over the same service, owned by `owner`.
    Session* guestSession(QObject* owner);

private:
    AppData& make(bool guest);

    QTemporaryDir folder_;
    QSettings defaults_;
    GalleryService service_;
    std::unique_ptr<InMemoryNotificationCenter> notifications_;
    std::unique_ptr<AppData> data_;
};
