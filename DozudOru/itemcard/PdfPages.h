#pragma once

#include <QtCore/QByteArray>

#include <functional>
#include <memory>

class QWidget;

// A PDF's pages, one under another and fit to the width, in a widget of the
// PDF module: the module (and Qt Pdf with it) is loaded when the first PDF
// is shown, so that a start maps none of its libraries.
class PdfPages {
public:
    using Make = PdfPages* (*)(QWidget* parent);
    static constexpr const char* moduleName = "zazor_pdf";
    static constexpr const char* makeSymbol = "zazor_make_pdf_pages";

    // Pages whose widget is a child of `parent`; none when the module
    // cannot be loaded.
    static std::unique_ptr<PdfPages> make(QWidget* parent);

    virtual ~PdfPages() = default;

    virtual QWidget* widget() const = 0;
    // Shows the document; `failed` when it cannot be read, now or later.
    virtual void show(const QByteArray& document, std::function<void()> failed) = 0;
    // The shown document's pages; 0 until one was read.
    virtual int pageCount() const = 0;
};
