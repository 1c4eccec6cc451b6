#pragma once

#include "DozudOru/spaces/NewSpaceForm.h"
#include "DozudOru/spaces/SpaceFormSheet.h"

class AppData;
class IconField;
class IslandAppearancePreview;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpaceKindPicker;

// The sheet that creates a space: its name, icon (without the pixel world),
// kind, where it goes (personal, a circle, or a new circle made on the
// spot) and the private mode. Create calls the service; a failure shows the
// alert and keeps what was already made. With the pixel world the island
// about to be made shows above, with the state of `data` (the lantern of a
// ready model, the goals' beacons, the habits' plants).
class NewSpaceSheet : public SpaceFormSheet {
    Q_OBJECT
public:
    NewSpaceSheet(NewSpaceForm::Inputs inputs, AppData* data, QWidget* parent = nullptr);

    NewSpaceForm& form() const { return *form_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildName();
    void buildIcon();
    void buildKind();
    void buildDestination();
    void buildNewCircle();
    void buildPrivate();
    // The circle's name and its family-or-friends switch.
    QWidget* circleFields(const QString& prefix);
    void refresh();
    void chooseDestination(int index);

    NewSpaceForm* form_;
    Space previewSpace() const;

    IslandAppearancePreview* preview_ = nullptr;
    QLineEdit* name_ = nullptr;
    IconField* icon_ = nullptr;
    SpaceKindPicker* kindTiles_ = nullptr;
    QComboBox* kindMenu_ = nullptr;
    QComboBox* whereMenu_ = nullptr;
    QList<QRadioButton*> whereRows_;
    QList<QWidget*> circleBoxes_;
    QList<QLineEdit*> circleNames_;
    QList<QPushButton*> circleKinds_;
    QWidget* newCircleSection_ = nullptr;
    QCheckBox* private_ = nullptr;
    bool refreshing_ = false;
};
