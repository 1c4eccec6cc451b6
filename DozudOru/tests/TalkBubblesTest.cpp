/*
 * Exercises how talk messages are grouped, measured, painted and clicked as bubble rows. Small
 * builders make messages and files at a fixed moment, and everyKind() combines them with contexts
 * into a table of rows that several tests walk or address by index. The layout tests build a
 * TalkBubbleLayout and read its pieces; the paint tests draw into a transparent QImage and examine
 * its pixels; the press tests take a point from a layout of the same message, context and width,
 * then check which action callbacks ran. Expected positions therefore come from the layout itself,
 * so layout, paint and press are held to one geometry. Audio playback runs on a fake player and a
 * temporary folder.
 */
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/bubbles/TalkBubble.h"
#include "DozudOru/talk/bubbles/TalkBubbleAudio.h"
#include "DozudOru/talk/bubbles/TalkMessageGrouping.h"
#include "design-system/Appearance.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "DozudOru/tests/FakeMediaPlayer.h"
#include "testing/TempDir.h"
#include "testing/WaitFor.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace talk_bubbles_test {

using Components::Schemas::AttachmentKind;
using Components::Schemas::TalkFile;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkSystem;
using Target = TalkBubble::Hit::Target;

// Fixed in UTC so that results don't depend on the machine's zone. In Almaty this is early evening
// at the latest, so the offsets added in the grouping cases stay within one local day.
const QDateTime noon(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());

// The id joins the author and the time to the second, as in "a2026-03-10T12:00:00Z", so two
// messages by one author in the same second share an id. Pass an empty QString as text for rows
// that hold just attachments.
TalkMessage message(const QString& author, const QDateTime& at, const QString& text = QStringLiteral("Hello"))
{
    TalkMessage made;
    made.id = author + at.toString(Qt::ISODate);
    made.authorId = author;
    made.authorName = author;
    made.text = text;
    made.createdAt = at;
    return made;
}

// The name ends in ".bin" whatever the kind, so the kind field alone tells an image from a
// document. Pass std::nullopt for both sides to get a picture of unknown size.
TalkFile file(const QString& id, AttachmentKind kind, std::optional<qint64> width = 800,
              std::optional<qint64> height = 600)
{
    TalkFile made;
    made.id = id;
    made.name = id + QStringLiteral(".bin");
    made.kind = kind;
    made.size = 12000;
    made.width = width;
    made.height = height;
    return made;
}

// The click test expects this callId back from openCall, as "call call-1".
TalkSystem::Case1Payload call()
{
    TalkSystem::Case1Payload payload;
    payload.callId = QStringLiteral("call-1");
    payload.seconds = 125;
    return payload;
}

TEST(TalkMessageGrouping, StartsAGroupByAuthorKindDayAndGap)
{
    // Days are compared in this zone, not in UTC. 23:59:30 plus 60 s is 00:00:30 on the next local
    // day, while the gap stays far below 600 s, so the day change alone must start the group.
    const QTimeZone almaty("Asia/Almaty");
    const QDateTime lateEvening(QDate(2026, 3, 10), QTime(23, 59, 30), almaty);
    // Has the same author as the human messages beside it and lies 120 s after noon, so the ai
    // payload is the one thing that can separate them.
    TalkMessage assistant = message(QStringLiteral("a"), noon.addSecs(120));
    assistant.ai = TalkMessage::AiPayload{QStringLiteral("p"), QStringLiteral("m"), std::nullopt};
    // Shares author "x" with the message that follows it 30 s later, which leaves its system
    // payload as the sole reason for a new group.
    TalkMessage system = message(QStringLiteral("x"), noon.addSecs(60));
    system.system = TalkSystem(call());

    struct Case {
        const char* name;
        QList<TalkMessage> messages;
        bool starts;
    };
    // The question in each case is about the last message of its list. The gap limit is inclusive:
    // 600 s still joins, 601 s starts a new group. A message dated 300 s before its predecessor
    // joins as well.
    const QList<Case> cases{
        {"first message", {message("a", noon)}, true},
        {"same author 600 s later", {message("a", noon), message("a", noon.addSecs(600))}, false},
        {"same author 601 s later", {message("a", noon), message("a", noon.addSecs(601))}, true},
        {"another author", {message("a", noon), message("b", noon.addSecs(5))}, true},
        {"across local midnight", {message("a", lateEvening), message("a", lateEvening.addSecs(60))}, true},
        {"assistant after a human", {message("a", noon), assistant}, true},
        {"human after the assistant", {assistant, message("a", noon.addSecs(180))}, true},
        {"after a system line", {system, message("x", noon.addSecs(90))}, true},
        {"earlier time, same day", {message("a", noon), message("a", noon.addSecs(-300))}, false},
    };
    for (const Case& test : cases) {
        // With a single message the index is 0 and there is no predecessor to compare with; that
        // case must start a group.
        const qsizetype index = test.messages.size() - 1;
        EXPECT_EQ(TalkMessageGrouping::startsMessageGroup(index, test.messages, almaty), test.starts) << test.name;
    }
    // Without the avatar column nobody is presented.
    EXPECT_FALSE(TalkMessageGrouping::showsAuthor(0, {message("a", noon)}, false, almaty));
    // The third argument says whether there is an avatar column. The message is first in its list
    // and so starts a group, yet the author appears just when the column does too.
    EXPECT_TRUE(TalkMessageGrouping::showsAuthor(0, {message("a", noon)}, true, almaty));
}

TEST(TalkBubbleLayout, SmallRulesInTables)
{
    // The picture is scaled to a width of 240 with its proportions kept: 240 × 500 / 1000 = 120.
    // The 100 × 50 case shows that small pictures are enlarged as well.
    EXPECT_EQ(TalkBubbleLayout::fittedSize(1000, 500), QSize(240, 120));
    EXPECT_EQ(TalkBubbleLayout::fittedSize(100, 50), QSize(240, 120));
    // 240 × 333 / 1000 is 79.92, so the expected 80 pins rounding to the nearest value instead of
    // cutting off.
    EXPECT_EQ(TalkBubbleLayout::fittedSize(1000, 333), QSize(240, 80));
    // A zero or absent width gives no size at all, so callers must be ready for an empty optional.
    EXPECT_EQ(TalkBubbleLayout::fittedSize(0, 500), std::nullopt);
    EXPECT_EQ(TalkBubbleLayout::fittedSize(std::nullopt, 500), std::nullopt);

    // Minutes are not carried into hours: 125 s is 2 × 60 + 5, and 3600 s stays "60:00".
    EXPECT_EQ(TalkBubbleLayout::lengthText(59), QStringLiteral("0:59"));
    EXPECT_EQ(TalkBubbleLayout::lengthText(60), QStringLiteral("1:00"));
    EXPECT_EQ(TalkBubbleLayout::lengthText(125), QStringLiteral("2:05"));
    EXPECT_EQ(TalkBubbleLayout::lengthText(3600), QStringLiteral("60:00"));

    // A level of 100 gives 20, a fifth of it. The floor of 2 keeps a silent bar visible: level 0
    // would otherwise have no height.
    EXPECT_EQ(TalkBubbleLayout::barHeight(0), 2);
    EXPECT_EQ(TalkBubbleLayout::barHeight(10), 2);
    EXPECT_EQ(TalkBubbleLayout::barHeight(100), 20);

    // Checks that the colour is repeatable for a longer name; the actual colours are pinned by the
    // next test.
    EXPECT_EQ(TalkBubble::nameColor(QStringLiteral("Aigerim")), TalkBubble::nameColor(QStringLiteral("Aigerim")));
}

// A name's colour is the entry of its hash modulo six in one fixed list, the
// same in the light and the dark appearance.
TEST(TalkBubble, NameColoursAreOneFixedListInBothAppearances)
{
    struct Case {
        QString name;  // one letter: its hash is its code point
        QColor color;
    };
    // The six letters reach each entry of the list once, in order: 67 % 6 = 1 for "C", then 2, 3
    // and 4 for "D", "E" and "F". Reordering the list therefore fails here.
    const QList<Case> cases{
        {"B", QColor::fromRgbF(0.86f, 0.45f, 0.29f)},  // 66 % 6 = 0
        {"C", QColor::fromRgbF(0.29f, 0.53f, 0.80f)},
        {"D", QColor::fromRgbF(0.33f, 0.62f, 0.33f)},
        {"E", QColor::fromRgbF(0.69f, 0.40f, 0.66f)},
        {"F", QColor::fromRgbF(0.78f, 0.60f, 0.13f)},
        {"A", QColor::fromRgbF(0.22f, 0.62f, 0.60f)},  // 65 % 6 = 5
    };
    for (const Appearance::Preference preference : {Appearance::Preference::light, Appearance::Preference::dark}) {
        Appearance::instance().setPreference(preference);
        // name() gives "#rrggbb", so colours are compared at eight bits a channel. A red of 0.86
        // is 219 of 255, and tiny float differences don't matter.
        for (const Case& test : cases)
            EXPECT_EQ(TalkBubble::nameColor(test.name).name(), test.color.name()) << test.name.toStdString();
    }
    // The preference belongs to one shared instance, so leaving it on dark would carry over into
    // tests that run later in the process.
    Appearance::instance().setPreference(Appearance::Preference::system);
}

// Every kind of message, for the checks that hold for all of them.
QList<std::pair<TalkMessage, TalkBubbleContext>> everyKind()
{
    // The order is a contract, since other tests use fixed indices: 0 long text, 1 own reply, 2
    // mixed files, 3 single image, 4 voice, 5 video note, 6 deleted, 7 system line. Append new
    // kinds at the end, or those tests will look at the wrong rows.
    QList<std::pair<TalkMessage, TalkBubbleContext>> rows;
    TalkBubbleContext first;
    first.showAuthor = true;
    first.showsAvatarColumn = true;
    TalkBubbleContext mine;
    mine.mine = true;
    mine.readByPeer = true;

    rows.append({message("a", noon, QStringLiteral("A long line that wraps over several lines of the bubble, and "
                                                   "more words still so that it wraps at any width")),
                 first});
    // Carries a quote, a forward header and an edit mark together. The deleted row below is a copy
    // of it, which lets a test prove that deletion hides all three.
    TalkMessage reply = message("b", noon);
    reply.replyTo = TalkMessage::ReplyToPayload{QStringLiteral("m0"), QStringLiteral("Aigerim"), QStringLiteral("See you")};
    reply.forward = TalkMessage::ForwardPayload{QStringLiteral("Family"), QStringLiteral("Dana"), noon};
    reply.editedAt = noon;
    rows.append({reply, mine});
    TalkMessage grid = message("a", noon, QString());
    // The kinds are interleaved on purpose: the two images and the video must become three tiles,
    // while the document and the audio file each get a row of their own.
    grid.files = QList<TalkFile>{file("i1", AttachmentKind::image), file("v1", AttachmentKind::video),
                                 file("i2", AttachmentKind::image), file("d1", AttachmentKind::file),
                                 file("s1", AttachmentKind::audio)};
    rows.append({grid, first});
    TalkMessage single = message("a", noon, QString());
    // Without width and height the layout has to choose a placeholder size until the picture is
    // there.
    single.files = QList<TalkFile>{file("i3", AttachmentKind::image, std::nullopt, std::nullopt)};
    rows.append({single, mine});
    TalkMessage voice = message("a", noon, QString());
    // The levels include both ends of the range, 0 and 100, and the transcript is what gives this
    // row a transcript button to click.
    voice.voice = TalkMessage::VoicePayload{file("vo", AttachmentKind::audio), 125, QList<qint64>{10, 50, 100, 0},
                                            std::nullopt, QStringLiteral("The transcript of the note")};
    rows.append({voice, first});
    TalkMessage note = voice;
    note.voice->video = true;
    rows.append({note, mine});
    TalkMessage deleted = reply;
    deleted.deletedAt = noon;
    rows.append({deleted, mine});
    TalkMessage system = message("x", noon);
    system.system = TalkSystem(call());
    TalkBubbleContext withActions;
    // Reserves room under the system line for controls that TalkBubble::paint leaves blank, which
    // the paint test allows for.
    withActions.callActionsHeight = 30;
    rows.append({system, withActions});
    return rows;
}

// Paints a row into a taller transparent picture and gives the lowest
// painted line.
int lowestPaintedLine(const TalkMessage& message, const TalkBubbleContext& context, int width, int height)
{
    // The extra 60 lines catch overflow. In a picture of exactly the reported height, anything
    // painted too low would be clipped and go unnoticed.
    QImage image(width, height + 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        TalkBubble::paint(painter, QRect(0, 0, width, height), message, context);
    }
    // Scans upwards and stops at the first line with a pixel that isn't fully transparent. A blank
    // picture gives -1, which passes the caller's upper bound but fails its lower bound for any
    // row over 9 high.
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return y;
        }
    }
    return -1;
}

// Holds sizeHint(), paint() and the layout to each other for each kind of row, at a narrow and a
// wide width, because text wraps differently in the two.
TEST(TalkBubble, PaintsExactlyTheSizeItReports)
{
    for (const int width : {320, 700}) {
        int index = 0;
        for (const auto& [row, context] : everyKind()) {
            const QSize size = TalkBubble::sizeHint(row, context, width);
            const int lowest = lowestPaintedLine(row, context, width, size.height());
            const TalkBubbleLayout layout(row, context, width);
            EXPECT_LT(lowest, size.height()) << "row " << index << " at width " << width;
            // The row has no blank band at its foot beyond its small padding,
            // but for the room left to a call line's controls.
            const int foot = layout.callActions().isNull() ? size.height() : layout.callActions().top();
            // Ten lines are the most that may stay empty above the foot. For a call line the foot
            // is the top of the reserved strip, not the bottom of the row.
            EXPECT_GE(lowest, foot - 10) << "row " << index << " at width " << width;
            for (const TalkBubbleLayout::Piece& piece : layout.pieces()) {
                // contains() is false for a null rectangle, so a piece of 0 × 0 fails here as well
                // as one that sticks out.
                EXPECT_TRUE(QRect(0, 0, width, size.height()).contains(piece.rect)) << "row " << index;
            }
            ++index;
        }
    }
}

// Takes rows from everyKind() by index and checks the choice and position of their pieces at width
// 700.
TEST(TalkBubble, LaysOutEachKindAsDrawn)
{
    using Kind = TalkBubbleLayout::Kind;
    const QList<std::pair<TalkMessage, TalkBubbleContext>> rows = everyKind();
    auto count = [](const TalkBubbleLayout& layout, Kind kind) {
        return std::count_if(layout.pieces().begin(), layout.pieces().end(),
                             [kind](const TalkBubbleLayout::Piece& piece) { return piece.kind == kind; });
    };
    const TalkBubbleLayout grid(rows[2].first, rows[2].second, 700);
    EXPECT_EQ(count(grid, Kind::mediaTile), 3);
    EXPECT_EQ(count(grid, Kind::documentFile), 1);
    EXPECT_EQ(count(grid, Kind::audioFile), 1);
    // Two tiles and the 3 between them must fit in 240, so a tile is at most 118 wide.
    EXPECT_LE(grid.rectOf(Kind::mediaTile).width() * 2 + 3, 240);

    const TalkBubbleLayout single(rows[3].first, rows[3].second, 700);
    // The file has no dimensions and no picture is loaded, so the placeholder of 240 × 180
    // applies.
    EXPECT_EQ(single.rectOf(Kind::mediaImage).size(), QSize(240, 180));
    TalkBubbleContext loaded = rows[3].second;
    // Once a picture can be had, its own proportions replace the placeholder. At 100 × 400 the
    // height is the limiting side: 240 high and 100 × 240 / 400 = 60 wide.
    loaded.image = [](const QString&) { return QImage(100, 400, QImage::Format_RGB32); };
    EXPECT_EQ(TalkBubbleLayout(rows[3].first, loaded, 700).rectOf(Kind::mediaImage).size(), QSize(60, 240));

    // An own message is drawn at the trailing side; ticks only while not deleted.
    const TalkBubbleLayout mine(rows[1].first, rows[1].second, 700);
    EXPECT_TRUE(mine.outgoing());
    EXPECT_GT(mine.rectOf(Kind::bubble).left(), 300);
    // ticks is an optional with three outcomes: empty for no ticks, otherwise a flag that is true
    // here because the context says the peer has read the message.
    EXPECT_EQ(mine.meta().ticks, true);
    EXPECT_TRUE(mine.meta().edited);
    const TalkBubbleLayout deleted(rows[6].first, rows[6].second, 700);
    EXPECT_EQ(deleted.meta().ticks, std::nullopt);
    EXPECT_FALSE(deleted.meta().edited);
    EXPECT_TRUE(deleted.rectOf(Kind::replyQuote).isNull());
    EXPECT_TRUE(deleted.rectOf(Kind::forward).isNull());
    EXPECT_FALSE(deleted.rectOf(Kind::deleted).isNull());

    // An own assistant message sits on the incoming side.
    TalkMessage assistant = rows[0].first;
    // The ai payload outranks the context's mine flag, for the side of the bubble and for the
    // identifier alike.
    assistant.ai = TalkMessage::AiPayload{QStringLiteral("p"), QStringLiteral("m"), std::nullopt};
    TalkBubbleContext own = rows[0].second;
    own.mine = true;
    EXPECT_FALSE(TalkBubbleLayout(assistant, own, 700).outgoing());
    EXPECT_EQ(TalkBubble::identifier(assistant, own), QStringLiteral("talk.message.incoming"));
    EXPECT_EQ(TalkBubble::identifier(rows[1].first, rows[1].second), QStringLiteral("talk.message.outgoing"));

    // A reserved avatar column without the author leaves the column blank.
    TalkBubbleContext later;
    later.showsAvatarColumn = true;
    const TalkBubbleLayout grouped(rows[0].first, later, 700);
    EXPECT_TRUE(grouped.rectOf(Kind::avatar).isNull());
    EXPECT_EQ(grouped.rectOf(Kind::bubble).left(), 12 + 36 + 10);
}

// Each callback adds a line to one list, so the final comparison proves the order and the
// arguments of the calls, and that no click caused a second one.
TEST(TalkBubble, ClicksLeaveThroughTheActions)
{
    const QList<std::pair<TalkMessage, TalkBubbleContext>> rows = everyKind();
    QStringList calls;
    TalkBubble::Actions actions;
    actions.openCall = [&](const QString& id) { calls << "call " + id; };
    actions.openReply = [&](const QString& id) { calls << "reply " + id; };
    actions.openFile = [&](const TalkFile& file) { calls << "file " + file.id; };
    actions.playVoice = [&] { calls << "play"; };
    actions.seekVoice = [&](double fraction) { calls << QStringLiteral("seek %1").arg(fraction, 0, 'f', 1); };
    actions.toggleTranscript = [&] { calls << "fold"; };

    // Finds the piece in a fresh layout and presses inside it at mid-height, the given fraction
    // along its width. The width of 700 must match in both calls, or the point would belong to a
    // different layout.
    auto click = [&](int row, TalkBubbleLayout::Kind kind, double along = 0.5) {
        const TalkBubbleLayout layout(rows[row].first, rows[row].second, 700);
        const QRect rect = layout.rectOf(kind);
        const QPoint point(rect.left() + int(rect.width() * along), rect.center().y());
        return TalkBubble::press(rows[row].first, rows[row].second, 700, point, actions);
    };
    EXPECT_TRUE(click(7, TalkBubbleLayout::Kind::systemLine));
    EXPECT_TRUE(click(1, TalkBubbleLayout::Kind::replyQuote));
    EXPECT_TRUE(click(2, TalkBubbleLayout::Kind::documentFile));
    EXPECT_TRUE(click(4, TalkBubbleLayout::Kind::voicePlay));
    // The point falls on a whole pixel, so the fraction is only near 0.3; logging it with one
    // decimal absorbs that.
    EXPECT_TRUE(click(4, TalkBubbleLayout::Kind::voiceWave, 0.3));
    EXPECT_TRUE(click(4, TalkBubbleLayout::Kind::transcriptButton));
    // Plain text has no action: press() returns false and the list gains no entry.
    EXPECT_FALSE(click(0, TalkBubbleLayout::Kind::text));
    EXPECT_EQ(calls, QStringList({"call call-1", "reply m0", "file d1", "play", "seek 0.3", "fold"}));

    const TalkBubbleLayout system(rows[7].first, rows[7].second, 700);
    EXPECT_EQ(system.callActions().height(), 30);
}

// An audio file in a bubble plays in its row as TalkAudioRow does: a
// 40-point button on the accent that takes no press during a call, the size
// under the name, and, once the file is the player's ready item, a seek bar
// and a speed capsule; the rest of the row opens nothing.
TEST(TalkBubble, AnAudioFilePlaysInItsRowWithTheAudioRowsControls)
{
    // Declared before the playback, so it is destroyed after it and the folder outlasts its user.
    const TempDir folder;
    TalkVoicePlayback playback([](const QString& path) { return std::make_unique<FakeMediaPlayer>(path); });
    playback.setTemporaryFolder(folder.path());
    TalkMessage song = message("a", noon, QString());
    song.files = QList<TalkFile>{file("s1", AttachmentKind::audio)};
    TalkBubbleContext context;
    context.playback = &playback;
    QStringList calls;
    TalkBubble::Actions actions;
    actions.openFile = [&](const TalkFile& file) { calls << "open " + file.id; };
    actions.playFile = [&](const TalkFile& file) { calls << "play " + file.id; };
    actions.seekFile = [&](const TalkFile& file, double at) { calls << QStringLiteral("seek %1 %2").arg(file.id).arg(at, 0, 'f', 1); };
    actions.chooseFileSpeed = [&] { calls << "speed"; };
    // Both helpers are lambdas that build the layout or press anew on every call, so later changes
    // to the context and the playback, such as inCall, take effect.
    const auto row = [&] { return TalkBubbleLayout(song, context, 700).rectOf(TalkBubbleLayout::Kind::audioFile); };
    const auto click = [&](const QPoint& point) { return TalkBubble::press(song, context, 700, point, actions); };
    // The button is 40 wide at the row's left end, so its centre is 20 in and halfway down.
    const QPoint button = row().topLeft() + QPoint(20, row().height() / 2);

    EXPECT_EQ(row().height(), TalkBubbleAudio::height());
    EXPECT_GE(row().height(), 40);
    const TalkBubbleAudio::State idle = TalkBubbleAudio::stateOf(playback, song.files->first(), false);
    EXPECT_TRUE(TalkBubbleAudio::geometry(row(), idle).speed.isNull()) << "no speed menu until ready";
    QImage drawn(700, TalkBubbleLayout(song, context, 700).height(), QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        TalkBubble::paint(painter, drawn.rect(), song, context);
    }
    // Sampled 14 left of the centre, inside the radius of 20. A mere tinted symbol in the middle
    // or a much smaller disc would not reach this pixel.
    EXPECT_EQ(drawn.pixelColor(button + QPoint(-14, 0)).rgb(), Theme::accent().current().rgb()) << "a full accent circle";

    EXPECT_FALSE(click(QPoint(row().right() - 20, row().center().y())));
    EXPECT_TRUE(click(button));
    context.inCall = true;
    EXPECT_FALSE(click(button)) << "no press during a call";
    context.inCall = false;
    // One entry proves two silences as well: neither the press at the row's far end nor the one
    // during a call reached an action.
    EXPECT_EQ(calls, QStringList({"play s1"}));

    // The click above just logged its action, so playback is started here by hand. The identity
    // has to be the one made from this file, since that is how the row recognises its own item.
    // The loader hands back three bytes at once.
    playback.toggle(TalkBubbleAudio::identity(song.files->first()), QString(), "a", false, "bin",
                    [](TalkVoicePlayback::Cancellation) -> QCoro::Task<QByteArray> { co_return QByteArray("abc"); },
                    [] {});
    // The player appears asynchronously. ASSERT ends the test on a timeout, because the geometry
    // checked below exists just for a ready item.
    ASSERT_TRUE(waitFor([&] { return playback.player() != nullptr; }));
    const TalkBubbleAudio::State ready = TalkBubbleAudio::stateOf(playback, song.files->first(), false);
    ASSERT_TRUE(ready.ready());
    const TalkBubbleAudio::Geometry shape = TalkBubbleAudio::geometry(row(), ready);
    EXPECT_GE(shape.speed.width(), 40);
    EXPECT_EQ(shape.speed.height(), 32);
    EXPECT_EQ(shape.bar.height(), 18);
    // Drops the earlier "play s1" so that the next comparison covers the two new presses alone.
    calls.clear();
    EXPECT_TRUE(click(shape.speed.center()));
    EXPECT_TRUE(click(QPoint(shape.bar.left() + shape.bar.width() / 2, shape.bar.center().y())));
    EXPECT_EQ(calls, QStringList({"speed", "seek s1 0.5"}));
    playback.stop();
}

// A document's row shows the filled document symbol in the accent colour.
TEST(TalkBubble, ADocumentShowsTheFilledDocumentSymbol)
{
    TalkMessage document = message("a", noon, QString());
    document.files = QList<TalkFile>{file("d1", AttachmentKind::file)};
    const TalkBubbleContext context;
    const TalkBubbleLayout layout(document, context, 700);
    const QRect row = layout.rectOf(TalkBubbleLayout::Kind::documentFile);
    // The symbol's box is the 40 × 40 square at the row's left inset by 10 on each side, which
    // leaves 20 × 20.
    const QRectF glyph = QRectF(row.left(), row.top(), 40, 40).adjusted(10, 10, -10, -10);
    const QSize size(700, layout.height());
    const QColor accent = Theme::accent().current();
    // Where a symbol covers its pixels fully: they hold the accent itself.
    const auto covered = [&](const QImage& image) {
        QList<QPoint> points;
        for (int y = int(glyph.top()); y < int(glyph.bottom()); ++y) {
            for (int x = int(glyph.left()); x < int(glyph.right()); ++x) {
                // Antialiased edge pixels blend with what lies beneath, the bubble in one picture
                // and nothing in the other. Comparing fully covered pixels alone makes the two
                // comparable.
                if (image.pixelColor(x, y).rgba() == accent.rgba())
                    points.append(QPoint(x, y));
            }
        }
        return points;
    };
    const auto symbol = [&](QStringView name) {
        // The reference has the same size and glyph box as the real row, so the collected points
        // can be compared without any shift.
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        SymbolTable::paint(painter, glyph, name, accent);
        // The painter is still in scope here, so it is ended explicitly before the image is read.
        painter.end();
        return covered(image);
    };
    QImage drawn(size, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    {
        QPainter painter(&drawn);
        TalkBubble::paint(painter, QRect(QPoint(0, 0), size), document, context);
    }
    // Guards the check below: if both symbols covered the same points, or neither covered any, a
    // match would say nothing about which was drawn.
    ASSERT_NE(symbol(u"doc.fill"), symbol(u"doc"));
    EXPECT_EQ(covered(drawn), symbol(u"doc.fill"));
}

// An assistant's answer above 1500 UTF-8 bytes is laid out in chunks of
// eight lines, stacked with no gap; one at or below it is one text.
TEST(TalkBubble, ALongAssistantAnswerIsLaidOutInChunksOfEightLines)
{
    using Kind = TalkBubbleLayout::Kind;
    // Twenty lines in chunks of eight make 8 + 8 + 4, hence three chunks above the limit. The
    // letters are plain ASCII, one byte each, so the line length fixes the byte count.
    struct Case {
        const char* name;
        int lineLength;
        qsizetype chunks;
    };
    // Twenty lines: 20 × 75 − 1 = 1499 bytes, or 20 × 76 − 1 = 1519.
    for (const Case& item : {Case{"1499 bytes", 74, 1}, Case{"1519 bytes", 75, 3}}) {
        SCOPED_TRACE(item.name);
        QStringList lines;
        for (int i = 0; i < 20; ++i)
            lines << QString(item.lineLength, QLatin1Char('a' + i % 26));
        TalkMessage answer = message(QStringLiteral("a"), noon, lines.join(QLatin1Char('\n')));
        answer.ai = TalkMessage::AiPayload{QStringLiteral("p"), QStringLiteral("m"), std::nullopt};
        const TalkBubbleLayout layout(answer, TalkBubbleContext(), 2000);
        QList<QRect> texts;
        for (const TalkBubbleLayout::Piece& piece : layout.pieces()) {
            if (piece.kind == Kind::text)
                texts << piece.rect;
        }
        ASSERT_EQ(texts.size(), item.chunks);
        // QRect::bottom() is top + height - 1, so the next free line is one below it: a chunk at 0
        // with height 100 ends at 99 and its successor must start at 100.
        for (qsizetype i = 1; i < texts.size(); ++i)
            EXPECT_EQ(texts[i].top(), texts[i - 1].bottom() + 1);
    }
}

}  // namespace talk_bubbles_test

namespace talk_bubble_links_test {

using talk_bubbles_test::message;
using talk_bubbles_test::noon;

// The message names one member and one unknown person; the context's member list is what turns
// "@aika" into a link. The person handed to the action is identified by id, not by the mention
// text.
TEST(TalkBubble, AMentionOfAMemberOpensThatMember)
{
    const Components::Schemas::TalkMessage mention = message("a", noon, QStringLiteral("Hi @aika and @nobody"));
    TalkBubbleContext context;
    Components::Schemas::TalkPerson aika;
    aika.id = QStringLiteral("u2");
    aika.name = QStringLiteral("Aigerim");
    aika.mention = QStringLiteral("aika");
    context.members = {aika};
    QStringList opened;
    TalkBubble::Actions actions;
    actions.openPerson = [&](const Components::Schemas::TalkPerson& person) { opened << person.id; };

    const TalkBubbleLayout layout(mention, context, 700);
    const QRect text = layout.rectOf(TalkBubbleLayout::Kind::text);
    // Measures the words before the mention in the bubble's own font to find where "@aika" begins.
    // The extra 4 across and 5 down put the press inside its first character on the first line.
    const int prefix = QFontMetrics(TalkBubbleLayout::bodyFont()).horizontalAdvance(QStringLiteral("Hi "));
    EXPECT_TRUE(TalkBubble::press(mention, context, 700, QPoint(text.left() + prefix + 4, text.top() + 5), actions));
    EXPECT_EQ(opened, QStringList{QStringLiteral("u2")});
    // Plain words, and a name nobody has, are no link.
    EXPECT_FALSE(TalkBubble::press(mention, context, 700, QPoint(text.left() + 2, text.top() + 5), actions));
    // The count is still one, so the press on "Hi" opened nobody.
    EXPECT_EQ(opened.size(), 1);
}

}  // namespace talk_bubble_links_test
