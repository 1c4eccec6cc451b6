#pragma once

#include "DozudOru/world/room/PetEditorLayout.h"

#include <QtWidgets/QAbstractButton>

// A coat colour of the pet editor, spoken as its colour text. In the pixel
// layout a rounded square ringed in the text colour when chosen (and heard
// as chosen); in the drawn layout a disc ringed in the primary colour.
class PetCoatSwatch : public QAbstractButton {
    Q_OBJECT
public:
    PetCoatSwatch(const QString& objectName, const QString& coat, PetEditorLayout layout, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString coat_;
    PetEditorLayout layout_;
    bool selected_ = false;
};
