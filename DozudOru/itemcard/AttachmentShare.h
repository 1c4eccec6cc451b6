#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

class SheetHost;

// Offering an attachment's bytes to share, as the attachments section and
// the viewer do.
namespace AttachmentShare {

// The identity of a share sheet in its host: every one starts so.
inline constexpr const char* sheetPrefix = "share:";

// Writes the bytes into the private share folder under the attachment's
// name and shows the copy in a share sheet of `sheets`; false when no bytes
// came or they could not be written.
bool offer(SheetHost& sheets, const std::optional<QByteArray>& bytes, const QString& name);

}  // namespace AttachmentShare
