#pragma once

#include <QtCore/QHash>
#include <QtWidgets/QAccessibleWidget>

class SpacesMapView;

// What screen readers see of the spaces map: a pane whose children are the
// places that take a click (houses, free plots, growth edges, turn arrows,
// residents, the guide), each a button named as it is labelled and pressed
// as a click presses it. The children follow the map's targets by
// position, so they stay right as the districts change.
class SpacesMapAccessible : public QAccessibleWidget {
public:
    explicit SpacesMapAccessible(SpacesMapView* view);
    ~SpacesMapAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // Makes every spaces map answer with this interface; once is enough.
    static void install();

private:
    SpacesMapView* view() const;

    // Made on first request and kept for the life of the map.
    mutable QHash<int, QAccessible::Id> children_;
};
