#include "design-system/ui/WindowFront.h"

#include "design-system/ui/SheetHost.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

namespace window_front_test {

// A window brought forward while its sheet and a question over that sheet
// are up is raised under them, the question on top: raised alone it would
// cover the sheet that blocks it. A sheet that just closed is no part of it.
TEST(WindowFront, TheWindowComesForwardUnderItsSheetAndTheQuestionOverIt)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    QWidget other;
    other.show();
    SheetHost closing(&window);
    closing.present(QStringLiteral("closed"), [] { return new QLabel(QStringLiteral("closed")); });
    QDialog* closed = closing.dialog();
    ASSERT_NE(closed, nullptr);
    closing.present(QString(), {});
    SheetHost host(&window);
    QLabel* content = nullptr;
    host.present(QStringLiteral("sheet"), [&content] { return content = new QLabel(QStringLiteral("sheet")); });
    ASSERT_NE(host.dialog(), nullptr);
    EXPECT_EQ(WindowFront::stack(&window), (QList<QWidget*>{&window, host.dialog()}));

    auto* question = new QMessageBox(content);
    question->setWindowModality(Qt::WindowModal);
    question->open();
    EXPECT_EQ(WindowFront::stack(&window), (QList<QWidget*>{&window, host.dialog(), question}));
    EXPECT_EQ(WindowFront::stack(&other), QList<QWidget*>{&other});
    WindowFront::bring(&window);
    EXPECT_TRUE(question->isVisible());
    EXPECT_TRUE(window.isVisible());
}

}  // namespace window_front_test
