#pragma once

#include <QtCore/QEvent>
#include <QtGui/QBackingStore>
#include <QtGui/QImage>
#include <QtGui/QPaintEvent>
#include <QtGui/QRegion>
#include <QtWidgets/QWidget>

// The parts of a widget each paint event asked for, from when it is made.
class PaintsSeen : public QObject {
public:
    explicit PaintsSeen(QWidget& widget) { widget.installEventFilter(this); }
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

// What a top-level window shows, as its painting left it (the offscreen
// platform's picture of it), beside what painting it whole gives now: the
// pixels whose colours differ by more than a rounding.
inline int pixelsUnlikeAWholePaint(QWidget& window)
{
    const auto* device = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    if (!device)
        return -1;
    const QImage shown = device->copy(window.rect()).convertToFormat(QImage::Format_RGB32);
    QImage whole(window.size(), QImage::Format_RGB32);
    window.render(&whole);
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            const QColor a = shown.pixelColor(x, y);
            const QColor b = whole.pixelColor(x, y);
            differing += std::abs(a.red() - b.red()) > 2 || std::abs(a.green() - b.green()) > 2
                         || std::abs(a.blue() - b.blue()) > 2;
        }
    return differing;
}
