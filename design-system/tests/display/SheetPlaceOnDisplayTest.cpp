#include "design-system/ui/SheetHost.h"
#include "testing/WaitFor.h"

#include <QtOpenGLWidgets/QOpenGLWidget>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>

#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace sheet_place_on_display_test {

// Where the server holds a top-level window, as a second client of the
// display sees it.
std::optional<QPoint> placeOnServer(QWidget* window)
{
    Display* display = XOpenDisplay(qgetenv("DISPLAY").constData());
    if (!display)
        return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = 0;
    const bool found = XTranslateCoordinates(display, Window(window->winId()), DefaultRootWindow(display), 0, 0, &x,
                                             &y, &child);
    XCloseDisplay(display);
    return found ? std::optional(QPoint(x, y)) : std::nullopt;
}

// A sheet whose window is made again after it shows (a web page's drawing
// asks for another kind of window) stays over its window: with no window
// manager to place it, a window made anew without a place of its own
// would go to the screen's corner.
TEST(SheetPlaceOnDisplay, ASheetMadeAgainStaysCentredOverItsWindow)
{
    QWidget window;
    window.setGeometry(240, 160, 800, 600);
    auto* anchor = new QWidget(&window);
    window.show();
    ASSERT_TRUE(waitFor([&] { return placeOnServer(&window) == QPoint(240, 160); }));

    SheetHost host(anchor);
    host.present(QStringLiteral("page"), [] {
        auto* page = new QLabel(QStringLiteral("page"));
        page->setFixedSize(300, 200);
        return page;
    });
    QDialog* sheet = host.dialog();
    ASSERT_NE(sheet, nullptr);
    const QPoint centred = sheet->pos();
    EXPECT_GT(centred.x(), 240);
    EXPECT_GT(centred.y(), 160);
    ASSERT_TRUE(waitFor([&] { return placeOnServer(sheet) == centred; }));

    auto* surface = new QOpenGLWidget;
    surface->setFixedSize(40, 40);
    sheet->layout()->addWidget(surface);
    surface->show();
    EXPECT_TRUE(waitFor([&] { return placeOnServer(sheet) == centred; }))
        << placeOnServer(sheet).value_or(QPoint()).x() << "," << placeOnServer(sheet).value_or(QPoint()).y();
}

}  // namespace sheet_place_on_display_test
