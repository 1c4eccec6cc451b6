/*
 * Maps the watch sections to identifiers, titles and links, and links back to sections. The title
 * key, the link and the parser all build on id(), so changing an identifier changes them together.
 */
#include "ZazorKit/exchange/WatchSection.h"

#include "l10n/engine/L10n.h"

namespace WatchSections {

QList<WatchSection> allCases()
{
    return {WatchSection::tasks, WatchSection::schedule, WatchSection::habits};
}

QString id(WatchSection section)
{
    switch (section) {
    case WatchSection::tasks: return QStringLiteral("tasks");
    case WatchSection::schedule: return QStringLiteral("schedule");
    case WatchSection::habits: return QStringLiteral("habits");
    }
    return {};
}

QString title(WatchSection section)
{
    return L10n::string(QStringLiteral("watchface.") + id(section), {});
}

QUrl url(WatchSection section)
{
    return QUrl(QStringLiteral("zazor-watch://") + id(section));
}

std::optional<WatchSection> fromUrl(const QString& url)
{
    const QString prefix = QStringLiteral("zazor-watch://");
    if (!url.startsWith(prefix))
        return std::nullopt;
    const QString host = url.mid(prefix.size());
    // A section missing from allCases() would have a link that is not recognised here. "tasks/"
    // and "Tasks" both match nothing.
    for (WatchSection section : allCases()) {
        if (host == id(section))
            return section;
    }
    return std::nullopt;
}

}  // namespace WatchSections
