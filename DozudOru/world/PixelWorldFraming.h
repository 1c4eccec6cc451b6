#pragma once

#include <QtCore/QtGlobal>

#include <optional>

// The pixel size a world view renders at, and how far the world is raised,
// for a view of a size in points.
namespace PixelWorldFraming {

// The most scene pixels a frame holds. An overview is drawn whole at the
// size it asks for (1400 × 1120 for eight islands in a view of 1000 × 800);
// only what no real view asks for (a window a hundred thousand points
// across, a thousand islands, a host's scene height of a million) is scaled
// down to it, keeping its shape, so that it never asks for an unbounded
// picture.
inline constexpr qint64 maxPixels = 20'000'000;
inline constexpr qint64 minHeight = 40;
// The camera's distance: 1 is the nearest.
inline constexpr double nearest = 1;
inline constexpr double farthest = 2;

struct Input {
    double width = 0;
    double height = 0;
    // What the host lays over the bottom of the view, in points.
    double bottomInset = 0;
    bool closeUp = false;
    std::optional<qint64> sceneHeight;
    double camera = 1;
    // The eased overview factor, 0 to 1.
    double zoom = 0;
    qint64 islands = 0;
};

struct Frame {
    qint64 width = 0;
    qint64 height = 0;
    qint64 lift = 0;
    bool operator==(const Frame&) const = default;
};

Frame frame(const Input& input);
// The overview's width: an even number of 140-pixel island cells.
qint64 overviewWidth(qint64 islands);
// One frame's step of the overview factor toward its target.
double easeZoom(double zoom, bool overview, bool still);
double clampCamera(double camera);

}  // namespace PixelWorldFraming
