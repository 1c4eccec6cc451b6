/*
 * Builds the two kinds of statement sheet, whose identity keeps a preview and a review of one
 * import apart.
 */
#include "DozudOru/finance/FinanceImportSheet.h"

FinanceImportSheet FinanceImportSheet::forPreview(Components::Schemas::FinanceImportPreview preview)
{
    FinanceImportSheet sheet;
    sheet.kind = Kind::preview;
    // The id is copied before the move below takes the preview's contents.
    sheet.importId = preview._import.id;
    sheet.preview = std::move(preview);
    return sheet;
}

FinanceImportSheet FinanceImportSheet::forReview(QString importId)
{
    FinanceImportSheet sheet;
    sheet.importId = std::move(importId);
    return sheet;
}

QString FinanceImportSheet::id() const
{
    return (kind == Kind::preview ? QStringLiteral("preview-") : QStringLiteral("review-")) + importId;
}
