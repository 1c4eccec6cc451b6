#pragma once

#include "design-system/DynamicColor.h"
#include "design-system/ui/CachedPicture.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

// What lies over a window while one of its sheets is up: the window dimmed
// by the scrim colour, and the sheet's shadow cast on it around where the
// sheet stands. It covers the whole window (following its size), lets no
// input through to it (the sheet is window-modal anyway) and goes with the
// sheet. The sheet itself draws its edge (SheetDialog).
class SheetScrim : public QWidget {
    Q_OBJECT
public:
    // Covers `window` while `sheet` is shown; belongs to the window.
    SheetScrim(QWidget* window, QWidget* sheet);

    // Both follow the appearance: the ink of the light appearance (the
    // dark background in the dark one), thinned.
    static DynamicColor scrimColor();
    static DynamicColor shadowColor();
    // How far the shadow reaches beyond the sheet's edge, and how far down
    // it falls.
    static constexpr int shadowReach = int(3 * 8);
    static constexpr int shadowDrop = int(8);

    // The sheet's outline in this widget's coordinates; empty while the
    // sheet is hidden.
    QRect sheetRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> sheet_;
    // Whatever the window repaints under the scrim repaints the scrim too.
    CachedPicture shadow_;
};
