#include "DozudOru/itemcard/PdfPages.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtPdf/QPdfDocument>
#include <QtPdfWidgets/QPdfView>

namespace {

// The pages through Qt Pdf; lives in the PDF module. The document and the
// bytes it reads from belong to the view.
class QtPdfPages final : public PdfPages {
public:
    explicit QtPdfPages(QWidget* parent) : view_(new QPdfView(parent))
    {
        view_->setObjectName(QStringLiteral("item.files.viewer.pages"));
        view_->setPageMode(QPdfView::PageMode::MultiPage);
        view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    }

    ~QtPdfPages() override
    {
        // The view lets go of the document before the document goes.
        if (view_)
            view_->setDocument(nullptr);
    }

    QWidget* widget() const override { return view_; }

    void show(const QByteArray& document, std::function<void()> failed) override
    {
        // The document reads from the buffer for as long as it is shown.
        auto* bytes = new QBuffer(view_);
        bytes->setData(document);
        bytes->open(QIODevice::ReadOnly);
        auto* pdf = new QPdfDocument(view_);
        QObject::connect(pdf, &QPdfDocument::statusChanged, view_, [failed](QPdfDocument::Status status) {
            if (status == QPdfDocument::Status::Error)
                failed();
        });
        pdf->load(bytes);
        if (pdf->status() == QPdfDocument::Status::Error)
            failed();
        view_->setDocument(pdf);
    }

    int pageCount() const override
    {
        const QPdfDocument* pdf = view_ ? view_->document() : nullptr;
        return pdf && pdf->status() == QPdfDocument::Status::Ready ? pdf->pageCount() : 0;
    }

private:
    QPointer<QPdfView> view_;
};

}  // namespace

extern "C" Q_DECL_EXPORT PdfPages* zazor_make_pdf_pages(QWidget* parent)
{
    return new QtPdfPages(parent);
}
