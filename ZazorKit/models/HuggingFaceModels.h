#pragma once

#include <QtCore/QUrl>

#include <optional>

// Models from the public model hub.
namespace HuggingFaceModels {

// The hub's page of the repository a download address names, for secure
// addresses on the hub's own hosts only.
std::optional<QUrl> sourceURL(const QUrl& download);

}  // namespace HuggingFaceModels
