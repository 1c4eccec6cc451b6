#pragma once

#include "DozudOru/world/room/PetEditorLayout.h"

#include <QtWidgets/QAbstractButton>

// A build of the pet editor, shown as a picture of the current pet in that
// build (the figure widget it is given, laid inside its margin). Chosen, it
// is ringed: in the text colour on the pixel layout, in the primary colour
// over a faint primary tint on the drawn one. Screen readers hear it as
// chosen in both, and the pixel layout names it by its build word.
class PetBuildCard : public QAbstractButton {
    Q_OBJECT
public:
    PetBuildCard(const QString& objectName, const QString& build, QWidget* figure, PetEditorLayout layout,
                 QWidget* parent = nullptr);

    QWidget* figure() const { return figure_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize figureSize() const;

    QWidget* figure_;
    PetEditorLayout layout_;
    bool selected_ = false;
};
