#pragma once

#include <QtWidgets/QDialog>

// The window of a sheet: a window-modal dialog that draws its edge, a
// hairline of the border colour, over its background, so that it stands
// apart from the dimmed window behind it (SheetScrim casts its shadow).
//
// Return presses only the button its content made the default (the sheet's
// confirming one), and nothing when there is none: no push button of the
// sheet is auto-default. Otherwise the dialog would make its first push
// button the default as it opens (often Cancel) and any button the default
// while it has the focus.
class SheetDialog : public QDialog {
    Q_OBJECT
public:
    explicit SheetDialog(QWidget* parent);

    // The room the edge takes inside the dialog's frame.
    static constexpr int edge = 1;

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
