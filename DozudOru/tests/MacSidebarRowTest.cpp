#include "DozudOru/app/MacSidebarRow.h"

#include "design-system/MonospacedDigits.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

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

// Counts the layout requests a widget receives.
class LayoutRequests : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// The desktop's locale changing while the sidebar shows reaches every
// widget through the application: a row then writes its count again in
// the locale and asks the sidebar for its width anew.
TEST(MacSidebarRow, AChangeOfTheDesktopsLocaleWritesTheCountAgain)
{
    QWidget sidebar;
    auto* column = new QVBoxLayout(&sidebar);
    auto* row = new MacSidebarRow(QStringLiteral("row"), QStringLiteral("Inbox"), QString(), &sidebar);
    row->setCount(1234);
    column->addWidget(row);
    sidebar.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(row->accessibleDescription(), QLocale::system().toString(1234));
    LayoutRequests requests;
    sidebar.installEventFilter(&requests);

    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    QCoreApplication::processEvents();
    EXPECT_GT(requests.count, 0) << "the row's width is measured again";
    EXPECT_EQ(row->accessibleDescription(), row->countText());
}

}  // namespace mac_sidebar_row_test
