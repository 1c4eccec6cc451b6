#include "design-system/ui/GrowingTextField.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace growing_text_field_test {

// A text too long for one line wraps and the field grows to show all of it
// (and shrinks back); Return and pasted line breaks keep it one paragraph.
TEST(GrowingTextField, GrowsWithItsWrappedLinesAndKeepsOneParagraph)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* field = new GrowingTextField(QStringLiteral("Buy bread"));
    field->setJoinsPastedLines(true);
    column->addWidget(field);
    column->addStretch();
    window.resize(220, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int one = field->height();
    EXPECT_GE(one, field->fontMetrics().lineSpacing());

    field->setText(QStringLiteral("Call the plumber about the leaking kitchen tap before the weekend").repeated(2));
    QCoreApplication::processEvents();
    EXPECT_GE(field->height(), one + 2 * field->fontMetrics().lineSpacing()) << "every wrapped line shows";
    EXPECT_EQ(field->verticalScrollBar()->maximum(), 0) << "nothing scrolls out of sight";

    field->setText(QStringLiteral("Buy bread"));
    QCoreApplication::processEvents();
    EXPECT_EQ(field->height(), one);

    field->setFocus();
    field->moveCursor(QTextCursor::End);
    QTest::keyClick(field, Qt::Key_Return);
    QGuiApplication::clipboard()->setText(QStringLiteral("\nand milk"));
    field->paste();
    EXPECT_EQ(field->text(), QStringLiteral("Buy bread and milk"));

    // An owner that listens is told of Return; the key stops at the field.
    int told = 0;
    QObject::connect(field, &GrowingTextField::returnPressed, field, [&told] { ++told; });
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(field->text(), QStringLiteral("Buy bread and milk"));
}

// The strike line crosses every wrapped line in its own colour while the
// text keeps the text colour; without it nothing of that colour is drawn.
TEST(GrowingTextField, StrikesEveryLineInItsOwnColour)
{
    GrowingTextField field(QStringLiteral("Call the plumber about the leaking kitchen tap before the weekend"));
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    field.setPalette(palette);
    field.resize(160, 200);
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    field.resize(160, field.sizeHint().height());
    QCoreApplication::processEvents();
    ASSERT_GT(field.lineCount(), 1);

    // The rows of the picture where the strike colour runs across the text.
    const auto struckRows = [&field] {
        const QImage picture = field.grab().toImage();
        QList<int> rows;
        for (int y = 0; y < picture.height(); ++y) {
            int red = 0;
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                red += pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80;
            }
            if (red > picture.width() / 4 && (rows.isEmpty() || rows.last() < y - 1))
                rows.append(y);
        }
        return rows;
    };
    EXPECT_TRUE(struckRows().isEmpty());
    field.setStrikeLine(DynamicColor(QStringLiteral("#FF0000"), QStringLiteral("#FF0000")));
    EXPECT_EQ(struckRows().size(), field.lineCount()) << "one line through each wrapped line";
    EXPECT_FALSE(field.font().strikeOut());
    field.setStrikeLine(std::nullopt);
    EXPECT_TRUE(struckRows().isEmpty());
}

}  // namespace growing_text_field_test
