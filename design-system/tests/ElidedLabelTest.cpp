#include "design-system/ui/ElidedLabel.h"

#include "design-system/Appearance.h"
#include "testing/WaitFor.h"

#include <QtGui/QHelpEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>

#include <gtest/gtest.h>

#include <functional>

namespace elided_label_test {

const QString longTitle = QStringLiteral("Отбасылық саяжайдағы көктемгі жұмыстардың толық тізімі");

// A title beside a button in a row narrower than the title.
TEST(ElidedLabel, ANarrowRowCutsTheTitleBeforeTheButtonAndTheTooltipTellsTheRest)
{
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* title = new ElidedLabel(longTitle);
    auto* button = new QToolButton;
    button->setText(QStringLiteral("…"));
    layout->addWidget(title, 1);
    layout->addWidget(button);
    row.resize(220, 40);
    row.show();
    QApplication::processEvents();

    EXPECT_LE(title->geometry().right(), button->geometry().left());
    EXPECT_TRUE(title->isElided());
    EXPECT_TRUE(title->shownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(title->text(), longTitle);
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), title->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(title, &help);
    EXPECT_EQ(QToolTip::text(), longTitle);

    // With room enough the title is whole and has no tooltip of its own.
    row.resize(1200, 40);
    QApplication::processEvents();
    EXPECT_FALSE(title->isElided());
    QApplication::sendEvent(title, &help);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible() || QToolTip::text().isEmpty(); }, eventWaitMs));
}

// A short text in a row of fixed pieces (a count before its words) takes
// no more than its own width: the words beside it keep their room.
TEST(ElidedLabel, AShortTextFixedInARowTakesOnlyItsOwnWidth)
{
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* count = new ElidedLabel(QStringLiteral("4"));
    QFont large = count->font();
    large.setPixelSize(28);
    count->setFont(large);
    count->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* words = new ElidedLabel(QStringLiteral("дела осталось"));
    layout->addWidget(count);
    layout->addWidget(words, 1);
    row.resize(count->sizeHint().width() + layout->spacing() + words->sizeHint().width(), 40);
    row.show();
    QApplication::processEvents();

    EXPECT_EQ(count->width(), count->sizeHint().width());
    EXPECT_FALSE(words->isElided());
}

// A label over a moving scene keeps its drawn text: painting it again
// copies the picture, and each change of what it shows draws it anew, so
// that it looks as the label drawn without a kept picture does.
TEST(ElidedLabel, AKeptPictureIsDrawnAgainWhenWhatTheLabelShowsChanges)
{
    const struct {
        const char* what;
        std::function<void(ElidedLabel&)> change;
    } changes[] = {
        {"text", [](ElidedLabel& label) { label.setText(QStringLiteral("Саяжай")); }},
        {"font", [](ElidedLabel& label) {
             QFont font = label.font();
             font.setPointSizeF(font.pointSizeF() + 5);
             font.setBold(true);
             label.setFont(font);
         }},
        {"scheme", [](ElidedLabel&) { Appearance::instance().setPreference(Appearance::Preference::dark); }},
        {"colour", [](ElidedLabel& label) {
             QPalette palette = label.palette();
             palette.setColor(QPalette::WindowText, QColor(200, 30, 60));
             label.setPalette(palette);
         }},
        {"width", [](ElidedLabel& label) { label.resize(40, label.height()); }},
    };
    Appearance::instance().setPreference(Appearance::Preference::light);
    ElidedLabel label(QStringLiteral("Home"));
    label.setKeepsPicture(true);
    label.resize(180, 30);
    const QImage first = label.grab().toImage();
    EXPECT_EQ(label.pictureDraws(), 1);
    EXPECT_EQ(label.grab().toImage(), first);
    EXPECT_EQ(label.pictureDraws(), 1) << "nothing changed, so the picture is copied";
    ElidedLabel plain(QStringLiteral("Home"));
    plain.resize(180, 30);
    EXPECT_EQ(plain.grab().toImage(), first) << "kept or not, the label looks the same";

    for (const auto& step : changes) {
        const int before = label.pictureDraws();
        step.change(label);
        const QImage shown = label.grab().toImage();
        EXPECT_EQ(label.pictureDraws(), before + 1) << step.what;
        label.setKeepsPicture(false);
        EXPECT_EQ(shown, label.grab().toImage()) << step.what << ": the kept picture is the text as drawn now";
        label.setKeepsPicture(true);
        label.grab();
    }
    Appearance::instance().setPreference(Appearance::Preference::system);
}

}  // namespace elided_label_test
