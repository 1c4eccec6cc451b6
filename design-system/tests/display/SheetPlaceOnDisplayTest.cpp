#include "design-system/ui/SheetHost.h"
#include "testing/WaitFor.h"

#include <QtOpenGLWidgets/QOpenGLWidget>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtTest/QTest>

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

// A sheet lies centred over its window, also a sheet opened over a sheet,
// where no window manager frames either: the place Qt gives a dialog counts
// on a title bar and would set it above the middle.
TEST(SheetPlaceOnDisplay, SheetsLieCentredOverTheirWindow)
{
    QWidget window;
    window.setGeometry(240, 160, 800, 600);
    auto* anchor = new QWidget(&window);
    window.show();
    ASSERT_TRUE(waitFor([&] { return placeOnServer(&window) == QPoint(240, 160); }));

    SheetHost host(anchor);
    QWidget* inner = nullptr;
    host.present(QStringLiteral("outer"), [&] {
        auto* page = new QLabel(QStringLiteral("outer"));
        page->setFixedSize(500, 400);
        inner = new QWidget(page);
        return page;
    });
    QDialog* outer = host.dialog();
    ASSERT_NE(outer, nullptr);
    ASSERT_TRUE(waitFor([&] { return placeOnServer(outer) == outer->pos(); }));
    EXPECT_EQ(outer->geometry().center(), window.geometry().center());

    SheetHost second(inner);
    second.present(QStringLiteral("inner"), [] {
        auto* page = new QLabel(QStringLiteral("inner"));
        page->setFixedSize(300, 200);
        return page;
    });
    QDialog* sheet = second.dialog();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitFor([&] { return placeOnServer(sheet) == sheet->pos(); }));
    EXPECT_EQ(sheet->geometry().center(), outer->geometry().center());
}

// A page that gives up as it first shows (a web view that cannot start
// hands its address to the browser) closes its sheet from inside the
// sheet's showing; the window must take clicks again afterwards.
class GivesUpOnShow : public QLabel {
public:
    GivesUpOnShow() : QLabel(QStringLiteral("page")) { setFixedSize(300, 200); }

protected:
    void showEvent(QShowEvent* event) override
    {
        QLabel::showEvent(event);
        SheetHost::dismissSheet(this);
    }
};

// A click as the server would deliver it, through the window (so that a
// window blocked by a modal sheet drops it, as it drops the user's).
void clickOnWindow(QWidget* window, QWidget* target)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, target->mapTo(window, target->rect().center()));
}

TEST(SheetPlaceOnDisplay, AWindowTakesClicksAgainOnceASheetClosedAsItShowed)
{
    QWidget window;
    window.setGeometry(240, 160, 800, 600);
    auto* button = new QPushButton(QStringLiteral("press"), &window);
    button->setGeometry(20, 20, 120, 40);
    int presses = 0;
    QObject::connect(button, &QPushButton::clicked, [&presses] { ++presses; });
    window.show();
    ASSERT_TRUE(waitFor([&] { return placeOnServer(&window) == QPoint(240, 160); }));

    SheetHost host(&window);
    int dismissals = 0;
    QObject::connect(&host, &SheetHost::dismissed, [&dismissals] { ++dismissals; });
    host.present(QStringLiteral("page"), [] { return new GivesUpOnShow; });
    EXPECT_FALSE(host.dialog());
    EXPECT_EQ(dismissals, 1);
    QCoreApplication::processEvents();

    clickOnWindow(&window, button);
    EXPECT_EQ(presses, 1) << "the closed sheet still blocks its window";

    // A sheet that stays does hold its window, as the check above assumes.
    host.present(QStringLiteral("kept"), [] { return new QLabel(QStringLiteral("kept")); });
    ASSERT_TRUE(host.dialog());
    clickOnWindow(&window, button);
    EXPECT_EQ(presses, 1);
}

}  // namespace sheet_place_on_display_test
