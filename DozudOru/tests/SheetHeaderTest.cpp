#include "DozudOru/mainwindow/SheetHeader.h"

#include "design-system/ui/ElidedLabel.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace sheet_header_test {

// Where the title's text is drawn, in the header's coordinates.
QRect textArea(const QLabel* title)
{
    return title->contentsRect().translated(title->pos());
}

// However long the title, it stays between the buttons and ends in an
// ellipsis; a short one is shown whole, centred on the bar.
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
    EXPECT_GT(textArea(title).left(), cancel->geometry().right());
    EXPECT_LT(textArea(title).right(), done->geometry().left());
    EXPECT_TRUE(title->isElided());
    EXPECT_EQ(title->text(), longTitle);

    header.titleLabel()->setText(QStringLiteral("Poll"));
    QApplication::processEvents();
    EXPECT_FALSE(title->isElided());
    EXPECT_NEAR(textArea(title).center().x(), header.width() / 2, 2);
}

// A title that does not fit centred beside a wide confirmation button, but
// fits in the room between the two buttons, moves off the middle and is
// shown whole.
TEST(SheetHeader, ATitleBesideAWideButtonTakesTheRoomBetween)
{
    SheetHeader header(QStringLiteral("Новая привычка"));
    QPushButton* cancel = header.addCancelButton(QStringLiteral("cancel"), [] {});
    QPushButton* done = header.addDoneButton(QStringLiteral("done"), [] {});
    done->setText(QStringLiteral("Начать привычку"));
    header.resize(480, header.sizeHint().height());
    header.show();
    QApplication::processEvents();

    const auto* title = qobject_cast<ElidedLabel*>(header.titleLabel());
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isElided());
    EXPECT_GT(textArea(title).left(), cancel->geometry().right());
    EXPECT_LT(textArea(title).right(), done->geometry().left());
}

}  // namespace sheet_header_test
