#pragma once

#include <QtWidgets/QFrame>

#include <functional>
#include <optional>

class QLabel;
class ZazorButton;

// Wakes the mascot: says that no model answers on this computer yet and
// leads to the AI settings, where a model is chosen or downloaded; for a
// guest who may use the cloud, it offers signing in as well. While the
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
    };

    explicit VovuvadoWakeCard(Options options, QWidget* parent = nullptr);

    ZazorButton* settingsButton() const { return settings_; }
    ZazorButton* accountButton() const { return account_; }

private:
    ZazorButton* settings_;
    ZazorButton* account_ = nullptr;
};
