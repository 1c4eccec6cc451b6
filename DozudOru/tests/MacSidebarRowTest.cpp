#include "DozudOru/app/MacSidebarRow.h"

#include "design-system/MonospacedDigits.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <optional>

namespace mac_sidebar_row_test {

// The row's own geometry: an inset of 4 on each side, padding 10 at each
// end, and a 16-point symbol with 4 beside it.
constexpr int titleLeft = 4 + 10 + 16 + 4;

QImage painted(MacSidebarRow& row)
{
    QImage image(row.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    row.render(&image);
    return image;
}

// A title and count shaped once for the sidebar's width are drawn as
// drawing their text in their places draws them, and ask for the width
// their measure gives.
TEST(MacSidebarRow, DrawsAndMeasuresItsTitleAndCountAsTheTextTheyAre)
{
    const QString titles[] = {QStringLiteral("Today"), QStringLiteral("Island 12"), QStringLiteral("Wave, fjord & AVA"),
                              QStringLiteral("Trailing space "), QStringLiteral("Семья"), QStringLiteral("Ölüdeniz")};
    const std::optional<qint64> counts[] = {std::nullopt, 7, 1234};
    const QFont body = TypeScale::font(TypeScale::Style::body);
    const QFont caption = MonospacedDigits::of(TypeScale::font(TypeScale::Style::caption));
    for (const QString& title : titles) {
        for (const std::optional<qint64> count : counts) {
            MacSidebarRow row(QStringLiteral("row"), title, QString());
            row.setCount(count);
            row.resize(300, 30);
            const QString number = row.countText();
            const int countWidth = number.isEmpty() ? 0 : QFontMetrics(caption).horizontalAdvance(number) + 4;
            EXPECT_EQ(row.neededWidth(), 4 + titleLeft + QFontMetrics(body).horizontalAdvance(title) + countWidth + 10)
                << title.toStdString();

            // The same row without a title or count, with them drawn as text over it.
            MacSidebarRow blank(QStringLiteral("row"), QString(), QString());
            blank.resize(row.size());
            QImage expected = painted(blank);
            {
                QPainter painter(&expected);
                const QRectF area = QRectF(blank.rect()).adjusted(4, 1, -4, -1);
                painter.setFont(body);
                painter.setPen(Theme::text().current());
                painter.drawText(area.adjusted(titleLeft - 4, 0, -(10 + countWidth), 0), Qt::AlignVCenter | Qt::AlignLeft,
                                 title);
                painter.setFont(caption);
                painter.setPen(Theme::textMuted().current());
                painter.drawText(area.adjusted(0, 0, -10, 0), Qt::AlignVCenter | Qt::AlignRight, number);
            }
            EXPECT_EQ(painted(row), expected) << title.toStdString() << " " << number.toStdString();
        }
    }
}

}  // namespace mac_sidebar_row_test
