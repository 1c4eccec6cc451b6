#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>

class QWidget;

// Finds the controls of a shown window that Tab stops on and that show no
// focus ring once the keyboard reaches them. Each is given the focus as Tab
// gives it, and the picture of its place is compared with the one after the
// focus has gone: the ring shows as pixels that turn to the ring's colour
// (or, where the control's own fill is of that colour, as the gap that
// opens inside the ring), all the way round. What the control is does not
// matter: one that paints itself is held to it as one the style draws.
namespace FocusRingCensus {

struct Finding {
    QString where; // object names (else classes) from the window down
    QString kind;  // the control's class
    QString fault;
};

QList<Finding> ringless(QWidget* window, const QColor& ring);

} // namespace FocusRingCensus
