#include "testing/FocusRingCensus.h"

#include "testing/FocusRingReading.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtGui/QRegion>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdlib>
#include <typeinfo>
#include <utility>
#include <vector>

#include <cxxabi.h>

namespace focus_ring_census {

// What lies around a control: a ring may stand just outside its edge.
constexpr int margin = 4;
// Fewer pixels than a ring changes around the smallest control.
constexpr int leastRing = 16;

QString where(const QWidget* widget, const QWidget* window)
{
    QStringList path;
    for (const QWidget* at = widget; at && at != window; at = at->parentWidget())
        path.prepend(at->objectName().isEmpty() ? QString::fromLatin1(at->metaObject()->className()) : at->objectName());
    return path.join(QLatin1Char('/'));
}

// The control's own class, also where it declares no meta-object.
QString kind(const QWidget* widget)
{
    const char* mangled = typeid(*widget).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && plain ? plain : mangled);
    std::free(plain);
    return name;
}

bool reachedByTab(const QWidget* widget, const QWidget* window)
{
    return widget->window() == window && widget->isVisible() && widget->isEnabled()
        && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy();
}

// The part of the control in view, in its own coordinates: what its
// parents leave of it (a scrolled list cuts it off), less what lies over it
// (a panel laid over the screen, a scroll bar), as a box round what is left.
// What its own children cover counts as shown: the ring has to stand over
// them.
QRect shownPart(const QWidget* widget, const QWidget* window)
{
    QRegion shown(widget->rect());
    QPoint offset;
    for (const QWidget* at = widget; at != window; at = at->parentWidget()) {
        offset += at->pos();
        const QWidget* parent = at->parentWidget();
        shown &= parent->rect().translated(-offset);
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(at) + 1; i < siblings.size(); ++i) {
            const auto* over = qobject_cast<const QWidget*>(siblings.at(i));
            if (over && !over->isWindow() && over->isVisible()
                && !over->testAttribute(Qt::WA_TransparentForMouseEvents))
                shown -= over->geometry().translated(-offset);
        }
    }
    return shown.boundingRect();
}

// Which pixels are of the ring's colour in one picture and not in the
// other: where a ring came, or where a gap opened in a fill of its colour.
class RingChange {
public:
    RingChange(const QImage& before, const QImage& after, const QColor& ring)
        : width_(before.width()), changed_(std::size_t(before.width()) * std::size_t(before.height()))
    {
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (FocusRingReading::near(before.pixelColor(x, y), ring)
                    != FocusRingReading::near(after.pixelColor(x, y), ring)) {
                    changed_[at(x, y)] = true;
                    box_ |= QRect(x, y, 1, 1);
                    ++count_;
                }
    }

    int count() const { return count_; }

    // The sides of the changed pixels' box with no change along the middle
    // third of their length: a ring runs all the way round, where one
    // hidden under the control's children shows at its corners only, or
    // one under a border of its colour nowhere but there. Sides in `cut`
    // are left out, the control being clipped there.
    QStringList openSides(Qt::Edges cut) const
    {
        const int thirdWide = box_.width() / 3;
        const int thirdHigh = box_.height() / 3;
        const int across = box_.width() - 2 * thirdWide;
        const int down = box_.height() - 2 * thirdHigh;
        const struct {
            Qt::Edge edge;
            const char* name;
            QRect band;
        } sides[] = {
            {Qt::LeftEdge, "left", QRect(box_.left(), box_.top() + thirdHigh, band, down)},
            {Qt::TopEdge, "top", QRect(box_.left() + thirdWide, box_.top(), across, band)},
            {Qt::RightEdge, "right", QRect(box_.right() - band + 1, box_.top() + thirdHigh, band, down)},
            {Qt::BottomEdge, "bottom", QRect(box_.left() + thirdWide, box_.bottom() - band + 1, across, band)},
        };
        QStringList open;
        for (const auto& side : sides)
            if (!cut.testFlag(side.edge) && !any(side.band))
                open.append(QString::fromLatin1(side.name));
        return open;
    }

private:
    // How far in from a side of the box a ring's line lies: at the edge,
    // or a gap inside an unchanged border of its own colour.
    static constexpr int band = 8;

    std::size_t at(int x, int y) const { return std::size_t(y) * std::size_t(width_) + std::size_t(x); }

    bool any(const QRect& area) const
    {
        const QRect in = area.intersected(box_);
        for (int y = in.top(); y <= in.bottom(); ++y)
            for (int x = in.left(); x <= in.right(); ++x)
                if (changed_[at(x, y)])
                    return true;
        return false;
    }

    int width_;
    std::vector<bool> changed_;
    QRect box_;
    int count_ = 0;
};

// The sides where the control is clipped, `shown` being the part seen.
Qt::Edges cutSides(const QRect& shown, const QSize& size)
{
    Qt::Edges cut;
    cut.setFlag(Qt::LeftEdge, shown.left() > 0);
    cut.setFlag(Qt::TopEdge, shown.top() > 0);
    cut.setFlag(Qt::RightEdge, shown.right() < size.width() - 1);
    cut.setFlag(Qt::BottomEdge, shown.bottom() < size.height() - 1);
    return cut;
}

void dropFocus()
{
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    QCoreApplication::processEvents();
}

QString fault(const RingChange& change, Qt::Edges cut)
{
    if (change.count() < leastRing)
        return QStringLiteral("%1 pixels turned to or from the ring's colour").arg(change.count());
    const QStringList open = change.openSides(cut);
    if (!open.isEmpty())
        return QStringLiteral("no ring along the ") + open.join(QStringLiteral(", "));
    return {};
}

} // namespace focus_ring_census

QList<FocusRingCensus::Finding> FocusRingCensus::ringless(QWidget* window, const QColor& ring)
{
    using namespace focus_ring_census;
    // As the application sees it, which is what sends focus to widgets.
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitFor([window] { return window->isActiveWindow(); }))
        return {{window->objectName(), kind(window), QStringLiteral("the window never became active")}};
    // A control reached may rebuild what is around it.
    QList<QPointer<QWidget>> widgets{window};
    for (QWidget* child : window->findChildren<QWidget*>())
        widgets.append(child);
    QList<Finding> found;
    for (const QPointer<QWidget>& widget : widgets) {
        if (!widget || !reachedByTab(widget, window))
            continue;
        dropFocus();
        // Reached first, as a strip scrolls the control it reaches into
        // view; then read again where it stands once the focus has gone.
        window->setAttribute(Qt::WA_KeyboardFocusChange);
        widget->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (!widget || !widget->hasFocus())
            continue;
        const QRect seen = shownPart(widget, window);
        // Mostly out of view: it is read where it shows.
        if (seen.width() * 2 < widget->width() || seen.height() * 2 < widget->height())
            continue;
        const QRect area = QRect(widget->mapTo(window, seen.topLeft()), seen.size())
                               .adjusted(-margin, -margin, margin, margin)
                               .intersected(window->rect());
        const QImage reached = window->grab(area).toImage();
        dropFocus();
        if (!widget)
            continue;
        const QString wrong = fault(RingChange(window->grab(area).toImage(), reached, ring),
                                    cutSides(seen, widget->size()));
        if (!wrong.isEmpty())
            found.append({where(widget, window), kind(widget), wrong});
    }
    dropFocus();
    return found;
}
