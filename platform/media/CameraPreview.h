#pragma once

#include <QtGui/QImage>

#include <functional>

// Where the live pictures of a camera go, one image a frame, on the thread
// that set it; none shows them nowhere.
using CameraPreview = std::function<void(const QImage& frame)>;
