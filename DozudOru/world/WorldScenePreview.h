#pragma once

#include "api/records/Space.h"

#include <QtWidgets/QWidget>

#include <optional>

class AppData;
class PixelWorldView;

// One island in the pixel world, shown as a picture: a close-up at a fixed
// height with rounded corners (all four, or only the bottom two), without
// controls and taking no input. Sign-in's welcome page and the onboarding's
// island step show it; with `data` the island shows its goals' beacons,
// habits' plants and a ready model's lantern. The scene inside still tells
// screen readers what it shows: a user that means it as decoration only
// silences it (AccessibleSilence) where it makes it.
class WorldScenePreview : public QWidget {
    Q_OBJECT
public:
    enum class Corners { all, bottom };

    WorldScenePreview(int height, qreal radius, Corners corners, AppData* data, QWidget* parent = nullptr);

    // The island shown; none leaves the scene without a space.
    void setSpace(const std::optional<Space>& space);
    const std::optional<Space>& space() const { return space_; }
    PixelWorldView* scene() const { return scene_; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PixelWorldView* scene_;
    std::optional<Space> space_;
    int height_;
    qreal radius_;
    Corners corners_;
};
