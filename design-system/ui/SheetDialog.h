#pragma once

#include <QtWidgets/QDialog>

// The window of a sheet: a window-modal dialog that draws its edge, a
// hairline of the border colour, over its background, so that it stands
// apart from the dimmed window behind it (SheetScrim casts its shadow).
class SheetDialog : public QDialog {
    Q_OBJECT
public:
    explicit SheetDialog(QWidget* parent);

    // The room the edge takes inside the dialog's frame.
    static constexpr int edge = 1;

protected:
    void paintEvent(QPaintEvent* event) override;
};
