#pragma once

#include "api/records/Attachment.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <optional>

class ItemCardModel;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class SheetHost;

// One attachment shown in the program: an image on black, or the text of
// a text file; with Done and a menu to download it for sharing, download
// the full-size original while the service keeps it, or remove it.
class AttachmentViewer : public QWidget {
    Q_OBJECT
public:
    AttachmentViewer(ItemCardModel& model, Attachment attachment, std::optional<QImage> image,
                     QWidget* parent = nullptr);

    // The attachment's originalUntil while it lies ahead, else none.
    std::optional<QDateTime> originalKeptUntil() const;
    const std::optional<QString>& failure() const { return failure_; }

    QCoro::Task<> download(bool original);
    QCoro::Task<> remove();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void showImage();
    static QCoro::Task<> loadText(QPointer<AttachmentViewer> self);

    ItemCardModel& model_;
    Attachment attachment_;
    std::optional<QImage> image_;
    std::optional<QString> failure_;
    bool textLoaded_ = false;
    QLabel* picture_;
    QPlainTextEdit* text_;
    QToolButton* menu_;
    QLabel* hint_;
    QLabel* failureLine_;
    SheetHost* sheets_;
};
