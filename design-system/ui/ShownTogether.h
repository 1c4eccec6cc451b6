#pragma once

#include <QtCore/QList>

class QWidget;

// Shows widgets added to the layout of a parent that shows together, on the
// turn after, as Qt shows each of them by itself. Qt's show of each lays out
// again every layout from the parent up to the window, so that a batch of
// new rows costs as many passes as it has rows. Here they show while the
// parent's layout stands aside, each laid out first at the width the layout
// gives it, and the layouts up to the window then pass once; so do those of
// every parent that took widgets in the same turn (the cards of a column and
// the column itself), together. A widget hidden on purpose stays hidden;
// under a parent that does not show, they show with it, as Qt does it.
namespace ShownTogether {

// Takes `widget` into the next batch of `parent`, whose layout it is about
// to join: the batch must come before the show Qt queues when it joins.
void add(QWidget* parent, QWidget* widget);
// Shows those of `widgets` that wait to show, now.
void show(QWidget* parent, const QList<QWidget*>& widgets);

}  // namespace ShownTogether
