#pragma once

#include "api/records/Space.h"

#include <QtWidgets/QWidget>

class AppData;
class PixelWorldView;

// A decorative scene of one island at the top of a sheet or a page: the
// pixel world close up, without its controls, a fixed height over the full
// width, clipped to rounded corners. Clicks pass through it, it never takes
// the focus, and screen readers pass over it. With `data` the island shows
// its goals' beacons, habits' plants and a ready model's lantern.
class PixelIslandHero : public QWidget {
    Q_OBJECT
public:
    static constexpr int cornerRadius = 20;

    PixelIslandHero(const Space& island, int height, AppData* data, QWidget* parent = nullptr);

    // The sample island of `id` and `kind`; none when it cannot be made.
    static PixelIslandHero* sample(const QString& id, const QString& kind, int height, AppData* data,
                                   QWidget* parent = nullptr);

    PixelWorldView* scene() const { return scene_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PixelWorldView* scene_;
};
