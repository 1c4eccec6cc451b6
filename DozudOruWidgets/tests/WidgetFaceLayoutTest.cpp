#include "DozudOruWidgets/views/SayWidgetView.h"
#include "DozudOruWidgets/views/WidgetButton.h"
#include "design-system/TypeScale.h"
#include "l10n/engine/L10n.h"
#include "testing/LanguageScope.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace widget_face_layout_test {

WidgetButton* chip(const QString& label)
{
    return new WidgetButton(label, {Qt::lightGray, Qt::black, 12, 10, 7, TypeScale::font(TypeScale::Style::caption, QFont::DemiBold)},
                            [] {});
}

// Given the width its size hint asks for, a button shows its whole label in
// every language; given less, it cuts it and tells the whole in its tooltip.
TEST(WidgetFaceLayout, AButtonAtItsSizeHintKeepsItsWholeLabel)
{
    for (const QString& label : {QStringLiteral("Buy…"), QStringLiteral("Напомнить завтра…"),
                                 QStringLiteral("Ертең еске салу…"), QStringLiteral("Not today")}) {
        std::unique_ptr<WidgetButton> button(chip(label));
        button->show();
        button->resize(button->sizeHint());
        EXPECT_EQ(button->text(), label);
        EXPECT_TRUE(button->toolTip().isEmpty());
        button->resize(button->sizeHint().width() - 12, button->sizeHint().height());
        EXPECT_NE(button->text(), label);
        EXPECT_EQ(button->toolTip(), label);
    }
}

// The medium Say widget shows all three shortcuts in every language: where
// the row is short of room their labels are shortened, never a chip left
// out, and none runs past the tile.
TEST(WidgetFaceLayout, TheSayChipsAllShowAndShortenTheirLabelsInANarrowTile)
{
    for (const char* language : {"en", "ru", "kk"}) {
        LanguageScope scope{QString::fromLatin1(language)};
        SayWidgetView say(ZazorEntry{QDateTime::currentDateTimeUtc(), std::nullopt}, WidgetFamily::medium);
        say.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&say));
        const QWidget* row = say.findChild<QWidget*>(QStringLiteral("sayChips"));
        ASSERT_TRUE(row) << language;
        const QRect tile = say.contentsRect();
        int right = 0;
        for (const char* key : {"widgets.say.buy", "widgets.say.remind", "widgets.say.call"}) {
            const auto* chip = row->findChild<WidgetButton*>(QString::fromLatin1(key));
            ASSERT_TRUE(chip) << language << " " << key;
            EXPECT_TRUE(chip->isVisible()) << language << " " << key;
            EXPECT_EQ(chip->fullText(), L10n::string(QString::fromLatin1(key)));
            EXPECT_GE(chip->x(), right) << "chips in order, apart";
            right = chip->geometry().right() + 1 + 6;
            EXPECT_LE(row->mapTo(&say, chip->geometry().bottomRight()).x(), tile.right()) << language << " " << key;
            if (chip->text() != chip->fullText()) {
                EXPECT_EQ(chip->toolTip(), chip->fullText());
            }
        }
    }
}

}  // namespace widget_face_layout_test
