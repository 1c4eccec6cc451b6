#pragma once

#include "api/records/Space.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class AppData;
class InteriorFrameView;
class PixelWorldView;
class QDialog;
class QStackedWidget;
class QToolButton;
class SheetHost;
class ZazorSegmentedControl;

// The live preview of the island editor: the island as the world draws it,
// or the inside of its house (clean, empty of people and tasks), switched
// by a two-part control over a rounded box. Inside, a round button opens
// the house large in a sheet of its own. It draws only what the space it
// is given says, with the goals' beacons, habits' plants and a ready model's
// lantern of `data`; the pointer does nothing on the outside picture.
class IslandAppearancePreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int boxHeight = 170;
    static constexpr int compactBoxHeight = 96;

    IslandAppearancePreview(Space space, AppData* data, QWidget* parent = nullptr);
    ~IslandAppearancePreview() override;

    // Keeps the switch and the sheet as they are.
    void setSpace(const Space& space);
    const Space& space() const { return space_; }
    bool showsInside() const { return showsInside_; }
    void setShowsInside(bool inside);
    bool expanded() const { return expanded_; }
    void setExpanded(bool expanded);

    PixelWorldView* outside() const { return outside_; }
    InteriorFrameView* inside() const { return inside_; }
    InteriorFrameView* expandedInside() const;
    QToolButton* expandButton() const { return expand_; }
    SheetHost* sheet() const { return sheet_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildExpanded();
    void refresh();
    void placeExpand();

    Space space_;
    bool showsInside_ = false;
    bool expanded_ = false;
    ZazorSegmentedControl* mode_;
    QWidget* box_;
    QStackedWidget* pages_;
    PixelWorldView* outside_;
    QWidget* insideFrame_;
    InteriorFrameView* inside_;
    QToolButton* expand_;
    SheetHost* sheet_;
    QPointer<InteriorFrameView> expandedInside_;
};
