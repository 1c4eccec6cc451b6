#include "DozudOru/app/MacViewport.h"

#include <QtWidgets/QVBoxLayout>

MacViewport::MacViewport(QWidget* content, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setContent(content);
}

void MacViewport::setContent(QWidget* content)
{
    if (content_ == content)
        return;
    if (content_) {
        layout()->removeWidget(content_);
        // Deleted with the event loop's deferred deletions; hidden, it no
        // longer draws over its place meanwhile.
        content_->hide();
        content_->deleteLater();
    }
    content_ = content;
    if (content_)
        static_cast<QVBoxLayout*>(layout())->addWidget(content_, 1);
    if (content_) {
        content_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        content_->show();
    }
}
