#pragma once

#include "api/schema/Schemas/ProductMediaItem.h"

#include <QtCore/QUrl>

#include <optional>

namespace Components::Schemas {

// The absolute address of a product video or poster, or none. Two forms are
// taken: a path of the service's media store ("/cdn/" with a 24-digit
// lower-case hexadecimal name, optionally one of its renditions), resolved
// against `baseURL`, and an https address with a host and no user
// information. Everything else, plain http and scheme-relative "//" included,
// gives none.
std::optional<QUrl> mediaURL(const QString& text, const QUrl& baseURL);
std::optional<QUrl> videoURL(const ProductMediaItem& item, const QUrl& baseURL);
std::optional<QUrl> posterURL(const ProductMediaItem& item, const QUrl& baseURL);

}  // namespace Components::Schemas
