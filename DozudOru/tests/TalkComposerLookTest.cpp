#include "DozudOru/root/layout/AdaptiveGridLayout.h"
#include "DozudOru/talk/composer/TalkAiBar.h"
#include "DozudOru/talk/composer/TalkAiToggle.h"
#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "DozudOru/talk/composer/TalkComposerView.h"
#include "DozudOru/talk/composer/TalkEmojiPanel.h"
#include "DozudOru/talk/composer/TalkRecordButton.h"
#include "DozudOru/talk/composer/TalkRecordHint.h"
#include "DozudOru/talk/composer/TalkRecordLockChip.h"
#include "DozudOru/talk/composer/TalkRecordingController.h"
#include "api/client/JsonReader.h"
#include "api/schema/Schemas/TalkAiState.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Talk.h"
#include "testing/InMemoryMediaCapture.h"
#include "testing/ManualClock.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace talk_composer_look_test {

using namespace std::chrono_literals;
using Components::Schemas::TalkAiState;
using Components::Schemas::TalkConfig;
using Components::Schemas::TalkMessage;

int distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// `colour` at `alpha` over `ground`.
QColor over(QColor colour, double alpha, const QColor& ground)
{
    return QColor::fromRgbF(colour.redF() * alpha + ground.redF() * (1 - alpha),
                            colour.greenF() * alpha + ground.greenF() * (1 - alpha),
                            colour.blueF() * alpha + ground.blueF() * (1 - alpha));
}

// Whether some pixel of `image` lies within a few steps of `colour`.
bool shows(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (distance(image.pixelColor(x, y), colour) < 40)
                return true;
    return false;
}

class TalkComposerLook : public ::testing::Test {
protected:
    void SetUp() override
    {
        L10n::configure(QStringLiteral("en"), {});
        view.setConfig(TalkConfig::fromJson(JsonReader::parse(
            R"({"chats":true,"calls":true,"video":true,"direct":true,"files":true,"voice":true,"toItem":true,
                "fileMaxMb":20,"callMaxParticipants":8,"callMaxMinutes":60})")));
        view.setMedia(&media);
        view.setClock(&clock);
        view.resize(600, 400);
    }

    ManualClock clock;
    InMemoryMediaCapture media;
    // In a window of its own, so that the hints have room above it.
    QWidget window;
    TalkComposerView view{&window};
};

// The reply bar names the message in the accent; its one-line preview is
// cut to the bar's width again whenever that changes.
TEST_F(TalkComposerLook, TheReplyBarNamesItsMessageInTheAccentAndFitsItsPreview)
{
    window.resize(300, 500);
    view.setGeometry(0, 200, 300, 300);
    window.show();
    const QString words = QStringLiteral("a long answered message that will not fit a narrow bar at all, not nearly");
    view.setReply(TalkMessage::fromJson(JsonReader::parse(
        QStringLiteral(R"({"id":"m1","threadId":"t","seq":1,"authorId":"u","authorName":"Ann","text":"%1",
            "createdAt":"2025-03-01T10:00:00Z"})").arg(words).toUtf8())));
    QCoreApplication::processEvents();
    auto* label = view.findChild<QLabel*>(QStringLiteral("talk.replyLabel"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), L10n::Talk::replyTo(QStringLiteral("Ann")));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), Theme::accent().current());
    auto* preview = view.findChild<ElidedLabel*>(QStringLiteral("talk.replyPreview"));
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isElided());
    window.resize(1400, 500);
    view.setGeometry(0, 200, 1400, 300);
    QCoreApplication::processEvents();
    EXPECT_FALSE(preview->isElided()) << "widened, the whole preview shows";
    EXPECT_EQ(preview->shownText(), words);
}

// The chat-AI bar's toggles are capsules of the accent when on and of a
// pale tint of it when off, written in the accent's foreground and in the
// accent; each toggle has a line of its own.
TEST_F(TalkComposerLook, TheChatAiTogglesAreAccentCapsules)
{
    view.setAi(TalkAiState::fromJson(JsonReader::parse(
        R"({"enabled":true,"ready":true,"source":"platform","speech":false,"remainingUser":3,"remainingChat":9,
            "keyConfigured":false,"callNotes":2})")));
    view.model().setText(QStringLiteral("@Vovuvado hi"));
    window.resize(600, 600);
    window.show();
    QCoreApplication::processEvents();
    TalkAiBar& bar = view.aiBar();
    ASSERT_TRUE(bar.isVisible());
    auto* history = bar.findChild<TalkAiToggle*>(QStringLiteral("talk.ai.chatHistory"));
    auto* notes = bar.findChild<TalkAiToggle*>(QStringLiteral("talk.ai.callNotes"));
    ASSERT_TRUE(history && notes);
    EXPECT_GT(notes->y(), history->y() + history->height() - 1) << "one toggle per line";
    const QColor ground = Theme::surface2().current();
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        if (history->isChecked() != on)
            history->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(history->isChecked(), on);
        QImage face(history->size(), QImage::Format_ARGB32);
        face.fill(ground);
        history->render(&face, QPoint(), QRegion(), QWidget::DrawChildren);
        const QColor fill = on ? Theme::accent().current() : over(Theme::accent().current(), TalkAiToggle::offOpacity, ground);
        const QColor left = face.pixelColor(4, face.height() / 2);
        EXPECT_LT(distance(left, fill), 12) << left.name().toStdString() << " " << fill.name().toStdString();
        EXPECT_TRUE(shows(face, on ? Theme::primaryForeground().current() : Theme::accent().current()));
        EXPECT_EQ(history->text(), on ? L10n::Talk::Ai::chatHistoryOn() : L10n::Talk::Ai::chatHistory());
    }
}

// The emoji panel fits as many columns of at least 37 points as its width
// holds, 8 points apart and from its edges, each cell centred in its column.
TEST_F(TalkComposerLook, TheEmojiPanelGridAdaptsItsColumns)
{
    TalkEmojiPanel panel;
    panel.show();
    QCoreApplication::processEvents();
    auto* grid = panel.findChild<QWidget*>(QStringLiteral("talk.emojiPanel.grid"));
    ASSERT_TRUE(grid);
    QList<QToolButton*> cells;
    for (QToolButton* cell : grid->findChildren<QToolButton*>())
        cells << cell;
    ASSERT_EQ(cells.size(), TalkEmojiPanel::emoji().size());
    const int across = AdaptiveGridLayout::columns(grid->width() - 16, 37, 8);
    ASSERT_GT(across, 1);
    QList<int> firstRow;
    for (int i = 0; i < across; ++i) {
        EXPECT_EQ(cells[i]->y(), cells[0]->y());
        EXPECT_EQ(cells[i]->size(), TalkEmojiPanel::cellSize);
        firstRow << cells[i]->x();
    }
    EXPECT_GT(cells[across]->y(), cells[0]->y()) << "the next row";
    // The columns share the width: the cells sit centred in equal columns,
    // so the gaps at both ends match.
    const int left = firstRow.first();
    const int right = grid->width() - (firstRow.last() + TalkEmojiPanel::cellSize.width());
    EXPECT_LE(std::abs(left - right), 2);
    EXPECT_GE(left, 8);
}

// The mode hint and the lock chip float over the window above the record
// button, pushing nothing in the composer and letting the mouse through:
// the hint a dark card of light words 222 points wide, 60 points up from the
// button's top trailing corner; the chip a lock over an arrow on a light
// capsule, 56 points up.
TEST_F(TalkComposerLook, TheRecordHintsFloatAboveTheButton)
{
    view.model().setHasCamera(true);
    window.resize(600, 600);
    view.setGeometry(0, 400, 600, 200);
    window.show();
    QCoreApplication::processEvents();
    auto* button = view.findChild<TalkRecordButton*>(QStringLiteral("talk.record"));
    ASSERT_TRUE(button);
    const int before = view.sizeHint().height();
    const QPoint corner = button->mapTo(&window, QPoint(button->width(), 0));

    TalkRecordingController& recording = view.model().recording();
    recording.dragChanged({0, 0}, false);
    recording.dragEnded(false); // a tap: video notes
    QCoreApplication::processEvents();
    auto* hint = window.findChild<TalkRecordHint*>(QStringLiteral("talk.recordHint"));
    ASSERT_TRUE(hint);
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->parentWidget(), &window);
    EXPECT_EQ(hint->width(), 222);
    EXPECT_EQ(hint->geometry().right() + 1, corner.x());
    EXPECT_EQ(hint->y(), corner.y() - 60);
    EXPECT_TRUE(hint->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(hint->text(), L10n::Talk::recordVideoHint());
    EXPECT_EQ(view.sizeHint().height(), before) << "the composer keeps its height";
    const QImage card = hint->grab().toImage();
    EXPECT_LT(distance(card.pixelColor(card.width() / 2, 2), Theme::text().current()), 12);
    EXPECT_TRUE(shows(card, Theme::surface().current()));

    recording.dragChanged({0, 0}, false);
    clock.advance(250ms); // held: recording
    QCoreApplication::processEvents();
    ASSERT_TRUE(recording.showsLockHint());
    EXPECT_FALSE(hint->isVisible()) << "the hint hides under a hold";
    auto* chip = window.findChild<TalkRecordLockChip*>(QStringLiteral("talk.recordLockHint"));
    ASSERT_TRUE(chip);
    ASSERT_TRUE(chip->isVisible());
    const QPoint now = button->mapTo(&window, QPoint(button->width(), 0));
    EXPECT_EQ(chip->geometry().right() + 1, now.x());
    EXPECT_EQ(chip->y(), now.y() - 56);
    EXPECT_TRUE(chip->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(chip->accessibleName(), L10n::Talk::recordSlideLock());
    EXPECT_GT(chip->height(), chip->width()) << "two symbols, one over the other";
    recording.cancelRecording();
}

}  // namespace talk_composer_look_test
