#pragma once

#include "DozudOru/aisettings/AiChoiceRules.h"

#include <QtCore/QMap>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AiKeysModel;
class DeviceModelStore;
class QCheckBox;
class QVBoxLayout;

// Which model serves each use: one for every text use or one per use, and
// speech and pictures on their own; each on this computer or a cloud model
// the user's keys open and the catalogue allows. Filled once from the
// saved choices; picking changes only this section until "Save choice".
// A row's chooser is handed to the screen to show.
class AiChoiceSection : public QWidget {
    Q_OBJECT
public:
    // One chooser: its title, options and the chosen value.
    struct Presentation {
        QString id;
        QString title;
        QList<AiChoiceRules::Option> options;
        QString selected;
        std::function<void(const QString& value)> select;
    };
    using Present = std::function<void(const Presentation&)>;

    AiChoiceSection(AiKeysModel& model, DeviceModelStore& store, std::optional<QString> focus, Present present,
                    QWidget* parent = nullptr);

    // The value bound to a use ("all", a text use, "speech", "images").
    QString bound(const QString& use) const;
    QString selected(const QString& use) const;
    void select(const QString& value, const QString& use);
    void open(const QString& use);
    void applyAdvice();
    void save();
    bool isSaved() const { return isSaved_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    AiChoiceRules::Offer offer() const;
    void load();
    void setBound(const QString& use, const QString& value);
    void rebuild();
    void openFocusLater();

    AiKeysModel& model_;
    DeviceModelStore& store_;
    std::optional<QString> focus_;
    Present present_;
    bool single_ = true;
    QString all_ = QStringLiteral("device");
    QMap<QString, QString> features_;
    QString speech_ = QStringLiteral("auto");
    QString images_ = QStringLiteral("auto");
    bool isSaved_ = false;
    bool loaded_ = false;
    bool openedFocus_ = false;
    std::optional<QString> localId_;
    QVBoxLayout* rows_;
    QVBoxLayout* footer_;
};
