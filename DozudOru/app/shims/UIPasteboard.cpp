/*
 * Writes text or a link to the system clipboard through one shared, stateless object.
 */
#include "DozudOru/app/shims/UIPasteboard.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

void UIPasteboard::Pasteboard::setString(const std::optional<QString>& text) const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    if (text)
        clipboard->setText(*text);
}

void UIPasteboard::Pasteboard::setUrl(const std::optional<QUrl>& url) const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    if (!url)
        return;
    // The clipboard takes ownership in setMimeData, so this is not deleted here.
    auto* data = new QMimeData;
    data->setUrls({*url});
    // Plain text beside the URL list lets targets that take no links paste the percent-encoded
    // address.
    data->setText(url->toString(QUrl::FullyEncoded));
    clipboard->setMimeData(data);
}

const UIPasteboard::Pasteboard& UIPasteboard::general()
{
    static const Pasteboard pasteboard;
    return pasteboard;
}
