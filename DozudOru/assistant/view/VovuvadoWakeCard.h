#pragma once

#include "api/records/AiConfig.h"

#include <QtWidgets/QFrame>

#include <functional>
#include <optional>

class DeviceModelStore;
class QLabel;
class QPushButton;
class QVBoxLayout;
class ZazorButton;

// Wakes the mascot: with a store whose catalogue has models that fit this
// computer, it offers the recommended one and the others to download, and
// shows the progress while one comes down (with its cancel); otherwise it
// says that no model answers here yet. Where the cloud is allowed it offers
// it as well: signing in for a guest, the user's own key otherwise. It
// always ends with the link to the AI settings. While the model catalogue
// loads it says so.
class VovuvadoWakeCard : public QFrame {
    Q_OBJECT
public:
    struct Options {
        std::function<void()> openSettings;
        std::optional<std::function<void()>> openAccount;
        bool loadingCatalog = false;
        bool showsTitle = false;
        bool allowsCloud = true;
        // The app works in the local workspace, without an account.
        bool isLocal = false;
        // The device models offered and their downloads; none shows only
        // the way to the settings.
        DeviceModelStore* store = nullptr;
    };

    explicit VovuvadoWakeCard(Options options, QWidget* parent = nullptr);

    // Whether the catalogue loads and the title shows: the card stays, and
    // with it the model picked.
    void setCatalogState(bool loadingCatalog, bool showsTitle);

    QPushButton* settingsButton() const { return settings_; }
    ZazorButton* cloudButton() const { return cloud_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    // The model coming down: its progress, the stall or background note, Cancel.
    void addWaking(QVBoxLayout* layout, const AiConfig::DeviceModel& model, double fraction);
    // The models to pick from and the download of the picked one.
    void addChoice(QVBoxLayout* layout);
    // The free space, the last failure and the button that downloads.
    void addDownload(QVBoxLayout* layout, const AiConfig::DeviceModel& chosen, bool recommended);
    void addNoOptions(QVBoxLayout* layout);
    // The way to the cloud, prominent where no model is offered.
    void addCloud(QVBoxLayout* layout, bool prominent);
    void addSettingsLink(QVBoxLayout* layout);
    void addTitle(QVBoxLayout* layout);

    Options options_;
    std::optional<QString> picked_;
    QWidget* content_ = nullptr;
    QPushButton* settings_ = nullptr;
    ZazorButton* cloud_ = nullptr;
};
