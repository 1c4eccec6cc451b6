/*
 * Keeps each link as a dynamic property on its widget, finds one by walking up from the child
 * under a point, and opens links through one replaceable opener shared by the whole process.
 */
#include "DozudOruWidgets/views/WidgetLinkTarget.h"

#include <QtGui/QDesktopServices>
#include <QtWidgets/QWidget>

namespace {

const char* const linkProperty = "zazorWidgetLink";

std::function<void(const QUrl&)>& opener()
{
    static std::function<void(const QUrl&)> current = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return current;
}

}  // namespace

namespace WidgetLinkTarget {

void set(QWidget* part, const QUrl& url)
{
    part->setProperty(linkProperty, url);
    part->setCursor(Qt::PointingHandCursor);
}

std::optional<QUrl> at(QWidget* root, const QPoint& position)
{
    // childAt gives null where no child covers the point; the root's own link is tried then.
    QWidget* part = root->childAt(position);
    if (!part)
        part = root;
    for (; part; part = part->parentWidget()) {
        // A part without the property yields an empty, invalid QUrl, so the walk goes on to its
        // parent.
        const QUrl url = part->property(linkProperty).toUrl();
        if (url.isValid())
            return url;
        // Links on widgets around the root are out of reach.
        if (part == root)
            break;
    }
    return std::nullopt;
}

void open(const QUrl& url)
{
    opener()(url);
}

void setOpener(std::function<void(const QUrl&)> replacement)
{
    opener() = std::move(replacement);
}

}  // namespace WidgetLinkTarget
