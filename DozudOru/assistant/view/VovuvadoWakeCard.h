#pragma once

#include "api/records/AiConfig.h"

#include <QtWidgets/QFrame>

#include <functional>
#include <optional>

class DeviceModelStore;
class QLabel;
class QVBoxLayout;
class ZazorButton;

// Wakes the mascot: with a store whose catalogue has models that fit this
// computer, it offers the recommended one and the others to download, and
// shows the progress while one comes down (with its cancel); otherwise it
// says that no model answers here yet. It leads to the AI settings, and for
// a guest who may use the cloud it offers signing in as well. While the
// model catalogue loads it says so.
class VovuvadoWakeCard : public QFrame {
    Q_OBJECT
public:
    struct Options {
        std::function<void()> openSettings;
        std::optional<std::function<void()>> openAccount;
        bool loadingCatalog = false;
        bool showsTitle = false;
        bool allowsCloud = true;
        // The device models offered and their downloads; none shows only
        // the way to the settings.
        DeviceModelStore* store = nullptr;
    };

    explicit VovuvadoWakeCard(Options options, QWidget* parent = nullptr);

    ZazorButton* settingsButton() const { return settings_; }
    ZazorButton* accountButton() const { return account_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    // The model coming down: its progress, the stall or background note, Cancel.
    void addWaking(QVBoxLayout* layout, const AiConfig::DeviceModel& model, double fraction);
    // The models to pick from and the download of the picked one.
    void addChoice(QVBoxLayout* layout);
    void addNoOptions(QVBoxLayout* layout);
    void addLinks(QVBoxLayout* layout);

    Options options_;
    std::optional<QString> picked_;
    QWidget* content_ = nullptr;
    ZazorButton* settings_ = nullptr;
    ZazorButton* account_ = nullptr;
};
