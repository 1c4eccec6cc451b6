#include "DozudOru/talk/library/TalkLibraryRules.h"

#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"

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
    if (category == Category::voice || category == Category::circles) {
        if (message.voice)
            found.append({message, message.voice->file});
        return found;
    }
    const bool media = category == Category::media;
    for (const Components::Schemas::TalkFile& file : message.files.value_or(QList<Components::Schemas::TalkFile>())) {
        const bool visual = file.kind == AttachmentKind::image || file.kind == AttachmentKind::video;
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

QList<Section> sections(const QList<Entry>& entries)
{
    QList<Section> built;
    for (const Entry& entry : entries) {
        const QString month = monthLabel(entry.message.createdAt);
        if (built.isEmpty() || built.last().month != month)
            built.append({month, {}});
        built.last().files.append(entry);
    }
    return built;
}

QString monthLabel(const QDateTime& when)
{
    // The month as it stands alone (nominative in Russian), not as inside a date.
    const L10n::Formatter formatter;
    return formatter.monthTitle(formatter.dateOf(when));
}

QString subtitle(const TalkMessage& message)
{
    const QString when = L10n::Formatter().dayMonthTime(message.createdAt);
    return message.authorName + QStringLiteral(" · ") + when;
}

}  // namespace TalkLibraryRules
