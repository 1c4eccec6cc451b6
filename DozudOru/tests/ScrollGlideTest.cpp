#include "DozudOru/root/motion/ScrollGlide.h"
#include "design-system/ui/Animations.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QVariantAnimation>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

// A glide passes through the values between and lands on the value asked,
// kept inside the bar's range; a second glide turns from where the first
// one stands; with animations off the bar jumps.
TEST(ScrollGlide, GlidesLandsAndTurnsFromWhereItStands)
{
    const bool animated = Animations::enabled();
    const auto restore = qScopeGuard([animated] { Animations::setEnabled(animated); });
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 1000);
    bar.show();

    Animations::setEnabled(false);
    ScrollGlide::to(&bar, 400);
    EXPECT_EQ(bar.value(), 400);
    EXPECT_EQ(bar.findChild<QVariantAnimation*>(), nullptr);

    Animations::setEnabled(true);
    ScrollGlide::to(&bar, 5000);
    auto* first = bar.findChild<QVariantAnimation*>();
    ASSERT_NE(first, nullptr);
    first->pause();
    first->setCurrentTime(first->duration() / 2);
    const int midway = bar.value();
    EXPECT_GT(midway, 400);
    EXPECT_LT(midway, 1000) << "on its way, not there at once";

    ScrollGlide::to(&bar, 0);
    const QList<QVariantAnimation*> glides = bar.findChildren<QVariantAnimation*>();
    ASSERT_EQ(glides.size(), 1) << "one glide a bar";
    QVariantAnimation* second = glides.first();
    second->pause();
    EXPECT_EQ(second->startValue().toInt(), midway);
    second->setCurrentTime(second->duration());
    EXPECT_EQ(bar.value(), 0);
}
