/*
 * Checks the symbol table against the bundled icon font, against that font's own name listing and
 * against the symbol names written in the sources. The glyph tests draw pixmaps and count their
 * inked pixels, so they notice a blank or wrongly sized glyph without comparing it to a stored
 * picture. symbolNamesIn pulls names out of source text with patterns; one test proves it on a
 * sample before another runs it over the whole source tree. The tests that need the listing or the
 * source directory skip themselves when it is not there.
 */
#include "design-system/SymbolTable.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QRawFont>

#include <gtest/gtest.h>

namespace {

// Counts the pixels that are more than half opaque, whatever their colour, so the faint edges left
// by antialiasing do not add to the ink.
int inkedPixels(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).alpha() > 128;
    return count;
}

TEST(SymbolTable, EveryNameHasAGlyphOfTheBundledFont)
{
    EXPECT_EQ(SymbolTable::fontFamily(), QStringLiteral("Material Design Icons"));
    // The raw font is the one really loaded for the request, so its family name shows a
    // substitution that the requested font would hide.
    const QRawFont raw = QRawFont::fromFont(SymbolTable::font(24));
    ASSERT_TRUE(raw.isValid());
    EXPECT_EQ(raw.familyName(), QStringLiteral("Material Design Icons"));
    // Starts as a null string, which sorts before the first name. The strict comparison below
    // rejects a repeated name as well as one out of order.
    QString previous;
    for (const SymbolTable::Entry& entry : SymbolTable::entries()) {
        const QString name = QString::fromUtf16(entry.name);
        EXPECT_LT(previous, name) << "the table must stay sorted and unique";
        previous = name;
        EXPECT_TRUE(SymbolTable::contains(name));
        EXPECT_EQ(SymbolTable::codepoint(name), entry.codepoint) << name.toStdString();
        EXPECT_TRUE(raw.supportsCharacter(entry.codepoint)) << name.toStdString();
    }
    EXPECT_TRUE(raw.supportsCharacter(SymbolTable::neutralCodepoint()));
}

// The font's own name listing says which code point each glyph name has.
TEST(SymbolTable, CodePointsMatchTheFontsNameListing)
{
    QFile listing(QStringLiteral("/usr/share/fonts-materialdesignicons-webfont/scss/_variables.scss"));
    if (!listing.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the font's name listing is not installed";
    const QString text = QString::fromUtf8(listing.readAll());
    QHash<QString, char32_t> codepoints;
    // Group 1 is the glyph name and group 2 its code point in hexadecimal: \"abc-1\": F01A gives
    // abc-1 and 0xF01A.
    static const QRegularExpression line(QStringLiteral("\"([a-z0-9-]+)\":\\s*([0-9A-Fa-f]+)"));
    for (auto it = line.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        codepoints.insert(match.captured(1), char32_t(match.captured(2).toUInt(nullptr, 16)));
    }
    ASSERT_FALSE(codepoints.isEmpty());
    for (const SymbolTable::Entry& entry : SymbolTable::entries()) {
        const QString glyph = QString::fromUtf16(entry.glyphName);
        // A missing glyph ends the test here, as there is no value to compare; a differing code
        // point is noted and the loop goes on.
        ASSERT_TRUE(codepoints.contains(glyph)) << glyph.toStdString();
        EXPECT_EQ(codepoints.value(glyph), entry.codepoint) << glyph.toStdString();
    }
    // The fallback glyph is checked by itself, since the loop above covers just the code points
    // listed in the entries.
    EXPECT_EQ(codepoints.value(QStringLiteral("checkbox-blank-circle-outline")),
              SymbolTable::neutralCodepoint());
}

TEST(SymbolTable, AnUnknownNameDrawsTheNeutralGlyph)
{
    // Kept in a variable because the source scan below matches literals written straight into a
    // SymbolTable call, and would report this one as missing.
    const QString unknown = QStringLiteral("no.such.symbol");
    EXPECT_FALSE(SymbolTable::contains(unknown));
    EXPECT_EQ(SymbolTable::codepoint(unknown), SymbolTable::neutralCodepoint());
    EXPECT_GT(inkedPixels(SymbolTable::pixmap(unknown, 24, Qt::black)), 20);
    EXPECT_GT(inkedPixels(SymbolTable::pixmap(QStringLiteral("magnifyingglass"), 24, Qt::black)), 20);
    const QIcon icon = SymbolTable::icon(unknown, DynamicColor(QStringLiteral("#000000"), QStringLiteral("#FFFFFF")));
    EXPECT_GT(inkedPixels(icon.pixmap(24, 24)), 20);
}

// Each pixel size draws at that size, the first one asked for and those after
// it alike, and a size drawn again draws as it did.
TEST(SymbolTable, EachSizeDrawsAtItsOwnSize)
{
    const QString name = QStringLiteral("magnifyingglass");
    const QPixmap small = SymbolTable::pixmap(name, 16, Qt::black);
    const QPixmap large = SymbolTable::pixmap(name, 48, Qt::black);
    const int smallInk = inkedPixels(small);
    EXPECT_GT(smallInk, 10);
    // Three times the side gives about nine times the area. Asking for more than six leaves room
    // for rounding at the edges, yet fails if the small glyph is reused.
    EXPECT_GT(inkedPixels(large), smallInk * 6);
    EXPECT_EQ(SymbolTable::pixmap(name, 16, Qt::black).toImage(), small.toImage());
}

// Symbol names written in the sources: "person.circle"_sym, or a literal handed
// to SymbolTable, to a button's setSymbol or to a menu entry's withSymbol.
QStringList symbolNamesIn(const QString& source)
{
    // Built once and kept for later calls. In each form group 1 is the name, which may hold no
    // quote or backslash, so the escaped quotes of a sample inside a literal do not match. The
    // paint form passes over the leading arguments up to the first quote of the statement.
    static const QRegularExpression forms[] = {
        QRegularExpression(QStringLiteral("\"([^\"\\\\]+)\"_sym\\b")),
        QRegularExpression(QStringLiteral(
            "SymbolTable::(?:codepoint|contains|pixmap|icon)\\(\\s*(?:QStringLiteral\\()?u?\"([^\"\\\\]+)\"")),
        QRegularExpression(QStringLiteral(
            "SymbolTable::paint\\([^;\"]*(?:QStringLiteral\\()?u?\"([^\"\\\\]+)\"")),
        QRegularExpression(QStringLiteral("(?:setSymbol|withSymbol)\\(\\s*(?:QStringLiteral\\()?u?\"([^\"\\\\]+)\"")),
    };
    QStringList names;
    // The names come out form by form, not in the order of the text, and a name used twice is
    // listed twice. Comments are scanned like code.
    for (const auto& form : forms)
        for (auto it = form.globalMatch(source); it.hasNext();)
            names.append(it.next().captured(1));
    return names;
}

TEST(SymbolTable, TheSourceScanFindsEveryForm)
{
    const QString sample = QStringLiteral(
        "button->setSymbol(\"plus\");\n"
        "icon = SymbolTable::icon(\"gearshape\", Theme::text());\n"
        "SymbolTable::paint(painter, rect, \"trash\", colour);\n"
        "SymbolTable::paint(painter, rect.adjusted(1, 1, -1, -1), u\"doc\", colour);\n"
        "return \"star\"_sym;\n"
        "label = QStringLiteral(\"magnifyingglass\");\n");
    // The star stands last in the sample but first here, because its form is tried first. The bare
    // QStringLiteral line matches no form and yields nothing.
    EXPECT_EQ(symbolNamesIn(sample),
              (QStringList{QStringLiteral("star"), QStringLiteral("gearshape"),
                           QStringLiteral("trash"), QStringLiteral("doc"), QStringLiteral("plus")}));
}

TEST(SymbolTable, EverySymbolNameInTheCodeIsInTheTable)
{
    const QString root = qEnvironmentVariable("ZAZOR_SOURCE_DIR");
    if (root.isEmpty())
        GTEST_SKIP() << "ZAZOR_SOURCE_DIR is not set";
    QStringList missing;
    const QStringList skippedDirs = {QStringLiteral("build"), QStringLiteral(".git")};
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        // Just the start of the path counts: build/a.cpp and build-debug/a.cpp are passed over,
        // while src/build/a.cpp is scanned.
        if (skippedDirs.contains(relative.section(QLatin1Char('/'), 0, 0))
            || relative.startsWith(QLatin1String("build")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // An unknown name draws the neutral glyph and raises no error, so a misspelt one would go
        // unnoticed without this. All are gathered first, so that one run lists each with its
        // file.
        for (const QString& name : symbolNamesIn(QString::fromUtf8(file.readAll())))
            if (!SymbolTable::contains(name))
                missing.append(relative + QLatin1String(": ") + name);
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

} // namespace
