/*
 * Shows the start window and checks its title and the label found by object name; the label counts
 * as visible only once its window is shown.
 */
#include "DozudOru/app/StartWindow.h"

#include <QtWidgets/QLabel>

TEST(StartWindow, ShowsTheProgramName)
{
    StartWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zazor"));
    auto* label = window.findChild<QLabel*>(QStringLiteral("programName"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Zazor"));
    EXPECT_TRUE(label->isVisible());
}
