/*
 * Keeps the document to show as the one state that drives the sheet. setDocument stores a change
 * and emits documentChanged, to which the host is bound with a key, a content builder and a
 * closing callback. The Done button and that callback both return through setDocument with no
 * document.
 */
#include "DozudOru/mainwindow/LegalSheet.h"

#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/mainwindow/LegalPageView.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/ui/SheetHost.h"

#include <QtWidgets/QVBoxLayout>

LegalSheet::LegalSheet(QWidget* anchor, BaseAddress base, LegalWebPage::Factory makePage)
    : QObject(anchor),
      base_(base ? std::move(base) : BaseAddress(&AppEnvironment::baseURL)),
      makePage_(std::move(makePage)),
      host_(new SheetHost(anchor))
{
    host_->bind(
        this, &LegalSheet::documentChanged, [this] { return document_ ? document_->id() : QString(); },
        [this]() -> QWidget* {
            if (!document_)
                return nullptr;
            // The base address is asked for at each building, so a changed one counts from the
            // next opening; makePage_ is copied and stays for later openings.
            return makeContent(*document_, base_(), makePage_, [this] { setDocument(std::nullopt); });
        },
        [this] { setDocument(std::nullopt); });
}

void LegalSheet::setDocument(const std::optional<LegalDocument>& document)
{
    // Two empty values or two equal documents count as the same, so clearing an already cleared
    // sheet emits nothing.
    const bool same = document_.has_value() == document.has_value() && (!document || *document_ == *document);
    if (same)
        return;
    document_ = document;
    Q_EMIT documentChanged();
}

QWidget* LegalSheet::makeContent(LegalDocument document, const QUrl& base, LegalWebPage::Factory makePage,
                                 std::function<void()> done)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("legal.sheet"));
    content->setWindowTitle(document.title());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new SheetHeader(document.title());
    header->addDoneButton(QStringLiteral("legal.done"), std::move(done));
    layout->addWidget(header);
    layout->addWidget(new LegalPageView(document.url(base), base, std::move(makePage)), 1);
    return NativeLayout::sheetFrame(content);
}
