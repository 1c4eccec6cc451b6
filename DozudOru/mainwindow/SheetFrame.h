#pragma once

class QWidget;

// The standard frame of the main window's sheets: at least 480 × 360 and at
// most 900 × 900 points, opening at 620 × 600 unless asked otherwise.
namespace SheetFrame {

constexpr int minimumWidth = 480;
constexpr int minimumHeight = 360;
constexpr int maximumSide = 900;

// Wraps the content of a sheet in that frame.
QWidget* wrap(QWidget* content, int idealWidth = 620, int idealHeight = 600);

}  // namespace SheetFrame
