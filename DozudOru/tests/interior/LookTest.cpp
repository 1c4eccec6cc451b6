/*
 * Tests how a look is drawn, loaded and changed. Built-in scenes are rendered by the art cache and
 * checked by pixel; pictures of the user's own are fetched from a loopback server by the image
 * view and kept in a cache shared by the whole process. The sheet sits on top: its tiles and
 * buttons send changes, and it then shows the look that the server answers with. Tests with views
 * clear the shared cache first, since a picture left from another test would save the request they
 * count.
 */
#include "DozudOru/tests/energy/LoopbackAppData.h"
#include "DozudOru/world/interior/LookImageCache.h"
#include "DozudOru/world/interior/LookImageView.h"
#include "DozudOru/world/interior/LookSheet.h"
#include "ZazorWorld/look/LookArtCache.h"
#include "ZazorKit/figures/HexColor.h"
#include "ZazorWorld/look/LookArtPainter.h"
#include "api/client/APIError.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Look.h"
#include "testing/WaitFor.h"
#include "testing/PictureBytes.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace look_test {

using loopback_app_data::LoopbackAppDataTest;

// A real encoded picture, small and of one colour, for the places where the content must decode.
QByteArray png(QColor colour)
{
    return pngOfColour(colour, QSize(8, 4));
}

// The argument is raw JSON placed after the key, so it must be a complete value.
QByteArray lookJson(const char* look)
{
    return QByteArray(R"({"look":)") + look + "}";
}

TEST(LookArtCache, AHitIsTheFreshRenderingAndTheCacheStaysWithinItsLimit)
{
    // Room for exactly three pictures of 200 × 100 at four bytes a pixel, 240,000 bytes in all.
    LookArtCache cache(200 * 100 * 4 * 3);
    for (const LookPreset preset : allCases<LookPreset>()) {
        for (const LookSlot slot : allCases<LookSlot>()) {
            // The first call has to draw and the second can be served from the cache; both must
            // equal a rendering that goes past the cache.
            const QImage first = cache.image(preset, slot, {200, 100});
            const QImage again = cache.image(preset, slot, {200, 100});
            const QImage fresh = LookArtCache::render(preset, slot, {200, 100});
            EXPECT_EQ(again, fresh) << toRaw(preset).toStdString();
            EXPECT_EQ(first, fresh);
            EXPECT_LE(cache.heldBytes(), cache.limitBytes());
        }
    }
    // More than three pictures went through, so older ones were dropped, and the cache is full
    // without being over its limit.
    EXPECT_EQ(cache.count(), 3);
    // Larger than the whole limit: drawn, not kept.
    const QImage huge = cache.image(LookPreset::sea, LookSlot::banner, {800, 400});
    EXPECT_EQ(huge.size(), QSize(800, 400));
    EXPECT_LE(cache.heldBytes(), cache.limitBytes());
}

TEST(LookArtPainter, ScenesAreWindowedAndCoverTheCanvas)
{
    // The dawn thumbnail shows the middle square with the sun in its centre.
    const QImage thumb = LookArtCache::render(LookPreset::dawn, LookSlot::thumb, {100, 100});
    // The sun is drawn at 0.95 over the sky: within a few steps of the accent.
    const QColor sun(thumb.pixel(50, 60));
    const QColor accent = HexColor::color(u"#FFF4D6");
    // The three channel differences are added up, which leaves room for the sky showing through
    // and for rounding.
    EXPECT_LE(std::abs(sun.red() - accent.red()) + std::abs(sun.green() - accent.green()) +
                  std::abs(sun.blue() - accent.blue()),
              6);
    // In a frame twice as wide the banner scales by 2 and shows y 25 to 75:
    // the top row is the sky at y 25, the bottom row the near hill.
    const QImage wide = LookArtCache::render(LookPreset::city, LookSlot::banner, {800, 100});
    // The x positions are scene units times the scale of 2, so 190 is read at pixel 380; row 99 is
    // the last of the frame.
    EXPECT_EQ(QColor(wide.pixel(190 * 2, 99)).name(), HexColor::color(u"#6E7FA6").name()) << "the near building";
    EXPECT_EQ(QColor(wide.pixel(30 * 2, 99)).name(), HexColor::color(u"#9AA8C6").name()) << "a far building";
    EXPECT_EQ(LookArtPainter::scene(LookPreset::hearth).accent, QStringLiteral("#F2B84B"));
}

// Adds a cleared picture cache and a client source to the loopback fixture.
class LookViewTest : public LoopbackAppDataTest {
protected:
    void SetUp() override
    {
        LoopbackAppDataTest::SetUp();
        // The cache outlives a test, and the tests use the same space ids, so without this a view
        // could find a picture it was meant to request.
        LookImageCache::shared().clear();
    }
    // Hands out a function, so the client is fetched when it is called. It captures this, so a
    // view must not use it after the fixture is gone.
    LookImageView::ClientSource client()
    {
        return [this] { return data->client(); };
    }
};

TEST_F(LookViewTest, ABannerStandsInForTheThumbnailAndIsFetchedOnce)
{
    reply("GET /api/v1/spaces/s1/look/banner/file", 200, png(Qt::red));
    // The look has a banner but no thumbnail, which is the case where the banner must stand in.
    const Look look = Look::fromJson(QJsonDocument::fromJson(R"({"banner":{"id":"img-1"}})").object());
    LookImageView banner(client(), LookOwner::space("s1"), look, QStringLiteral("home"), LookSlot::banner);
    banner.resize(200, 50);
    banner.show();
    ASSERT_TRUE(waitFor([&] { return banner.image().has_value(); }));
    EXPECT_EQ(banner.imageKey(), std::optional<QString>(QStringLiteral("img-1")));

    LookImageView thumb(client(), LookOwner::space("s1"), look, QStringLiteral("home"), LookSlot::thumb);
    thumb.resize(40, 40);
    thumb.show();
    // Checked right after show(), with no waiting: the picture has to come from the cache that the
    // banner view has just filled.
    EXPECT_TRUE(thumb.image().has_value());
    EXPECT_EQ(thumb.requests(), 0);
    EXPECT_EQ(requestsTo(QStringLiteral("GET /api/v1/spaces/s1/look/banner/file")).size(), 1);

    // No look: the kind's drawing, and no request at all.
    LookImageView plain(client(), LookOwner::space("s2"), std::nullopt, QStringLiteral("home"), LookSlot::banner);
    plain.show();
    EXPECT_EQ(plain.preset(), LookPreset::hearth);
    EXPECT_FALSE(plain.image().has_value());
    EXPECT_EQ(plain.requests(), 0);
}

// One slot gets an answer that is no picture, the other a server error; in both, the kind's
// drawing stays and the shared cache remains empty.
TEST_F(LookViewTest, AFailedOrUndecodableLoadKeepsTheArtAndCachesNothing)
{
    reply("GET /api/v1/spaces/s1/look/thumb/file", 200, "not a picture");
    reply("GET /api/v1/spaces/s1/look/banner/file", 500, R"({"error":{"code":"x","message":"x"}})");
    const Look look = Look::fromJson(QJsonDocument::fromJson(R"({"banner":{"id":"b"},"thumb":{"id":"t"}})").object());
    for (const LookSlot slot : allCases<LookSlot>()) {
        LookImageView view(client(), LookOwner::space("s1"), look, QStringLiteral("trip"), slot);
        view.show();
        ASSERT_TRUE(waitFor([&] { return server.requestCount() > 0 && view.requests() == 1; }));
        QCoreApplication::processEvents();
        ASSERT_TRUE(waitFor([&] { return !requestsTo("GET /api/v1/spaces/s1/look/" + toRaw(slot) + "/file").isEmpty(); }));
        // That nothing happens cannot be waited for, so up to twenty short turns of the event loop
        // give the answer time to arrive and be handled before the checks.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_FALSE(view.image().has_value());
        EXPECT_EQ(view.preset(), LookPreset::sea);
    }
    EXPECT_EQ(LookImageCache::shared().count(), 0);
}

TEST_F(LookViewTest, TheSheetChangesTheLookAndNamesEachFailure)
{
    // Both are captured by reference in the callback and therefore declared before the sheet, so
    // that they outlive it.
    std::optional<Look> told;
    int changes = 0;
    LookSheet sheet(client(), LookOwner::space("s1"), std::nullopt, QStringLiteral("dacha"), false,
                    [&](const std::optional<Look>& look) {
                        told = look;
                        ++changes;
                    });
    sheet.resize(560, 700);
    sheet.show();
    // Without a look of its own the space shows the drawing of its kind, so a dacha has the garden
    // tile checked.
    EXPECT_TRUE(sheet.tile(LookPreset::garden)->isChecked());
    EXPECT_EQ(sheet.subtitle(LookSlot::banner)->text(), L10n::Look::standard());
    EXPECT_FALSE(sheet.removeButton(LookSlot::banner)->isVisible());

    // The answer holds a thumbnail that the request never mentions, so the checks below show that
    // the sheet takes its state from the answer and not from the click.
    reply("PATCH /api/v1/spaces/s1", 200, lookJson(R"({"preset":"night","thumb":{"id":"t1"}})"));
    sheet.tile(LookPreset::night)->click();
    // Checked before the event loop runs again, while the answer cannot have been handled yet.
    EXPECT_FALSE(sheet.tile(LookPreset::sea)->isEnabled()) << "tiles wait while the change runs";
    ASSERT_TRUE(waitFor([&] { return changes == 1; }));
    EXPECT_EQ(body(requestsTo("PATCH /api/v1/spaces/s1").first()), QJsonObject({{"lookPreset", "night"}}));
    EXPECT_TRUE(sheet.tile(LookPreset::night)->isChecked());
    EXPECT_EQ(sheet.subtitle(LookSlot::thumb)->text(), L10n::Look::own());
    EXPECT_TRUE(sheet.removeButton(LookSlot::thumb)->isVisible());

    // Not a picture: no request, the message says what is needed.
    sheet.setPicker([] { return std::optional<QByteArray>("plain text"); });
    sheet.uploadButton(LookSlot::banner)->click();
    // Read at once, without waiting, because the bytes are turned down before anything is sent.
    EXPECT_EQ(sheet.failure()->text(), L10n::Look::onlyImage());
    EXPECT_TRUE(requestsTo("PUT /api/v1/spaces/s1/look/banner").isEmpty());

    struct Case {
        const char* code;
        QString text;
    };
    // The server's code picks the message: two codes share one text, and a code the sheet does not
    // know falls back to the general one.
    const Case cases[] = {{"files_wrong_kind", L10n::Look::onlyImage()},
                          {"files_mime_mismatch", L10n::Look::onlyImage()},
                          {"files_user_too_big", L10n::Item::Files::userTooBig()},
                          {"files_too_large", L10n::Look::tooBig()},
                          {"something_else", L10n::Look::failed()}};
    // From here on the picker gives a real picture, so the upload passes the local check and the
    // refusal comes from the server.
    sheet.setPicker([] { return std::optional<QByteArray>(png(Qt::blue)); });
    for (const Case& c : cases) {
        reply("PUT /api/v1/spaces/s1/look/banner", 400,
              QByteArray(R"({"error":{"code":")") + c.code + R"(","message":"x"}})");
        // Earlier rounds used the same route, so the wait looks for a count above this one;
        // otherwise an old request would end it too soon.
        const int before = int(requestsTo("PUT /api/v1/spaces/s1/look/banner").size());
        sheet.uploadButton(LookSlot::banner)->click();
        ASSERT_TRUE(waitFor([&] { return !sheet.model().busy() && requestsTo("PUT /api/v1/spaces/s1/look/banner").size() > before; }));
        ASSERT_TRUE(waitFor([&] { return !sheet.model().busy(); }));
        EXPECT_EQ(sheet.failure()->text(), c.text) << c.code;
    }
    // Still the one change from the tile: failed uploads must not call the callback.
    EXPECT_EQ(changes, 1);
    const QByteArray sent = requestsTo("PUT /api/v1/spaces/s1/look/banner").last().body;
    EXPECT_TRUE(sent.contains("filename=\"banner.jpg\"")) << "sent as JPEG";

    reply("DELETE /api/v1/spaces/s1/look/thumb", 200, R"({"look":null})");
    sheet.removeButton(LookSlot::thumb)->click();
    ASSERT_TRUE(waitFor([&] { return changes == 2; }));
    // The last value was the night look, so an empty one here must come from the answer's null
    // look; the sheet then returns to the kind's drawing.
    EXPECT_FALSE(told.has_value());
    EXPECT_EQ(sheet.subtitle(LookSlot::thumb)->text(), L10n::Look::standard());
    EXPECT_TRUE(sheet.tile(LookPreset::garden)->isChecked());
}

}  // namespace look_test
