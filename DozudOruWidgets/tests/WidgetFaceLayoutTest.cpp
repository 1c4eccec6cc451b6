#include "DozudOruWidgets/views/FittingRow.h"
#include "DozudOruWidgets/views/WidgetButton.h"
#include "design-system/TypeScale.h"

#include <gtest/gtest.h>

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

// A row too narrow for all its buttons leaves the last ones out whole
// rather than cutting them.
TEST(WidgetFaceLayout, ARowLeavesOutTheButtonsThatDoNotFit)
{
    FittingRow row(6);
    WidgetButton* first = chip(QStringLiteral("Сатып алу…"));
    WidgetButton* second = chip(QStringLiteral("Ертең еске салу…"));
    WidgetButton* third = chip(QStringLiteral("Қоңырау шалу…"));
    for (WidgetButton* button : {first, second, third})
        row.add(button);
    const int two = first->sizeHint().width() + 6 + second->sizeHint().width();
    row.resize(two + 6 + third->sizeHint().width() - 1, row.sizeHint().height());
    row.show();
    QApplication::processEvents();
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(third->isVisible());
    for (WidgetButton* button : {first, second})
        EXPECT_EQ(button->text(), button->fullText());

    row.resize(row.sizeHint());
    QApplication::processEvents();
    EXPECT_TRUE(third->isVisible());
    EXPECT_EQ(third->text(), third->fullText());
}

}  // namespace widget_face_layout_test
