#include "DozudOru/mainwindow/LegalDocument.h"
#include "DozudOru/mainwindow/LegalSheet.h"
#include "DozudOru/mainwindow/LegalWebPage.h"
#include "tools/gallery/Gallery.h"

#include <QtWidgets/QLabel>

namespace legal_screens {

// A web view that shows a few lines of a page and reports the load as the
// state says: still loading, shown, or failed.
class StillLegalPage final : public LegalWebPage {
public:
    // The label belongs to the widget parent, not to this object, so the pointer is not deleted
    // here. The hooks and the state are copied, since load needs them after construction.
    StillLegalPage(const Hooks& hooks, QWidget* parent, const QString& state)
        : page_(new QLabel(parent)), hooks_(hooks), state_(state)
    {
        page_->setWordWrap(true);
        page_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        page_->setMargin(24);
        page_->setText(QStringLiteral("<h2>Terms of use</h2><p>These terms apply to the organiser and its service. "
                                      "Read them before you create an account.</p><h3>1. Your account</h3>"
                                      "<p>You keep your sign-in details to yourself.</p>"));
    }
    QWidget* widget() const override { return page_; }
    // Ignores the address and headers and reports before returning, so the caller must be ready
    // for a hook during the call. "loading" calls neither hook, which leaves the sheet waiting.
    void load(const QUrl&, const Headers&) override
    {
        if (state_ == QStringLiteral("shown"))
            hooks_.finished();
        else if (state_ == QStringLiteral("failed"))
            hooks_.failed();
    }

private:
    QLabel* page_;
    Hooks hooks_;
    QString state_;
};

const bool registered = [] {
    Gallery::add({QStringLiteral("legal-page"),
                  {QStringLiteral("loading"), QStringLiteral("shown"), QStringLiteral("failed")},
                  QSize(620, 520), [](GalleryWorkspace&, const QString& state) -> QWidget* {
                      // Needed just to build the document's address; the page never opens it.
                      const QUrl base(QStringLiteral("https://zazor.test"));
                      return LegalSheet::makeContent(
                          LegalDocument(LegalDocument::terms), base,
                          [state](const LegalWebPage::Hooks& hooks, QWidget* parent) {
                              return std::make_unique<StillLegalPage>(hooks, parent, state);
                          },
                          [] {});
                  }});
    return true;
}();

}  // namespace legal_screens
