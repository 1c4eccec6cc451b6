#pragma once

#include "DozudOru/world/interior/IslandEditorModel.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class IslandAppearancePreview;
class IslandChip;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QVBoxLayout;
class ShopCard;
class ZazorSegmentedControl;

// The sheet that changes how one island looks: a live preview, the name,
// ready-made looks or the four parts one by one (narrowed by category
// chips), the decor of its four spots, another layout, what lives in its
// places, and the error line. Priced options ask for confirmation and are
// bought before they apply. Done saves with the service; Cancel closes
// without saving. Loads the world configuration and the balance when shown.
class IslandEditorSheet : public QWidget {
    Q_OBJECT
public:
    IslandEditorSheet(AppData& data, Space space, std::optional<FamilyCircle> circle, bool startInBuild,
                      std::function<void(const Space&)> onSaved, QWidget* parent = nullptr);
    ~IslandEditorSheet() override;

    IslandEditorModel& model() const { return *model_; }
    IslandAppearancePreview* preview() const { return preview_; }
    QPushButton* doneButton() const { return done_; }
    QPushButton* cancelButton() const { return cancel_; }
    QMessageBox* confirmation() const;
    // The card of an option by its object name ("islandEditor.theme.maple",
    // "islandEditor.look.<id>", "islandEditor.decor.<spot>.<id>").
    ShopCard* card(const QString& name) const;
    QLabel* errorLabel() const { return error_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildBody();
    QWidget* partSection(const QString& field);
    QWidget* looksGrid();
    QWidget* decorSection();
    QWidget* decorRow(const QString& spot);
    QWidget* horizontalRow(const QList<QWidget*>& cards);
    ShopCard* addCard(ShopCard* card, const QString& name, std::function<void(ShopCard*)> refresh);
    void refresh();
    void refreshConfirmation();
    QString structure() const;

    IslandEditorModel* model_;
    IslandAppearancePreview* preview_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* done_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* badge_ = nullptr;
    QLabel* shared_ = nullptr;
    ZazorSegmentedControl* mode_ = nullptr;
    QList<IslandChip*> chips_;
    QVBoxLayout* bodyLayout_ = nullptr;
    QWidget* body_ = nullptr;
    QString builtStructure_;
    IslandChip* shuffle_ = nullptr;
    QLabel* livesTitle_ = nullptr;
    QLabel* lives_ = nullptr;
    QLabel* error_ = nullptr;
    QPointer<QMessageBox> confirm_;
    QList<QPair<ShopCard*, std::function<void(ShopCard*)>>> cards_;
};
