/*
 * Fills a widget without margins with one legal page view, which gets the address and the base.
 */
#include "DozudOru/mainwindow/SafariView.h"

#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/mainwindow/LegalPageView.h"

#include <QtWidgets/QVBoxLayout>

SafariView::SafariView(QUrl url, std::optional<QUrl> base, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("safari"));
    // The minimum lets a layout or window enlarge the view but not squeeze the page below this
    // size.
    setMinimumSize(500, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LegalPageView(std::move(url), base.value_or(AppEnvironment::baseURL())));
}
