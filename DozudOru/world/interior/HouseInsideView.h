#pragma once

#include "DozudOru/world/interior/HouseInsideModel.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class FurnishSheet;
class InteriorFrameView;
class QBoxLayout;
class QFrame;
class QScrollArea;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class ScenePill;
class SheetHost;

// The screen inside an island's house: the rooms as a living picture with
// the furniture, the people at home, the sparks of tasks on pieces and the
// wear of a neglected island, the room tags over it, and a tasks panel
// beside (wide) or under (narrow) it where a place is chosen, its tasks
// shown and a task added right there. A tap on a piece or a room chooses
// it; Furnish opens the furnishing sheet.
class HouseInsideView : public QWidget {
    Q_OBJECT
public:
    HouseInsideView(AppData& data, Space space, QList<Item> items, bool canFurnish,
                    std::function<void(const Item&)> onOpen,
                    std::function<void(const Space&)> onSpaceUpdated = {}, const WorldAtlas* atlas = nullptr,
                    QWidget* parent = nullptr);
    ~HouseInsideView() override;

    // Opens the screen as a large sheet over `anchor`'s window. The items
    // are read again from `items` whenever the application state changes.
    static SheetHost* present(QWidget* anchor, AppData& data, const Space& space,
                              std::function<QList<Item>()> items, bool canFurnish,
                              std::function<void(const Item&)> onOpen,
                              std::function<void(const Space&)> onSpaceUpdated = {});

    HouseInsideModel& model() const { return *model_; }
    InteriorFrameView* frame() const { return frame_; }
    QWidget* scene() const { return scene_; }
    ScenePill* roomTag(const QString& room) const;
    QLineEdit* addField() const { return add_; }
    QPushButton* addButton() const { return addButton_; }
    QLabel* caption() const { return caption_; }
    SheetHost* furnishSheet() const { return furnishHost_; }
    // Taps the picture at a point of the scene widget.
    void tapScene(const QPointF& point);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildScene();
    QWidget* buildPanel();
    void relayout();
    void refresh();
    void refreshPanel();
    void placeTags();

    HouseInsideModel* model_;
    std::function<void(const Item&)> onOpen_;
    // The first column's stack: the picture, and the panel when narrow.
    QBoxLayout* root_;
    QBoxLayout* panelLayout_;
    QScrollArea* sceneColumn_;
    QScrollArea* panelColumn_;
    QFrame* divider_;
    QWidget* scene_;
    InteriorFrameView* frame_;
    QList<ScenePill*> tags_;
    QWidget* header_;
    QWidget* panel_;
    QVBoxLayout* placeArea_;
    QLabel* caption_ = nullptr;
    QLineEdit* add_;
    QPushButton* addButton_;
    SheetHost* furnishHost_;
    QPointer<FurnishSheet> furnish_;
    HouseInsideModel::SceneSize size_;
};
