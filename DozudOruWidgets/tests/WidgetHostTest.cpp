#include "DozudOruWidgets/bundle/BundleWidgetProvider.h"
#include "DozudOruWidgets/host/WidgetHost.h"
#include "DozudOruWidgets/host/WidgetWindow.h"
#include "DozudOruWidgets/views/WidgetLinkTarget.h"
#include "ZazorKit/exchange/WidgetShared.h"
#include "testing/WaitFor.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

namespace widget_host_test {

class WidgetHostTest : public ::testing::Test {
protected:
    BundleWidgetProvider provider;
    QList<QUrl> opened;

    void SetUp() override
    {
        QSettings().clear();
        WidgetLinkTarget::setOpener([this](const QUrl& url) { opened << url; });
    }
    void TearDown() override
    {
        WidgetLinkTarget::setOpener({});
        QSettings().clear();
    }
};

// The first start shows Today in its middle size; what the user places and
// sizes comes back at the next start; an unknown kind is skipped.
TEST_F(WidgetHostTest, WidgetsComeBackWhereTheUserLeftThem)
{
    {
        WidgetHost host(provider);
        host.restore();
        ASSERT_EQ(host.windows().size(), 1);
        EXPECT_EQ(host.windows().first()->kind(), WidgetShared::todayKind);
        EXPECT_EQ(host.windows().first()->family(), QStringLiteral("medium"));
        host.windows().first()->setFamily(QStringLiteral("large"));
        host.windows().first()->move(40, 60);
        host.add(WidgetShared::habitsKind, QStringLiteral("large"), QPoint(300, 60));
        EXPECT_EQ(host.windows().last()->family(), QStringLiteral("small")) << "habits come in one size";
        EXPECT_EQ(host.add(QStringLiteral("app.zazor.widget.gone"), QStringLiteral("small")), nullptr);
    }
    WidgetHost again(provider);
    again.restore();
    ASSERT_EQ(again.windows().size(), 2);
    EXPECT_EQ(again.windows()[0]->family(), QStringLiteral("large"));
    EXPECT_EQ(again.windows()[0]->pos(), QPoint(40, 60));
    EXPECT_EQ(again.windows()[1]->kind(), WidgetShared::habitsKind);
}

// A click on the quick-capture tile opens voice capture; a drag opens
// nothing.
TEST_F(WidgetHostTest, AClickOpensTheLinkAndADragDoesNot)
{
    WidgetWindow window(provider, WidgetShared::sayKind, QStringLiteral("small"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, eventWaitMs));
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(85, 85));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("zazor://voice"))});
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(85, 85));
    QTest::mouseMove(&window, QPoint(140, 140));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(140, 140));
    EXPECT_EQ(opened.size(), 1);
}

// The Delete key removes no widget: the menu's Remove does.
TEST_F(WidgetHostTest, TheDeleteKeyRemovesNoWidget)
{
    WidgetWindow window(provider, WidgetShared::nextKind, QStringLiteral("small"));
    int removals = 0;
    QObject::connect(&window, &WidgetWindow::removeRequested, [&removals] { ++removals; });
    QTest::keyClick(&window, Qt::Key_Delete);
    EXPECT_EQ(removals, 0);
}

// A click beside a face's links opens the program as it is: anywhere on the
// next task, on the quick capture's header, texts, rows and background;
// its field, microphone and chips keep their own links.
TEST_F(WidgetHostTest, AClickBesideTheLinksOpensTheProgram)
{
    const QUrl program(QStringLiteral("zazor://"));
    {
        WidgetWindow next(provider, WidgetShared::nextKind, QStringLiteral("small"));
        next.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&next, eventWaitMs));
        QTest::mouseClick(&next, Qt::LeftButton, {}, next.rect().center());
        EXPECT_EQ(opened, QList<QUrl>{program});
    }
    for (const char* family : {"medium", "large"}) {
        opened.clear();
        WidgetWindow say(provider, WidgetShared::sayKind, QString::fromLatin1(family));
        say.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&say, eventWaitMs));
        QList<QLabel*> texts;
        for (QLabel* label : say.findChildren<QLabel*>())
            if (!label->text().isEmpty() && !qobject_cast<QAbstractButton*>(label->parentWidget()))
                texts.append(label);
        ASSERT_FALSE(texts.isEmpty()) << family;
        QTest::mouseClick(texts.first(), Qt::LeftButton);
        QTest::mouseClick(&say, Qt::LeftButton, {}, QPoint(say.width() / 2, say.height() - 4));
        EXPECT_EQ(opened, (QList<QUrl>{program, program})) << family;
        QTest::mouseClick(say.findChild<QWidget*>(QStringLiteral("mic")), Qt::LeftButton);
        EXPECT_EQ(opened.last(), QUrl(QStringLiteral("zazor://voice"))) << family;
    }
}

}  // namespace widget_host_test
