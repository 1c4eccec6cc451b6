/*
 * Decodes the character sheet from JSON into plain structs and refuses one whose numbers the
 * drawing code could not work with. fromData() parses the bytes, fromJson() fills the fields, and
 * faultOf() then checks the finished sheet. bundled() runs this path a single time per process and
 * shares the result, turning a failed load into a log line and a null pointer.
 */
#include "ZazorWorld/character/PixelCharacter.h"

#include "ZazorWorld/character/CharacterCanvas.h"

#include "ZazorWorld/atlas/WorldResources.h"
#include "api/client/Json.h"

#include <QtCore/QJsonArray>
#include <QtCore/QLoggingCategory>

#include <mutex>

namespace {

Q_LOGGING_CATEGORY(logCharacter, "app.zazor.client.world.character")

// The first broken rule of a decoded sheet, or none: composition divides by
// the periods and steps, allocates the canvas and walks the ground strips.
std::optional<QString> faultOf(const PixelCharacter& sheet)
{
    // compose() and pose() divide or take remainders by these seven numbers, and an integer
    // division by zero is undefined. The "on" lengths are not divisors and go unchecked: with t
    // from 0 up, an "on" of 0 means that the blink, wave or sparkle does not show.
    const std::initializer_list<std::pair<const char*, qint64>> positive{
        {"bob", sheet.bob},           {"blink.period", sheet.blink.period}, {"wave.period", sheet.wave.period},
        {"wave.step", sheet.wave.step}, {"spark.period", sheet.spark.period}, {"spark.step", sheet.spark.step},
        {"pets.wag", sheet.pets.wag}};
    for (const auto& [name, value] : positive) {
        if (value <= 0)
            return QStringLiteral("%1 is not positive").arg(QLatin1String(name));
    }
    // A side of 0 passes and gives an empty canvas.
    if (sheet.w < 0 || sheet.h < 0)
        return QStringLiteral("the canvas has a negative size");
    for (const PixelCharacter::Ground& strip : sheet.ground) {
        if (strip.w < 0)
            return QStringLiteral("a ground strip has a negative length");
    }
    // Colour texts need no check: the hex rule reads any text, an unreadable
    // one as black.
    return std::nullopt;
}

}  // namespace

// A row is an array of its row number and its text: [5, "SSk"] gives y 5 and three cells. Elements
// after the second are ignored. The text is split into cells here, at load, so that
// CharacterCanvas::rows() need not split it again for every frame.
PixelCharacter::Row PixelCharacter::Row::fromJson(const QJsonValue& value)
{
    const QJsonArray array = JsonReader::decode<QJsonArray>(value);
    if (array.size() < 2)
        throw JsonDecodingError::dataCorrupted(QStringLiteral("a row needs its row number and its text"));
    // The pointer argument just names the type to decode and is never read. A failure gets the
    // element's index added to its path and is thrown on as the same error, which is why it is
    // caught by reference.
    const auto element = [&array]<class T>(qsizetype index, T*) {
        try {
            return JsonReader::decode<T>(array.at(index));
        } catch (JsonDecodingError& error) {
            error.prependIndex(index);
            throw;
        }
    };
    const qint64 y = element(0, static_cast<qint64*>(nullptr));
    return {y, CharacterCanvas::cells(element(1, static_cast<QString*>(nullptr)))};
}

// The braces here and in the decoders below fill the struct by position, so their order must match
// the order of the fields. Two swapped integers would still compile and would move pixels without
// an error.
PixelCharacter::Ground PixelCharacter::Ground::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Ground"));
    return {r.integer("x"), r.integer("y"), r.integer("w"), r.string("c")};
}

PixelCharacter::Point PixelCharacter::Point::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Point"));
    return {r.integer("x"), r.integer("y")};
}

PixelCharacter::Bean PixelCharacter::Bean::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Bean"));
    return {r.integer("top"), r.list<QString>("rows"), r.list<Point>("shine")};
}

PixelCharacter::Head PixelCharacter::Head::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Head"));
    return {r.integer("top"), r.list<QString>("rows")};
}

// For a kid, shift moves head, clothes and legs down, outfitTo is the last clothes row kept, and
// beanTrim is the number of texts taken off the top of a bean.
PixelCharacter::Kid PixelCharacter::Kid::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Kid"));
    return {r.integer("shift"), r.integer("outfitTo"), r.list<Row>("legs"), r.list<Row>("hem"), r.integer("beanTrim")};
}

// The grids go from kind to build to texts, and "first" names the build to use for a kind when the
// asked one is missing.
PixelCharacter::Pets PixelCharacter::Pets::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Pets"));
    return {r.map<QString>("colors"), r.integer("wag"), r.map<QString>("first"),
            r.map<QMap<QString, QStringList>>("grids")};
}

PixelCharacter::Motion PixelCharacter::Motion::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Motion"));
    return {r.integer("x"), r.integer("y"), r.integer("period"), r.integer("on"), r.integer("step")};
}

PixelCharacter::Cycle PixelCharacter::Cycle::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("Cycle"));
    return {r.integer("period"), r.integer("on")};
}

PixelCharacter PixelCharacter::fromJson(const QJsonValue& value)
{
    const JsonReader r(value, QStringLiteral("PixelCharacter"));
    PixelCharacter sheet;
    sheet.w = r.integer("w");
    sheet.h = r.integer("h");
    sheet.ox = r.integer("ox");
    sheet.oy = r.integer("oy");
    sheet.colors = r.map<QString>("colors");
    sheet.ground = r.list<Ground>("ground");
    sheet.face = r.list<QString>("face");
    sheet.hair = r.map<QStringList>("hair");
    sheet.outfits = r.map<QList<Row>>("outfits");
    sheet.legs = r.list<Row>("legs");
    sheet.dressLegs = r.list<Row>("dressLegs");
    sheet.shoes = r.list<Row>("shoes");
    sheet.bean = r.record<Bean>("bean");
    sheet.animal = r.record<Head>("animal");
    sheet.ears = r.map<QStringList>("ears");
    sheet.accessories = r.map<QList<Row>>("accessories");
    sheet.animalAccessories = r.map<QList<Row>>("animalAccessories");
    sheet.kid = r.record<Kid>("kid");
    sheet.pets = r.record<Pets>("pets");
    sheet.wave = r.record<Motion>("wave");
    sheet.bob = r.integer("bob");
    sheet.blink = r.record<Cycle>("blink");
    sheet.spark = r.record<Motion>("spark");
    // Checked last, on the complete sheet; a throw here or above leaves the caller with no
    // half-filled one.
    if (const std::optional<QString> fault = faultOf(sheet))
        throw JsonDecodingError::dataCorrupted(*fault);
    return sheet;
}

PixelCharacter PixelCharacter::fromData(const QByteArray& json)
{
    return fromJson(JsonReader::parse(json));
}

const PixelCharacter* PixelCharacter::bundled()
{
    static std::optional<PixelCharacter> shared;
    static std::once_flag once;
    // Threads that arrive during the first load wait for it, then all see the same result. A
    // standard exception is caught inside the lambda because one that escaped call_once would
    // leave the flag unset, and the next call would load and fail again. As it is, a failed load
    // is not retried and later calls return null.
    std::call_once(once, [] {
        const std::optional<QByteArray> bytes = WorldResources::read(QString::fromLatin1(WorldResources::characterJson));
        if (!bytes) {
            qCWarning(logCharacter) << "the character sheet is missing";
            return;
        }
        try {
            shared = fromData(*bytes);
        } catch (const std::exception& error) {
            qCWarning(logCharacter) << "the character sheet did not load:" << error.what();
        }
    });
    return shared ? &*shared : nullptr;
}

PixelRaster::Color PixelCharacter::named(const QString& name) const
{
    return PixelRaster::Color(colors.value(name, QStringLiteral("#000000")));
}
