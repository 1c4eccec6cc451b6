#pragma once

#include "api/records/AvatarTraits.h"

#include <QtWidgets/QAbstractButton>

// A ready-made avatar to pick: the figure on a surface-coloured rounded
// tile. The pixel look shows the still pixel portrait in 36 × 36, the
// classic one the drawn figure in 48 × 64.
class AvatarPresetTile : public QAbstractButton {
    Q_OBJECT
public:
    AvatarPresetTile(const AvatarTraits& preset, bool pixel, QWidget* parent = nullptr);

    const AvatarTraits& preset() const { return preset_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AvatarTraits preset_;
    bool pixel_;
};
