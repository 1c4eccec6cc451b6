/*
 * Derives what the library shows from message data alone, keeping no state: entriesOf() picks
 * files from one message, entries() joins them in row order, and sections() cuts that list into
 * months.
 */
#include "DozudOru/talk/library/TalkLibraryRules.h"

#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"

#include <QtCore/QLocale>

using Components::Schemas::AttachmentKind;
using Components::Schemas::TalkMessage;

namespace TalkLibraryRules {

QList<Category> categories()
{
    return {Category::media, Category::circles, Category::voice, Category::files};
}

bool isGrid(Category category)
{
    return category == Category::media || category == Category::circles;
}

QList<Entry> entriesOf(const TalkMessage& message, Category category)
{
    QList<Entry> found;
    // Both kinds keep their file in the voice payload and are not told apart here, so the rows
    // passed in must already belong to the category.
    if (category == Category::voice || category == Category::circles) {
        if (message.voice)
            found.append({message, message.voice->file});
        return found;
    }
    const bool media = category == Category::media;
    for (const Components::Schemas::TalkFile& file : message.files.value_or(QList<Components::Schemas::TalkFile>())) {
        const bool visual = file.kind == AttachmentKind::image || file.kind == AttachmentKind::video;
        // One comparison serves both categories: a message with an image and a document gives the
        // image for media and the document for files.
        if (visual == media)
            found.append({message, file});
    }
    return found;
}

QList<Entry> entries(const QList<TalkMessage>& rows, Category category)
{
    QList<Entry> all;
    for (const TalkMessage& message : rows)
        all.append(entriesOf(message, category));
    return all;
}

QList<Section> sections(const QList<Entry>& entries, const QLocale& locale)
{
    QList<Section> built;
    for (const Entry& entry : entries) {
        const QString month = monthLabel(entry.message.createdAt, locale);
        // Only the last section is compared, so March, March, February gives two sections, and a
        // later March would open a third.
        if (built.isEmpty() || built.last().month != month)
            built.append({month, {}});
        built.last().files.append(entry);
    }
    return built;
}

QString monthLabel(const QDateTime& when, const QLocale& locale)
{
    // The month as it stands alone (nominative in Russian), not as inside a
    // date, with its year, as the desktop's locale writes them.
    return L10n::SystemDates(locale).monthYear(when);
}

QString subtitle(const TalkMessage& message, const QLocale& locale)
{
    const QString when = L10n::SystemDates(locale).dayMonthTime(message.createdAt, true);
    return message.authorName + QStringLiteral(" · ") + when;
}

}  // namespace TalkLibraryRules
