#pragma once

#include "DozudOru/world/interior/FurnishModel.h"

#include <QtWidgets/QWidget>

class FurnishCell;
class IslandChip;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class SheetHeader;

// The sheet that furnishes a house: room chips ("All" and one per room),
// a grid of the piece kinds that can go there, and for the selected kind a
// bar with what it takes, Put in (its room) and Remove. Each change is saved
// at once; the outcome line stays under the bar.
class FurnishSheet : public QWidget {
    Q_OBJECT
public:
    FurnishSheet(AppData& data, Space space, QString house, QList<SpaceRoom::Piece> pieces,
                 std::function<void(const Space&)> onSaved, std::optional<QString> room,
                 const WorldAtlas* atlas = nullptr, QWidget* parent = nullptr);

    FurnishModel& model() const { return *model_; }
    // The presenter's pieces after a save.
    void setPieces(const QList<SpaceRoom::Piece>& pieces) { model_->setPieces(pieces); }
    FurnishCell* cell(const QString& kind) const;
    IslandChip* chip(const QString& room) const;
    QPushButton* placeButton() const { return place_; }
    QPushButton* removeButton() const { return remove_; }
    QLabel* message() const { return message_; }
    QLabel* title() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void rebuildGrid();

    FurnishModel* model_;
    const WorldAtlas* atlas_;
    SheetHeader* header_;
    QHBoxLayout* chips_;
    QWidget* grid_;
    QGridLayout* gridLayout_;
    QStringList builtKinds_;
    QWidget* bar_;
    QLabel* takes_;
    QPushButton* place_;
    QPushButton* remove_;
    QLabel* message_;
};
