#include "design-system/ui/SheetHost.h"
#include "testing/WaitFor.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace sheet_keys_on_display_test {

// The window that has the keyboard, as a second client of the display sees it.
Window keyboardFocus()
{
    Display* display = XOpenDisplay(qgetenv("DISPLAY").constData());
    if (!display)
        return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    XCloseDisplay(display);
    return focus;
}

// A key pressed on the keyboard: the server delivers it to the window that
// has the keyboard, whichever that is.
void pressKey(KeySym symbol)
{
    Display* display = XOpenDisplay(qgetenv("DISPLAY").constData());
    if (!display)
        return;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    XKeyEvent key{};
    key.display = display;
    key.window = focus;
    key.root = DefaultRootWindow(display);
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(display, symbol);
    key.time = CurrentTime;
    for (const int type : {KeyPress, KeyRelease}) {
        key.type = type;
        XSendEvent(display, focus, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&key));
    }
    XFlush(display);
    XCloseDisplay(display);
}

// An alert that comes up while the user types in a field of the window
// takes the keyboard from it: Return presses its default button, Escape
// closes it alone, and neither reaches the field below.
TEST(SheetKeysOnDisplay, AnAlertOverAFieldTakesReturnAndEscape)
{
    for (const KeySym key : {KeySym(XK_Return), KeySym(XK_Escape)}) {
        QWidget window;
        window.setGeometry(0, 0, 800, 600);
        auto* field = new QLineEdit(&window);
        int fieldReturns = 0;
        QObject::connect(field, &QLineEdit::returnPressed, [&] { ++fieldReturns; });
        window.show();
        window.activateWindow();
        field->setFocus();
        ASSERT_TRUE(waitFor([&] { return keyboardFocus() == Window(window.winId()) && field->hasFocus(); }));

        SheetHost host(field);
        int confirmed = 0;
        int dismissed = 0;
        QObject::connect(&host, &SheetHost::dismissed, [&] { ++dismissed; });
        host.present(QStringLiteral("alert"), [&] {
            auto* content = new QWidget;
            auto* buttons = new QHBoxLayout(content);
            auto* cancel = new QPushButton(QStringLiteral("Got it"), content);
            auto* confirm = new QPushButton(QStringLiteral("Copy"), content);
            confirm->setDefault(true);
            QObject::connect(confirm, &QPushButton::clicked, [&] { ++confirmed; });
            buttons->addWidget(cancel);
            buttons->addWidget(confirm);
            return content;
        });
        QDialog* sheet = host.dialog();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(waitFor([&] { return keyboardFocus() == Window(sheet->winId()) && sheet->isActiveWindow(); }));

        pressKey(key);
        if (key == XK_Return) {
            EXPECT_TRUE(waitFor([&] { return confirmed == 1; }));
        } else {
            EXPECT_TRUE(waitFor([&] { return !host.isPresented(); }));
            EXPECT_EQ(dismissed, 1);
            EXPECT_EQ(confirmed, 0);
            EXPECT_TRUE(window.isVisible());
        }
        EXPECT_EQ(fieldReturns, 0);
    }
}

}  // namespace sheet_keys_on_display_test
