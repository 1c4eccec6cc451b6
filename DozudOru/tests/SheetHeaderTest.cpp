#include "DozudOru/mainwindow/SheetHeader.h"

#include "design-system/ui/ElidedLabel.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace sheet_header_test {

// However long the title, it stays between the buttons, centred, and ends in
// an ellipsis; a short one is shown whole.
TEST(SheetHeader, ALongTitleStaysClearOfTheButtons)
{
    const QString longTitle = QStringLiteral("Саяжайдағы көктемгі жұмыстардың толық тізімі мен кестесі");
    SheetHeader header(longTitle);
    QPushButton* cancel = header.addCancelButton(QStringLiteral("cancel"), [] {});
    QPushButton* done = header.addDoneButton(QStringLiteral("done"), [] {});
    header.resize(420, header.sizeHint().height());
    header.show();
    QApplication::processEvents();

    const auto* title = qobject_cast<ElidedLabel*>(header.titleLabel());
    ASSERT_NE(title, nullptr);
    EXPECT_GT(title->geometry().left(), cancel->geometry().right());
    EXPECT_LT(title->geometry().right(), done->geometry().left());
    EXPECT_NEAR(title->geometry().center().x(), header.width() / 2, 2);
    EXPECT_TRUE(title->isElided());
    EXPECT_EQ(title->text(), longTitle);

    header.titleLabel()->setText(QStringLiteral("Poll"));
    QApplication::processEvents();
    EXPECT_FALSE(title->isElided());
}

}  // namespace sheet_header_test
