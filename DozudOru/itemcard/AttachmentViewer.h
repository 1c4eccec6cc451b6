#pragma once

#include "api/records/Attachment.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <optional>

class ItemCardModel;
class QLabel;
class ProgressSpinner;
class QToolButton;
class SheetHost;

// One image attachment shown on black, with Done and a menu to download it
// for sharing, download the full-size original while the service keeps it,
// or remove it. Only the attachments section's thumbnails open it; files of
// other kinds never reach it.
class AttachmentViewer : public QWidget {
    Q_OBJECT
public:
    AttachmentViewer(ItemCardModel& model, Attachment attachment, std::optional<QImage> image,
                     QWidget* parent = nullptr);
    ~AttachmentViewer() override;

    // The attachment's originalUntil while it lies ahead, else none.
    std::optional<QDateTime> originalKeptUntil() const;
    const std::optional<QString>& failure() const { return failure_; }

    QCoro::Task<> download(bool original);
    QCoro::Task<> remove();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void showImage();

    ItemCardModel& model_;
    Attachment attachment_;
    std::optional<QImage> image_;
    std::optional<QString> failure_;
    QLabel* picture_;
    QToolButton* menu_;
    QLabel* hint_;
    QLabel* failureLine_;
    // Turns in the picture's place while the image has none yet.
    ProgressSpinner* waiting_ = nullptr;
    SheetHost* sheets_;
};
