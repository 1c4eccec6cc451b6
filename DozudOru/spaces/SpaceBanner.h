#pragma once

#include "api/records/Space.h"

#include <QtWidgets/QWidget>

// The header picture of an island's screen: a rounded band in the island's
// tint with its icon (or the first letter of its name), at the height the
// screen asks for. Controls laid over it go in its top trailing corner.
class SpaceBanner : public QWidget {
    Q_OBJECT
public:
    explicit SpaceBanner(QWidget* parent = nullptr);

    void setSpace(const Space& space);
    // The control over the top trailing corner (owned by the banner).
    void setCornerControl(QWidget* control);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCorner();

    Space space_;
    QWidget* corner_ = nullptr;
};
