#include "design-system/ui/WindowFront.h"
#include "testing/WaitFor.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace window_front_on_display_test {

// The server's stacking of the given top-level windows, bottom to top, as a
// second client of the display sees it.
QList<QWidget*> stacking(const QList<QWidget*>& windows)
{
    QList<QWidget*> order;
    Display* display = XOpenDisplay(qgetenv("DISPLAY").constData());
    if (!display)
        return order;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            for (QWidget* window : windows) {
                if (Window(window->winId()) == children[i])
                    order.append(window);
            }
        }
        if (children)
            XFree(children);
    }
    XCloseDisplay(display);
    return order;
}

bool stackedAs(const QList<QWidget*>& bottomToTop)
{
    return waitFor([&] { return stacking(bottomToTop) == bottomToTop; });
}

// With no window manager nothing keeps a window-modal dialog over its
// window: the window raised alone covers the sheet that blocks it, and
// takes no click or key at all. Brought to the front, it comes under its
// sheet and the question over that.
TEST(WindowFrontOnDisplay, TheWindowComesForwardUnderItsSheetAndTheQuestionOverIt)
{
    QMainWindow window;
    window.setGeometry(0, 0, 640, 480);
    window.show();
    auto* sheet = new QDialog(&window);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setGeometry(100, 60, 320, 300);
    sheet->show();
    auto* question = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Discard?"), QStringLiteral("Discard?"),
                                     QMessageBox::NoButton, sheet);
    question->setWindowModality(Qt::WindowModal);
    question->open();
    const QList<QWidget*> windows{&window, sheet, question};
    ASSERT_TRUE(stackedAs(windows)) << "each new window maps on top";

    window.raise();
    ASSERT_TRUE(stackedAs({sheet, question, &window})) << "the window alone goes over what blocks it";

    WindowFront::bring(&window);
    EXPECT_TRUE(stackedAs(windows));
    EXPECT_EQ(QGuiApplication::modalWindow(), question->windowHandle());
}

}  // namespace window_front_on_display_test
