#pragma once

#include "DozudOru/spaces/SpaceKindOption.h"

#include <QtWidgets/QWidget>

#include <optional>

class QGridLayout;
class SpaceKindTile;

// A grid of tiles, one per kind, as many columns as fit at 88 points each;
// choosing a tile selects its kind. The picker never clears the selection.
class SpaceKindPicker : public QWidget {
    Q_OBJECT
public:
    explicit SpaceKindPicker(QWidget* parent = nullptr);

    std::optional<SpaceKindOption> selection() const { return selection_; }
    // A kind word that is none of the options shows no tile chosen.
    void setSelection(std::optional<SpaceKindOption> kind);

Q_SIGNALS:
    void selectionChanged(SpaceKindOption kind);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void arrange();

    QGridLayout* grid_;
    QList<SpaceKindTile*> tiles_;
    std::optional<SpaceKindOption> selection_;
    int columns_ = 0;
};
