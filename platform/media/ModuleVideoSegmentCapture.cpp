/*
 * Passes segment and camera calls straight to the engine's capture and turns its callbacks into
 * signals and preview pictures. make() hands out an object only once the engine's capture exists,
 * which is why the forwarding methods use engine_ without a null test.
 */
#include "platform/media/ModuleVideoSegmentCapture.h"

std::unique_ptr<ModuleVideoSegmentCapture> ModuleVideoSegmentCapture::make(MediaEngine& engine)
{
    std::unique_ptr<ModuleVideoSegmentCapture> capture(new ModuleVideoSegmentCapture());
    capture->engine_ = engine.makeVideoCapture(*capture);
    if (!capture->engine_)
        return nullptr;
    return capture;
}

ModuleVideoSegmentCapture::~ModuleVideoSegmentCapture()
{
    engine_.reset();
}

bool ModuleVideoSegmentCapture::startSession()
{
    return engine_->startSession();
}

void ModuleVideoSegmentCapture::stopSession()
{
    engine_->stopSession();
}

void ModuleVideoSegmentCapture::startSegment(const QString& file)
{
    engine_->startSegment(file);
}

void ModuleVideoSegmentCapture::stopSegment()
{
    engine_->stopSegment();
}

bool ModuleVideoSegmentCapture::canSwitchCamera() const
{
    return engine_->canSwitchCamera();
}

void ModuleVideoSegmentCapture::switchCamera()
{
    engine_->switchCamera();
}

void ModuleVideoSegmentCapture::setPreview(CameraPreview preview)
{
    // Stored before the engine is told, so that a picture delivered at once finds the new preview.
    // An empty preview tells the engine that none is shown.
    preview_ = std::move(preview);
    engine_->setPreviewShown(bool(preview_));
}

void ModuleVideoSegmentCapture::captureSegmentStarted(const QString& file)
{
    Q_EMIT segmentStarted(file);
}

void ModuleVideoSegmentCapture::captureSegmentFinished(const QString& file, bool complete, bool atLimit)
{
    Q_EMIT segmentFinished(file, complete, atLimit);
}

void ModuleVideoSegmentCapture::capturePreviewFrame(const QImage& frame)
{
    // A picture that comes while no preview is set is dropped.
    if (preview_)
        preview_(frame);
}
