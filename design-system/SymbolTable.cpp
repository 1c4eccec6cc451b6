/*
 * Turns a symbol name into a glyph and draws it. find() looks the name up in the fixed table,
 * codepoint() puts the neutral ring in place of a miss, and paint() draws the glyph with a raw
 * face from rawFont(). pixmap() draws through paint() at once, while icon() hands name and colour
 * to a SymbolIconEngine that calls paint() later. fontFamily() and font() are a separate path
 * through the font database, for code that wants the icon font as a QFont.
 */
#include "design-system/SymbolTable.h"

#include "design-system/InterfaceThreadCache.h"
#include "design-system/SymbolIconEngine.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <QtCore/QResource>
#include <QtGui/QFontDatabase>
#include <QtGui/QGlyphRun>
#include <QtGui/QPainter>
#include <QtGui/QRawFont>

#include <algorithm>
#include <mutex>

Q_LOGGING_CATEGORY(lcSymbols, "app.zazor.client.symbols")

namespace symbol_table {

// Sorted by symbol name; glyph names and code points are those of the
// Material Design Icons font shipped with the library.
constexpr SymbolTable::Entry entries[] = {
    {u"ant.fill", u"bug", 0xF0E4},
    {u"apple.logo", u"apple", 0xF035},
    {u"archivebox", u"archive", 0xF03C},
    {u"arrow.clockwise", u"refresh", 0xF450},
    {u"arrow.counterclockwise", u"undo-variant", 0xF54D},
    {u"arrow.down", u"arrow-down", 0xF045},
    {u"arrow.down.circle", u"arrow-down-bold-circle-outline", 0xF048},
    {u"arrow.down.doc", u"file-import", 0xF220},
    {u"arrow.down.right.and.arrow.up.left", u"arrow-compress", 0xF615},
    {u"arrow.left.arrow.right", u"swap-horizontal", 0xF4E1},
    {u"arrow.triangle.2.circlepath", u"sync", 0xF4E6},
    {u"arrow.up", u"arrow-up", 0xF05D},
    {u"arrow.up.circle.fill", u"arrow-up-bold-circle", 0xF05F},
    {u"arrow.up.left.and.arrow.down.right", u"arrow-expand", 0xF616},
    {u"arrow.up.right", u"arrow-top-right", 0xF05C},
    {u"arrow.up.right.square", u"open-in-new", 0xF3CC},
    {u"arrowshape.turn.up.left", u"reply", 0xF45A},
    {u"arrowshape.turn.up.left.fill", u"reply", 0xF45A},
    {u"bag.fill", u"shopping", 0xF49A},
    {u"banknote", u"cash", 0xF114},
    {u"bed.double", u"hotel", 0xF2E3},
    {u"bell", u"bell-outline", 0xF09C},
    {u"bell.badge", u"bell-ring-outline", 0xF09F},
    {u"bell.fill", u"bell", 0xF09A},
    {u"bell.slash", u"bell-off", 0xF09B},
    {u"bold", u"format-bold", 0xF264},
    {u"bolt.fill", u"flash", 0xF241},
    {u"book", u"book-open-variant", 0xF0BE},
    {u"book.fill", u"book", 0xF0BA},
    {u"bookmark", u"bookmark-outline", 0xF0C3},
    {u"bookmark.fill", u"bookmark", 0xF0C0},
    {u"brain.head.profile", u"face-profile", 0xF644},
    {u"bubble.left", u"message-outline", 0xF365},
    {u"bubble.left.and.bubble.right", u"forum", 0xF28C},
    {u"calendar", u"calendar", 0xF0ED},
    {u"calendar.badge.checkmark", u"calendar-check", 0xF0EF},
    {u"calendar.badge.clock", u"calendar-clock", 0xF0F0},
    {u"calendar.badge.plus", u"calendar-plus", 0xF0F3},
    {u"camera", u"camera", 0xF100},
    {u"camera.rotate", u"camera-switch", 0xF108},
    {u"chart.bar.xaxis", u"chart-bar", 0xF128},
    {u"checklist", u"clipboard-check", 0xF14C},
    {u"checkmark", u"check", 0xF12C},
    {u"checkmark.bubble", u"comment-check-outline", 0xF180},
    {u"checkmark.circle", u"check-circle-outline", 0xF5E1},
    {u"checkmark.circle.fill", u"check-circle", 0xF5E0},
    {u"checkmark.shield", u"verified", 0xF565},
    {u"checkmark.square", u"checkbox-marked-outline", 0xF135},
    {u"checkmark.square.fill", u"checkbox-marked", 0xF132},
    {u"chevron.backward", u"chevron-left", 0xF141},
    {u"chevron.down", u"chevron-down", 0xF140},
    {u"chevron.forward", u"chevron-right", 0xF142},
    {u"chevron.left", u"chevron-left", 0xF141},
    {u"chevron.right", u"chevron-right", 0xF142},
    {u"chevron.up", u"chevron-up", 0xF143},
    {u"circle", u"checkbox-blank-circle-outline", 0xF130},
    {u"circle.lefthalf.filled", u"contrast-circle", 0xF197},
    {u"clock", u"clock", 0xF150},
    {u"clock.arrow.circlepath", u"history", 0xF2DA},
    {u"cloud", u"cloud-outline", 0xF163},
    {u"creditcard", u"credit-card", 0xF19B},
    {u"desktopcomputer", u"desktop-mac", 0xF1C4},
    {u"dice", u"dice-5", 0xF1CE},
    {u"doc", u"file-outline", 0xF224},
    {u"doc.fill", u"file", 0xF214},
    {u"doc.on.doc", u"content-copy", 0xF18F},
    {u"doc.text.magnifyingglass", u"file-find", 0xF21E},
    {u"door.left.hand.open", u"exit-to-app", 0xF206},
    {u"drop", u"water", 0xF58C},
    {u"ellipsis", u"dots-horizontal", 0xF1D8},
    {u"ellipsis.circle", u"dots-horizontal", 0xF1D8},
    {u"exclamationmark.arrow.circlepath", u"sync-alert", 0xF4E7},
    {u"exclamationmark.bubble", u"comment-alert-outline", 0xF17E},
    {u"exclamationmark.circle.fill", u"alert-circle", 0xF028},
    {u"exclamationmark.icloud", u"cloud-outline-off", 0xF164},
    {u"exclamationmark.triangle", u"alert-outline", 0xF02A},
    {u"exclamationmark.triangle.fill", u"alert", 0xF026},
    {u"eye", u"eye", 0xF208},
    {u"eye.slash", u"eye-off", 0xF209},
    {u"face.smiling", u"emoticon-happy", 0xF1F5},
    {u"figure.walk", u"walk", 0xF583},
    {u"figure.wave", u"human-greeting", 0xF64A},
    {u"film", u"filmstrip", 0xF230},
    {u"flag", u"flag-outline", 0xF23D},
    {u"fork.knife", u"silverware-variant", 0xF4A6},
    {u"gamecontroller", u"gamepad-variant", 0xF297},
    {u"gearshape", u"settings", 0xF493},
    {u"gift.fill", u"gift", 0xF2A1},
    {u"globe", u"earth", 0xF1E7},
    {u"gobackward.10", u"rewind", 0xF45F},
    {u"goforward.10", u"fast-forward", 0xF211},
    {u"hand.raised", u"block-helper", 0xF0AD},
    {u"heart", u"heart-outline", 0xF2D5},
    {u"hourglass", u"timer-sand", 0xF51F},
    {u"house", u"home", 0xF2DC},
    {u"infinity", u"apps", 0xF03B},
    {u"info.circle", u"information-outline", 0xF2FD},
    {u"internaldrive", u"harddisk", 0xF2CA},
    {u"iphone", u"cellphone-iphone", 0xF120},
    {u"italic", u"format-italic", 0xF277},
    {u"key", u"key", 0xF306},
    {u"keyboard", u"keyboard", 0xF30C},
    {u"largecircle.fill.circle", u"radiobox-marked", 0xF43E},
    {u"leaf", u"leaf", 0xF32A},
    {u"leaf.fill", u"leaf", 0xF32A},
    {u"lightbulb", u"lightbulb-outline", 0xF336},
    {u"line.3.horizontal", u"menu", 0xF35C},
    {u"line.3.horizontal.decrease.circle", u"filter-outline", 0xF233},
    {u"line.3.horizontal.decrease.circle.fill", u"filter", 0xF232},
    {u"link", u"link-variant", 0xF339},
    {u"list.bullet", u"format-list-bulleted", 0xF279},
    {u"list.bullet.rectangle", u"view-list", 0xF572},
    {u"list.number", u"format-list-numbers", 0xF27B},
    {u"lock", u"lock-outline", 0xF341},
    {u"lock.fill", u"lock", 0xF33E},
    {u"magnifyingglass", u"magnify", 0xF349},
    {u"map", u"map", 0xF34D},
    {u"mappin.and.ellipse", u"map-marker-radius", 0xF352},
    {u"mic", u"microphone-outline", 0xF36E},
    {u"mic.fill", u"microphone", 0xF36C},
    {u"mic.slash", u"microphone-off", 0xF36D},
    {u"mic.slash.fill", u"microphone-off", 0xF36D},
    {u"minus.circle", u"minus-circle-outline", 0xF377},
    {u"moon", u"weather-night", 0xF594},
    {u"note.text", u"note-text", 0xF39E},
    {u"paintbrush", u"brush", 0xF0E3},
    {u"paintbrush.pointed", u"grease-pencil", 0xF648},
    {u"paintpalette", u"palette", 0xF3D8},
    {u"paperclip", u"paperclip", 0xF3E2},
    {u"paperplane", u"send", 0xF48A},
    {u"paperplane.fill", u"send", 0xF48A},
    {u"pause", u"pause", 0xF3E4},
    {u"pause.circle.fill", u"pause-circle", 0xF3E5},
    {u"pause.fill", u"pause", 0xF3E4},
    {u"pencil", u"pencil", 0xF3EB},
    {u"person", u"account-outline", 0xF013},
    {u"person.2", u"account-multiple-outline", 0xF00F},
    {u"person.2.fill", u"account-multiple", 0xF00E},
    {u"person.badge.plus", u"account-plus", 0xF014},
    {u"person.circle", u"account-circle", 0xF009},
    {u"person.crop.circle", u"account-circle", 0xF009},
    {u"person.crop.circle.badge.checkmark", u"account-check", 0xF008},
    {u"person.crop.circle.dashed", u"account-outline", 0xF013},
    {u"person.crop.square", u"account-box", 0xF006},
    {u"person.fill", u"account", 0xF004},
    {u"phone", u"phone", 0xF3F2},
    {u"phone.down.fill", u"phone-hangup", 0xF3F5},
    {u"phone.fill", u"phone", 0xF3F2},
    {u"photo", u"image", 0xF2E9},
    {u"photo.badge.plus", u"image-area", 0xF2EB},
    {u"photo.on.rectangle", u"image-multiple", 0xF2F9},
    {u"photo.on.rectangle.angled", u"image-multiple", 0xF2F9},
    {u"pills.fill", u"pill", 0xF402},
    {u"pin", u"pin", 0xF403},
    {u"pin.fill", u"pin", 0xF403},
    {u"pin.slash", u"pin-off", 0xF404},
    {u"play.circle.fill", u"play-circle", 0xF40C},
    {u"play.fill", u"play", 0xF40A},
    {u"plus", u"plus", 0xF415},
    {u"plus.circle", u"plus-circle-outline", 0xF419},
    {u"questionmark.circle", u"help-circle-outline", 0xF625},
    {u"record.circle", u"radiobox-marked", 0xF43E},
    {u"record.circle.fill", u"record", 0xF44A},
    {u"rectangle.portrait.and.arrow.right", u"logout", 0xF343},
    {u"repeat", u"repeat", 0xF456},
    {u"rotate.left", u"rotate-left", 0xF465},
    {u"rotate.right", u"rotate-right", 0xF467},
    {u"scope", u"crosshairs", 0xF1A3},
    {u"shippingbox.fill", u"package-variant-closed", 0xF3D7},
    {u"sidebar.left", u"view-column", 0xF56D},
    {u"slider.horizontal.3", u"tune", 0xF62E},
    {u"sparkle", u"star-outline", 0xF4D2},
    {u"sparkles", u"auto-fix", 0xF068},
    {u"speaker.slash", u"volume-off", 0xF581},
    {u"speaker.slash.fill", u"volume-off", 0xF581},
    {u"speaker.wave.2", u"volume-high", 0xF57E},
    {u"speaker.wave.2.fill", u"volume-high", 0xF57E},
    {u"square", u"checkbox-blank-outline", 0xF131},
    {u"square.3.layers.3d", u"layers", 0xF328},
    {u"square.and.arrow.down", u"download", 0xF1DA},
    {u"square.and.arrow.up", u"export", 0xF207},
    {u"square.and.pencil", u"pencil-box-outline", 0xF3ED},
    {u"square.grid.2x2", u"view-grid", 0xF570},
    {u"square.stack.3d.up.fill", u"layers", 0xF328},
    {u"star", u"star-outline", 0xF4D2},
    {u"star.fill", u"star", 0xF4CE},
    {u"star.slash", u"star-off", 0xF4D1},
    {u"stop", u"stop", 0xF4DB},
    {u"stop.fill", u"stop", 0xF4DB},
    {u"sunrise", u"weather-sunset-up", 0xF59C},
    {u"target", u"target", 0xF4FE},
    {u"terminal", u"console", 0xF18D},
    {u"text.bubble", u"message-text-outline", 0xF36A},
    {u"trash", u"delete", 0xF1C0},
    {u"trash.fill", u"delete", 0xF1C0},
    {u"tray", u"inbox", 0xF2FB},
    {u"tray.and.arrow.up", u"outbox", 0xF3D1},
    {u"tray.fill", u"inbox", 0xF2FB},
    {u"tray.full", u"inbox", 0xF2FB},
    {u"video", u"video", 0xF567},
    {u"video.circle", u"video", 0xF567},
    {u"video.fill", u"video", 0xF567},
    {u"video.slash.fill", u"video-off", 0xF568},
    {u"wallet.bifold", u"wallet", 0xF584},
    {u"wand.and.stars", u"auto-fix", 0xF068},
    {u"washer.fill", u"tshirt-crew", 0xF53F},
    {u"waveform", u"pulse", 0xF430},
    {u"waveform.badge.mic", u"microphone-variant", 0xF370},
    {u"waveform.circle", u"pulse", 0xF430},
    {u"waveform.circle.fill", u"pulse", 0xF430},
    {u"wifi.exclamationmark", u"wifi", 0xF5A9},
    {u"wifi.slash", u"wifi-off", 0xF5AA},
    {u"wind", u"weather-windy", 0xF59D},
    {u"wrench.and.screwdriver.fill", u"wrench", 0xF5B7},
    {u"xmark", u"close", 0xF156},
    {u"xmark.circle.fill", u"close-circle", 0xF159},
};

// An empty ring: visible, and says nothing.
constexpr char32_t neutral = 0xF130; // checkbox-blank-circle-outline

// Logs a missing name the first time it is asked for. Icons are repainted often, so without the
// set one wrong name would fill the log.
void warnUnknown(QStringView name)
{
    static QMutex mutex;
    static QSet<QString> warned;
    // The set is shared by all threads that look up symbols, so both the test and the insert
    // happen under the lock; otherwise two threads could log the same name.
    const QMutexLocker lock(&mutex);
    // The set needs a string of its own, since the view may point at characters that are gone
    // after the call.
    const QString key = name.toString();
    if (warned.contains(key))
        return;
    warned.insert(key);
    qCWarning(lcSymbols) << "no glyph for symbol" << key;
}

// Gives the entry whose name matches exactly, case included, or null. The pointer leads into the
// constant table, so it stays valid for the whole run.
const SymbolTable::Entry* find(QStringView name)
{
    const auto* begin = std::begin(entries);
    const auto* end = std::end(entries);
    // Binary search relies on the table being in the order of this comparison, by UTF-16 code
    // unit: the dot comes before digits, and digits before letters. An entry added out of order
    // can make itself or its neighbours impossible to find, without any error.
    const auto* it = std::lower_bound(begin, end, name, [](const SymbolTable::Entry& e, QStringView n) {
        return QStringView(e.name).compare(n) < 0;
    });
    // lower_bound stops at the first name not less than the one sought, which need not be equal.
    // "pin" stops on its own entry; "pin.circle" would stop on "pin.fill" and give null. A name
    // after "xmark.circle.fill" gives the end, which must be tested before it is read.
    return it != end && QStringView(it->name) == name ? it : nullptr;
}

// Both fontData() and fontFamily() load this path, so the raw face and the registered family come
// from one file.
const char* const fontResource = ":/design-system/materialdesignicons-webfont.ttf";

// The bundled face itself, stored uncompressed in the program: the font
// database would pick the system's copy of the family, a compressed web
// font that is inflated before its first glyph.
QByteArray fontData()
{
    // For a path that is not in the resources the data is empty, which leads to an invalid face
    // and, in SymbolTable::paint, to nothing being drawn.
    const QResource resource(QString::fromLatin1(fontResource));
    // Compressed bytes cannot be read as a font in place, so this case pays for an inflated copy
    // that the byte array owns.
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return resource.uncompressedData();
    // No copy is made: the array points straight at the resource's bytes. They belong to the
    // registered resource and not to the local QResource, so they outlast this function, but they
    // must stay registered as long as a face uses them.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size()));
}

// The face at each pixel size drawn on the interface thread, made once:
// icons are drawn by the hundred. The file is read for the first size only;
// the others are that face at another size, which costs no second read.
QRawFont rawFont(int pixelSize)
{
    // Set up once, on the first call from whichever thread comes first, and then only read.
    static const QByteArray data = fontData();
    using Faces = std::vector<std::pair<int, QRawFont>>;
    Faces* kept = InterfaceThreadCache<Faces>::get();
    // Without a cache for this thread the face is built for this call alone. A QRawFont belongs to
    // the thread that made it, so the kept faces cannot be lent out here.
    if (!kept)
        return QRawFont(data, pixelSize);
    // A plain scan will do, as there is one entry for each distinct pixel size. rawFont() never
    // drops an entry, so a caller that sweeps through many sizes makes the list grow.
    for (const auto& [size, face] : *kept) {
        if (size == pixelSize)
            return face;
    }
    // Asked for 16, then 24, then 16 again: the first call reads the data at 16, the second copies
    // the 16 face and resizes the copy, and the third returns from the loop above.
    QRawFont face = kept->empty() ? QRawFont(data, pixelSize) : kept->front().second;
    // Resizing detaches the copy, so the first kept face stays at its own size. For the very first
    // face the size is already right and this changes nothing.
    face.setPixelSize(pixelSize);
    kept->emplace_back(pixelSize, face);
    return face;
}

} // namespace symbol_table

std::span<const SymbolTable::Entry> SymbolTable::entries()
{
    // Qualified, because inside this function the plain name means the function itself. The span
    // views static storage and never dangles.
    return symbol_table::entries;
}

// Asks without logging, unlike codepoint(), so it suits code that only wants to test a name.
bool SymbolTable::contains(QStringView name)
{
    return symbol_table::find(name) != nullptr;
}

char32_t SymbolTable::codepoint(QStringView name)
{
    if (const auto* entry = symbol_table::find(name))
        return entry->codepoint;
    // A miss is still an answer: the caller gets a glyph it can draw and has no error to handle.
    symbol_table::warnUnknown(name);
    return symbol_table::neutral;
}

// The symbol "circle" has this same code point, so a result equal to it does not prove that a name
// is unknown; contains() does tell them apart.
char32_t SymbolTable::neutralCodepoint()
{
    return symbol_table::neutral;
}

QString SymbolTable::fontFamily()
{
    static QString family;
    static std::once_flag once;
    // Registering adds the font to the whole application, so it must happen once. call_once also
    // makes other threads wait until the family is written before they read it.
    std::call_once(once, [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(symbol_table::fontResource));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // A font that fails to load has the id -1 and no families. The fixed name then still lets
        // a copy installed on the system be found.
        family = families.isEmpty() ? QStringLiteral("Material Design Icons") : families.first();
    });
    return family;
}

QFont SymbolTable::font(int pixelSize)
{
    QFont font(fontFamily());
    // QFont refuses a pixel size of zero or less and would keep its default size, so 1 is the
    // floor.
    font.setPixelSize(std::max(1, pixelSize));
    // Keeps Qt from taking a glyph this font lacks out of another font, where the same private
    // code point may be an unrelated picture.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// The glyph centred in `rect` as a line of text would be: its advance
// across, its ascent and descent from top to bottom.
void SymbolTable::paint(QPainter& painter, const QRectF& rect, QStringView name, const QColor& color)
{
    const char32_t glyph = codepoint(name);
    // The shorter side sets the size, with its fraction cut off: a rectangle of 40 by 24.8 gives
    // 24. An empty rectangle gives 1, since the face needs a positive size.
    const QRawFont face = symbol_table::rawFont(std::max(1, int(std::min(rect.width(), rect.height()))));
    const QList<quint32> indexes = face.glyphIndexesForString(QString::fromUcs4(&glyph, 1));
    // An invalid face gives no indexes. Leaving here keeps the calls to first() below valid, and
    // comes before save(), so the painter's state stays balanced.
    if (indexes.isEmpty())
        return;
    const QList<QPointF> advances = face.advancesForGlyphIndexes(indexes);
    QGlyphRun run;
    run.setRawFont(face);
    // A glyph run needs as many positions as indexes, and one position is set below.
    run.setGlyphIndexes(indexes.first(1));
    run.setPositions({QPointF(0, 0)});
    // In a rectangle 40 wide starting at 0, a glyph with an advance of 24 starts at 8.
    const qreal left = rect.left() + (rect.width() - advances.first().x()) / 2;
    // Glyphs are placed by their baseline, not their top. With a height of 24, an ascent of 21 and
    // a descent of 5, the line starts 1 above the rectangle and the baseline lies at 20, so the
    // excess is shared by top and bottom.
    const qreal baseline = rect.top() + (rect.height() - face.ascent() - face.descent()) / 2 + face.ascent();
    // The hint and the pen set below would otherwise leak into whatever the caller draws next.
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color);
    painter.drawGlyphRun(QPointF(left, baseline), run);
    painter.restore();
}

QPixmap SymbolTable::pixmap(QStringView name, int pixelSize, const QColor& color, qreal devicePixelRatio)
{
    // pixelSize is in logical pixels: 16 at a ratio of 2 allocates 32 by 32 device pixels, and 15
    // at 1.5 makes 22.5, rounded to 23.
    QPixmap pixmap(QSize(pixelSize, pixelSize) * devicePixelRatio);
    // Must be set before the painter opens, so that it works in logical coordinates and the
    // rectangle below covers the whole pixmap at any ratio.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, QRectF(0, 0, pixelSize, pixelSize), name, color);
    return pixmap;
}

QIcon SymbolTable::icon(QStringView name, const DynamicColor& color)
{
    // QIcon takes ownership of the engine. The name is copied into a string because the icon may
    // outlive the characters behind the view.
    return QIcon(new SymbolIconEngine(name.toString(), color));
}
