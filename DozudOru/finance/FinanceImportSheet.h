#pragma once

#include "api/schema/Schemas/FinanceImportPreview.h"

#include <QtCore/QString>

#include <optional>

// The sheet the statement section shows: the preview of an uploaded file,
// or the review of one import's records. Its identity decides whether
// storing another sheet replaces the one on screen.
struct FinanceImportSheet {
    enum class Kind { preview, review };

    Kind kind = Kind::review;
    std::optional<Components::Schemas::FinanceImportPreview> preview;
    QString importId;

    static FinanceImportSheet forPreview(Components::Schemas::FinanceImportPreview preview);
    static FinanceImportSheet forReview(QString importId);

    // "preview-<import id>" or "review-<import id>".
    QString id() const;
};
