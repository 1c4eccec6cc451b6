/*
 * Turns a window's picture into a short string of letters a test can compare. tabbedOnto makes the
 * picture, inward reads a line of its pixels, and ringThenFill gives the beginning such a reading
 * should have. Both string functions match colours through near.
 */
#include "testing/FocusRingReading.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <cstdlib>

namespace FocusRingReading {

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12
        && std::abs(a.blue() - b.blue()) <= 12;
}

QString inward(const QImage& image, QPoint from, QPoint step, int steps, const QColor& ring, const QColor& fill)
{
    QString read;
    for (int i = 0; i < steps; ++i) {
        const QColor pixel = image.pixelColor(from + i * step);
        // The ring is tried first, so a fill within 12 of it on each channel reads as 'r';
        // ringThenFill then gives ".r.r" instead of ".r.f".
        const QChar kind = near(pixel, ring) ? u'r' : near(pixel, fill) ? u'f' : u'.';
        if (read.isEmpty() || read.back() != kind)
            read.append(kind);
    }
    return read;
}

QString ringThenFill(const QColor& ring, const QColor& fill)
{
    return QStringLiteral(".r.") + (near(ring, fill) ? u'r' : u'f');
}

QImage tabbedOnto(QWidget& window, QWidget* control)
{
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(control, 0, Qt::AlignLeft);
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        return {};
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QCoreApplication::processEvents();
    return window.grab().toImage();
}

} // namespace FocusRingReading
