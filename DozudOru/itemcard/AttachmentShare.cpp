#include "DozudOru/itemcard/AttachmentShare.h"

#include "DozudOru/root/share/ExportFile.h"
#include "DozudOru/root/share/ShareFiles.h"
#include "DozudOru/root/share/ShareSheet.h"
#include "design-system/ui/SheetHost.h"

namespace AttachmentShare {

bool offer(SheetHost& sheets, const std::optional<QByteArray>& bytes, const QString& name)
{
    if (!bytes)
        return false;
    std::optional<ExportFile> shared;
    try {
        // The share folder names the file from ours, never from a path the
        // service could choose.
        shared = ExportFile{ShareFiles::temporaryFile(*bytes, name)};
    } catch (const ShareFiles::Error&) {
        return false;
    }
    const QUrl url = shared->url;
    sheets.present(QString::fromLatin1(sheetPrefix) + shared->id(), [url] { return new ShareSheet(url); });
    return true;
}

}  // namespace AttachmentShare
