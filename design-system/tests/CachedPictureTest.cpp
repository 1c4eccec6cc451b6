#include "design-system/ui/CachedPicture.h"
#include "design-system/ui/CachedToolButton.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace cached_picture_test {

// The picture is drawn once and copied while its size, pixel ratio, colour
// and key stay; a change of any of them draws it anew, at that ratio.
TEST(CachedPicture, IsDrawnAgainOnlyWhenItsSizeRatioColourOrKeyChange)
{
    CachedPicture picture;
    int drawn = 0;
    const auto draw = [&drawn](QPainter& painter) {
        ++drawn;
        painter.fillRect(QRect(0, 0, 4, 4), Qt::white);
    };
    const struct {
        QSize size;
        qreal ratio;
        QColor colour;
        quint64 key;
        int draws;
    } steps[] = {
        {{20, 10}, 1, Qt::black, 1, 1}, {{20, 10}, 1, Qt::black, 1, 1}, {{20, 10}, 2, Qt::black, 1, 2},
        {{20, 10}, 2, Qt::black, 1, 2}, {{21, 10}, 2, Qt::black, 1, 3}, {{21, 10}, 2, Qt::red, 1, 4},
        {{21, 10}, 2, Qt::red, 2, 5},   {{21, 10}, 2, Qt::red, 2, 5},
    };
    for (const auto& step : steps) {
        const QPixmap& pixmap = picture.picture(step.size, step.ratio, step.colour, step.key, draw);
        EXPECT_EQ(drawn, step.draws) << step.key << " at " << step.ratio;
        EXPECT_EQ(picture.draws(), step.draws);
        EXPECT_EQ(pixmap.devicePixelRatio(), step.ratio);
        EXPECT_EQ(pixmap.size(), step.size * step.ratio);
    }
    EXPECT_TRUE(picture.picture(QSize(0, 8), 1, Qt::red, 3, draw).isNull());
    EXPECT_EQ(drawn, 5) << "an empty picture draws nothing";
}

// A tool button over a moving scene keeps its face; what changes it
// (text, icon, check, enabled, size) draws it anew, and then it looks as a
// button made with that change does.
TEST(CachedToolButton, IsDrawnAgainWhenWhatItShowsChanges)
{
    const auto made = [] {
        auto button = std::make_unique<CachedToolButton>();
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setText(QStringLiteral("Enter"));
        button->setCheckable(true);
        button->resize(110, 32);
        return button;
    };
    QPixmap dot(8, 8);
    dot.fill(QColor(20, 120, 220));
    const struct {
        const char* what;
        std::function<void(CachedToolButton&)> change;
    } changes[] = {
        {"text", [](CachedToolButton& button) { button.setText(QStringLiteral("Кіру")); }},
        {"icon", [dot](CachedToolButton& button) { button.setIcon(QIcon(dot)); }},
        {"checked", [](CachedToolButton& button) { button.setChecked(true); }},
        {"disabled", [](CachedToolButton& button) { button.setEnabled(false); }},
        {"size", [](CachedToolButton& button) { button.resize(80, 40); }},
    };
    const std::unique_ptr<CachedToolButton> button = made();
    const QImage first = button->grab().toImage();
    EXPECT_EQ(button->pictureDraws(), 1);
    EXPECT_EQ(button->grab().toImage(), first);
    EXPECT_EQ(button->pictureDraws(), 1) << "nothing changed, so the face is copied";
    for (std::size_t k = 0; k < std::size(changes); ++k) {
        const int before = button->pictureDraws();
        changes[k].change(*button);
        const QImage shown = button->grab().toImage();
        EXPECT_EQ(button->pictureDraws(), before + 1) << changes[k].what;
        const std::unique_ptr<CachedToolButton> fresh = made();
        for (std::size_t i = 0; i <= k; ++i)
            changes[i].change(*fresh);
        EXPECT_EQ(shown, fresh->grab().toImage()) << changes[k].what;
    }
}

}  // namespace cached_picture_test
