#pragma once

#include "DozudOru/mainwindow/LegalDocument.h"
#include "DozudOru/mainwindow/LegalWebPage.h"

#include <QtCore/QObject>
#include <QtCore/QUrl>

#include <functional>
#include <optional>

class SheetHost;
class QWidget;

// Shows one legal document in a sheet over a screen: the screen keeps the
// document to show here, setting it opens the sheet, and the sheet's Done
// button (or closing the sheet) sets it back to none. The sheet holds the
// document's title, the Done button and the page (LegalPageView), built
// afresh each time the sheet opens.
class LegalSheet : public QObject {
    Q_OBJECT
public:
    using BaseAddress = std::function<QUrl()>;

    // The sheet goes on the window of `anchor`; the pages are those of the
    // service the application runs against unless `base` says otherwise,
    // in the web views that `makePage` makes.
    explicit LegalSheet(QWidget* anchor, BaseAddress base = {}, LegalWebPage::Factory makePage = &LegalWebPage::make);

    const std::optional<LegalDocument>& document() const { return document_; }
    void setDocument(const std::optional<LegalDocument>& document);

    SheetHost* host() const { return host_; }

    // The content of the sheet for one document.
    static QWidget* makeContent(LegalDocument document, const QUrl& base, LegalWebPage::Factory makePage,
                                std::function<void()> done);

Q_SIGNALS:
    void documentChanged();

private:
    std::optional<LegalDocument> document_;
    BaseAddress base_;
    LegalWebPage::Factory makePage_;
    SheetHost* host_;
};
