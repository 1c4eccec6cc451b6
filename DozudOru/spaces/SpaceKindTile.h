#pragma once

#include "DozudOru/spaces/SpaceKindOption.h"

#include <QtWidgets/QAbstractButton>

// One tile of the kind picker: the kind's picture over its name, on a
// rounded background that turns to the primary tint when chosen. Screen
// readers read it by the kind's name.
class SpaceKindTile : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int minimumWidth = 88;
    static constexpr int minimumHeight = 60;

    explicit SpaceKindTile(SpaceKindOption kind, QWidget* parent = nullptr);

    SpaceKindOption kind() const { return kind_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    SpaceKindOption kind_;
};
