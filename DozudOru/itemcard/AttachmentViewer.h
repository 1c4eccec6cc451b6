#pragma once

#include "api/records/Attachment.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class ItemCardModel;
class QLabel;
class PdfPages;
class ProgressSpinner;
class QPlainTextEdit;
class QToolButton;
class SheetHost;

// One attachment shown in the program: an image on black, the pages of a
// PDF, or the text of a text file; with Done and a menu to download it for sharing, download
// the full-size original while the service keeps it, or remove it.
class AttachmentViewer : public QWidget {
    Q_OBJECT
public:
    // What the viewer shows; files of other kinds never reach it.
    enum class Kind { image, pdf, text };

    AttachmentViewer(ItemCardModel& model, Attachment attachment, std::optional<QImage> image,
                     QWidget* parent = nullptr);
    ~AttachmentViewer() override;

    static Kind kindOf(const Attachment& attachment);
    // Images, PDFs and text files show in the program.
    static bool showsInProgram(const Attachment& attachment);
    // The pages of a PDF attachment once its bytes were read; 0 before.
    int pageCount() const;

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
    static QCoro::Task<> loadFile(QPointer<AttachmentViewer> self);
    void showFile(const QByteArray& bytes);
    void fail();

    ItemCardModel& model_;
    Attachment attachment_;
    std::optional<QImage> image_;
    std::optional<QString> failure_;
    Kind kind_;
    bool fileLoaded_ = false;
    QLabel* picture_;
    QPlainTextEdit* text_;
    // Only a PDF's viewer has them (and loads the PDF module).
    std::unique_ptr<PdfPages> pages_;
    QToolButton* menu_;
    QLabel* hint_;
    QLabel* failureLine_;
    // Turns in the picture's place while an image has none yet.
    ProgressSpinner* waiting_ = nullptr;
    SheetHost* sheets_;
};
