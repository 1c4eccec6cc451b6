/*
 * Turns the JSON manifest and the PNG sheet into one checked WorldAtlas, and cuts sprites from it.
 * bundled calls load, load reads the two resources and calls fromData, and fromData gets pixels
 * from the cache or the decoder and hands them to assemble, which fills the fields and runs
 * AtlasChecks. Failures travel as exceptions up to bundled, which logs them and gives a null
 * pointer. The fromJson and toJson pairs of the nested types must use the same keys, or a written
 * record will not read back.
 */
#include "ZazorWorld/atlas/WorldAtlas.h"

#include "ZazorWorld/atlas/AtlasChecks.h"
#include "ZazorWorld/atlas/DecodedSheetCache.h"
#include "ZazorWorld/atlas/WorldResources.h"
#include "api/client/Json.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QImage>
#include <png.h>

#include <mutex>

namespace {

Q_LOGGING_CATEGORY(logAtlas, "app.zazor.client.world.atlas")

JsonWriter& optional(JsonWriter& writer, const char* key, const auto& value)
{
    // An empty optional writes no key at all, rather than a null.
    if (value)
        writer.set(key, *value);
    return writer;
}

// Each member of "seasons" is a list of words or a colour map; a list only
// counts under "snow".
void readSeasons(const QJsonValue& value, WorldAtlas& atlas)
{
    const QJsonObject seasons = JsonReader(value, QStringLiteral("Seasons")).json();
    for (auto it = seasons.begin(); it != seasons.end(); ++it) {
        try {
            // The shape of the value decides: a list is tried first, and its failure is swallowed
            // so that the value can be tried as a colour map. Only when both fail does an error
            // leave, and it is the map's. An object under "snow" therefore becomes a colour map of
            // that name.
            try {
                const auto words = JsonReader::decode<QStringList>(it.value());
                if (it.key() == QLatin1String("snow"))
                    atlas.snowSeasons = words;
                // A list under any other key is dropped without an error.
                continue;
            } catch (const JsonDecodingError&) {
            }
            atlas.seasonMaps.insert(it.key(), JsonReader::decode<QMap<QString, QString>>(it.value()));
        } catch (JsonDecodingError& error) {
            // Path parts are added from the inside out: the member's key first, then "seasons" in
            // front of it.
            error.prependPath(it.key());
            error.prependPath(QStringLiteral("seasons"));
            throw;
        }
    }
}

// The sheet's pixels as 8-bit RGBA with premultiplied alpha, top row
// first, rows without padding. Read by libpng straight into the one buffer
// the atlas keeps, and premultiplied in place: a QImageReader, even one told
// the format, loads every image format plug-in first (and with them Qt Svg
// and libjpeg), and each conversion held another copy of the sheet.
struct Sheet {
    QByteArray pixels;
    int width = 0;
    int height = 0;
};

std::optional<Sheet> decodeSheet(const QByteArray& png)
{
    png_image header{};
    // libpng refuses the structure unless the version is set before the first call.
    header.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&header, png.constData(), size_t(png.size())))
        return std::nullopt;
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer's size from the format, and it
    // makes libpng convert other pixel layouts to four 8-bit channels.
    header.format = PNG_FORMAT_RGBA;
    Sheet sheet{QByteArray(qsizetype(PNG_IMAGE_SIZE(header)), Qt::Uninitialized), int(header.width),
                int(header.height)};
    // No background colour and no colour map are given, and a row stride of 0 means rows packed
    // tightly, as the atlas requires.
    if (!png_image_finish_read(&header, nullptr, sheet.pixels.data(), 0, nullptr)) {
        png_image_free(&header);
        return std::nullopt;
    }
    // Alpha is each pixel's high byte on this little-endian layout, as
    // qPremultiply takes it; it rounds as Qt's own conversion does.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    // Read this way red and blue stand swapped compared with a usual QRgb, which does no harm
    // because both are scaled alike. A channel of 200 under alpha 128 becomes 100.
    auto* pixel = reinterpret_cast<QRgb*>(sheet.pixels.data());
    for (qsizetype i = 0, count = sheet.pixels.size() / 4; i < count; ++i)
        pixel[i] = qPremultiply(pixel[i]);
    return sheet;
}

}  // namespace

WorldAtlas::LoadError::LoadError(Kind kind, QString detail) : kind_(kind), detail_(std::move(detail))
{
    // The text is built here because what() may not throw and returns a pointer, which must stay
    // valid as long as the exception. It reads "unreadable: atlas.png", or just "missing" when
    // there is no detail.
    const char* name = kind == Kind::missing ? "missing" : kind == Kind::unreadable ? "unreadable" : "invalid";
    what_ = QByteArray(name) + (detail_.isEmpty() ? QByteArray() : ": " + detail_.toUtf8());
}

WorldAtlas::Sprite WorldAtlas::Sprite::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Sprite"));
    // The values fill the members by position. All six are the same type, so reordering the
    // struct's declaration without this list would swap them silently.
    return {r.integer("x"), r.integer("y"), r.integer("w"), r.integer("h"), r.integer("ox"), r.integer("oy")};
}

QJsonValue WorldAtlas::Sprite::toJson() const
{
    return JsonWriter().set("x", x).set("y", y).set("w", w).set("h", h).set("ox", ox).set("oy", oy);
}

WorldAtlas::Slots WorldAtlas::Slots::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Slots"));
    return {r.integer("left"), r.integer("right")};
}

QJsonValue WorldAtlas::Slots::toJson() const
{
    return JsonWriter().set("left", left).set("right", right);
}

WorldAtlas::DecorSpot WorldAtlas::DecorSpot::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("DecorSpot"));
    return {r.string("id"), r.integer("x"), r.optList<QString>("only")};
}

QJsonValue WorldAtlas::DecorSpot::toJson() const
{
    JsonWriter writer;
    writer.set("id", id).set("x", x);
    // optional returns a reference to the local writer; the return statement turns it into a
    // QJsonValue before the writer is destroyed.
    return optional(writer, "only", only);
}

WorldAtlas::Island WorldAtlas::Island::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Island"));
    // Filled by position, in the order of the declaration in the header; the run of plain integers
    // would not reveal a swap.
    return {r.integer("w"),
            r.integer("h"),
            r.integer("ty"),
            r.integer("left"),
            r.integer("right"),
            r.record<Slots>("slots"),
            r.integer("zoneWidth"),
            r.integer("bodyVariants"),
            r.optList<DecorSpot>("decorSpots")};
}

QJsonValue WorldAtlas::Island::toJson() const
{
    JsonWriter writer;
    writer.set("w", w).set("h", h).set("ty", ty).set("left", left).set("right", right).set("slots", slots);
    writer.set("zoneWidth", zoneWidth).set("bodyVariants", bodyVariants);
    return optional(writer, "decorSpots", decorSpots);
}

WorldAtlas::Window WorldAtlas::Window::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Window"));
    return {r.string("id"), r.integer("x"), r.integer("y"), r.integer("w"), r.integer("h"), r.optBoolean("glass")};
}

QJsonValue WorldAtlas::Window::toJson() const
{
    JsonWriter writer;
    writer.set("id", id).set("x", x).set("y", y).set("w", w).set("h", h);
    return optional(writer, "glass", glass);
}

WorldAtlas::Point WorldAtlas::Point::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Point"));
    return {r.integer("x"), r.integer("y")};
}

QJsonValue WorldAtlas::Point::toJson() const
{
    return JsonWriter().set("x", x).set("y", y);
}

WorldAtlas::House WorldAtlas::House::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("House"));
    return {r.list<Window>("windows"), r.optRecord<Point>("chimney"), r.optList<QList<qint64>>("roofLine")};
}

QJsonValue WorldAtlas::House::toJson() const
{
    JsonWriter writer;
    writer.set("windows", windows);
    optional(writer, "chimney", chimney);
    return optional(writer, "roofLine", roofLine);
}

WorldAtlas::Body WorldAtlas::Body::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Body"));
    return {r.list<Point>("crystals")};
}

QJsonValue WorldAtlas::Body::toJson() const
{
    return JsonWriter().set("crystals", crystals);
}

WorldAtlas::Lantern WorldAtlas::Lantern::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Lantern"));
    // Four integers, then three texts, by position: a swap within either group would still
    // compile.
    return {r.integer("dx"), r.integer("dy"), r.integer("w"),     r.integer("h"),
            r.string("off"), r.string("on"),  r.string("handle")};
}

QJsonValue WorldAtlas::Lantern::toJson() const
{
    return JsonWriter()
        .set("dx", dx)
        .set("dy", dy)
        .set("w", w)
        .set("h", h)
        .set("off", off)
        .set("on", on)
        .set("handle", handle);
}

WorldAtlas WorldAtlas::assemble(const QByteArray& json, QByteArray pixels, qint64 width, qint64 height)
{
    const JsonReader r(JsonReader::parse(json), QStringLiteral("Manifest"));
    WorldAtlas atlas;
    atlas.version = r.integer("version");
    // Read for its shape only: the sheet's size comes from the sheet itself.
    const JsonReader image(r.raw("image"), QStringLiteral("Image"));
    // The numbers are thrown away, but a manifest without them is still refused. The reader was
    // made from the bare member, so its parent's name has to be added to the error by hand; the
    // same holds for "vovuvado" and "interiors" below.
    try {
        image.integer("w");
        image.integer("h");
    } catch (JsonDecodingError& error) {
        error.prependPath(QStringLiteral("image"));
        throw;
    }
    atlas.island = r.record<Island>("island");
    atlas.sprites = r.map<Sprite>("sprites");
    atlas.bodies = r.map<Body>("bodies");
    atlas.houses = r.map<House>("houses");
    readSeasons(r.raw("seasons"), atlas);
    const JsonReader vovuvado(r.raw("vovuvado"), QStringLiteral("Vovuvado"));
    try {
        atlas.lantern = vovuvado.record<Lantern>("lantern");
    } catch (JsonDecodingError& error) {
        error.prependPath(QStringLiteral("vovuvado"));
        throw;
    }
    atlas.palette = r.map<QString>("palette");
    try {
        atlas.interiors = Interiors::fromJson(r.raw("interiors"));
    } catch (JsonDecodingError& error) {
        error.prependPath(QStringLiteral("interiors"));
        throw;
    }
    // Moved, not copied, so pixels mapped from the cache file stay mapped and a decoded sheet is
    // not held twice.
    atlas.pixels = std::move(pixels);
    atlas.width = width;
    atlas.height = height;
    // Runs last because the rules compare the manifest with the sheet's real size. A throw here
    // means the caller never receives a partly valid atlas.
    if (const std::optional<QString> fault = AtlasChecks::fault(atlas))
        throw LoadError(LoadError::Kind::invalid, *fault);
    return atlas;
}

WorldAtlas WorldAtlas::fromData(const QByteArray& json, const QByteArray& png)
{
    // The manifest is read before the sheet, so a broken manifest reports
    // its own error.
    JsonReader::parse(json);
    // A hit skips the PNG decoder altogether. Both ways end in assemble, so kept pixels pass the
    // same checks as fresh ones.
    if (std::optional<DecodedSheetCache::Pixels> kept = DecodedSheetCache::find(png))
        return assemble(json, std::move(kept->bytes), kept->width, kept->height);
    std::optional<Sheet> sheet = decodeSheet(png);
    if (!sheet)
        throw LoadError(LoadError::Kind::unreadable, QStringLiteral("atlas.png"));
    // Must come before the move below, which empties the sheet. The argument shares the sheet's
    // buffer rather than copying it. The pixels are kept even if assemble then refuses the
    // manifest.
    DecodedSheetCache::keep(png, {sheet->pixels, sheet->width, sheet->height});
    return assemble(json, std::move(sheet->pixels), sheet->width, sheet->height);
}

WorldAtlas WorldAtlas::load(const QString& json, const QString& png)
{
    if (json.isEmpty() || png.isEmpty())
        throw LoadError(LoadError::Kind::missing);
    const std::optional<QByteArray> manifest = WorldResources::read(json);
    const std::optional<QByteArray> sheet = WorldResources::read(png);
    // The detail names the file that failed; when neither could be read, it names the manifest.
    if (!manifest || !sheet)
        throw LoadError(LoadError::Kind::missing, manifest ? png : json);
    return fromData(*manifest, *sheet);
}

const WorldAtlas* WorldAtlas::bundled()
{
    static std::optional<WorldAtlas> shared;
    static std::once_flag once;
    // The exception is caught inside the lambda so that call_once counts the attempt as done. Were
    // it to escape, the next call would try again; as it is, a failure is final and later calls
    // return null without another log line. Threads arriving during the load wait for it.
    std::call_once(once, [] {
        try {
            shared = load(QString::fromLatin1(WorldResources::atlasJson), QString::fromLatin1(WorldResources::atlasPng));
        } catch (const std::exception& error) {
            // The art is embedded; without it the world draws without pictures.
            qCWarning(logAtlas) << "the world atlas did not load:" << error.what();
        }
    });
    return shared ? &*shared : nullptr;
}

QImage WorldAtlas::image(const QString& name) const
{
    const auto found = sprites.constFind(name);
    if (found == sprites.constEnd())
        return {};
    const Sprite& sprite = *found;
    // A sprite of zero width or height passes the atlas checks but has no picture, so it gives a
    // null image, just like an unknown name.
    if (sprite.w <= 0 || sprite.h <= 0 || sprite.x < 0 || sprite.y < 0 || sprite.x + sprite.w > width
        || sprite.y + sprite.h > height)
        return {};
    QByteArray buffer(qsizetype(sprite.w * sprite.h * 4), '\0');
    for (qint64 row = 0; row < sprite.h; ++row) {
        // Each row is copied on its own because rows on the sheet are the sheet's width apart. On
        // a sheet 100 wide, row 1 of a sprite at x 10, y 2 starts at byte ((2 + 1) × 100 + 10) × 4
        // = 1240.
        memcpy(buffer.data() + row * sprite.w * 4, pixels.constData() + ((sprite.y + row) * width + sprite.x) * 4,
               size_t(sprite.w * 4));
    }
    return qImage(buffer, sprite.w, sprite.h);
}

QImage WorldAtlas::qImage(const QByteArray& pixels, qint64 width, qint64 height)
{
    // A buffer longer than needed is accepted and its tail ignored; a shorter one gives a null
    // image, since reading it would run past its end.
    if (width <= 0 || height <= 0 || pixels.size() < width * height * 4)
        return {};
    const QImage view(reinterpret_cast<const uchar*>(pixels.constData()), int(width), int(height), int(width * 4),
                      QImage::Format_RGBA8888_Premultiplied);
    // The view only borrows the caller's bytes, and image() passes a local buffer, so the result
    // needs a deep copy of its own.
    return view.copy();
}
