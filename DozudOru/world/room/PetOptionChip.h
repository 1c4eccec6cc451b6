#pragma once

#include "DozudOru/world/room/PetEditorLayout.h"

#include <QtWidgets/QPushButton>

// A worded option of the pet editor (a kind, a pattern, an accessory). In
// the pixel layout a rounded tag that turns to the text colour when chosen;
// in the drawn layout a capsule tinted with the primary colour when chosen.
// It declares its face and label colours for the contrast check, since it
// paints both itself.
class PetOptionChip : public QPushButton {
    Q_OBJECT
public:
    PetOptionChip(const QString& objectName, const QString& text, PetEditorLayout layout, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void declareColours();

    PetEditorLayout layout_;
    bool selected_ = false;
};
