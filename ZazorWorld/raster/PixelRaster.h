#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <cmath>
#include <cstdint>

// The drawing surface of the pixel world: a small RGBA buffer, four bytes a
// pixel (red, green, blue, alpha, not premultiplied), rows from the top. Every
// coordinate is a whole pixel; painting outside the buffer is clipped.
class PixelRaster {
public:
    struct Color {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;

        Color() = default;
        constexpr Color(std::uint8_t r, std::uint8_t g, std::uint8_t b) : r(r), g(g), b(b) {}
        // The pixel world's colour text: the first character is dropped and
        // the rest read as an unsigned 32-bit hexadecimal number whose low 24
        // bits are red, green and blue; anything unreadable is black.
        explicit Color(const QString& hex);

        // t of the way from a to b, channel by channel, to the nearest integer.
        static Color mix(Color a, Color b, double t);
        bool operator==(const Color&) const = default;
    };

    PixelRaster() = default;
    // Negative sizes count as 0.
    PixelRaster(qint64 width, qint64 height);

    qint64 width() const { return width_; }
    qint64 height() const { return height_; }
    const QByteArray& pixels() const { return pixels_; }
    // Written through by the caller anywhere.
    QByteArray& pixels()
    {
        touch(0, 0, width_, height_);
        return pixels_;
    }

    // Becomes a copy of `other`. Of the same size, it copies into the
    // buffer it has: a frame laid on the same sky at every frame keeps its
    // memory rather than taking a fresh buffer and copying at its first
    // stroke.
    void assign(const PixelRaster& other);

    void fill(qint64 x, qint64 y, qint64 w, qint64 h, Color color, double alpha = 1);
    void disc(qint64 cx, qint64 cy, qint64 radius, Color color, double alpha = 1);
    void clear();
    // Copies the block `from` (x, y, w, h) of an RGBA buffer `sourceWidth`
    // pixels wide to (ax, ay), mirrored when `flip`; transparent source pixels
    // are skipped. A block reaching outside the buffer reads only what lies in it.
    void draw(const QByteArray& source, qint64 sourceWidth, qint64 fx, qint64 fy, qint64 fw, qint64 fh, qint64 ax,
              qint64 ay, double alpha = 1, bool flip = false);
    void draw(const PixelRaster& other, qint64 ax, qint64 ay, double alpha = 1);
    // Pulls every non-empty pixel's colour toward `color`.
    void tint(Color color, double alpha);

    // The raster as an image (straight alpha, as the buffer is), or a null
    // image when it is empty.
    QImage image() const;

    // Blends one pixel; the caller has checked the bounds.
    void blend(qint64 x, qint64 y, Color color, double weight);

    bool operator==(const PixelRaster& other) const
    {
        return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
    }

private:
    // Widens the part drawn into to cover columns x0..x1 and rows y0..y1
    // (ends excluded, already clipped to the raster).
    void touch(qint64 x0, qint64 y0, qint64 x1, qint64 y1);

    qint64 width_ = 0;
    qint64 height_ = 0;
    QByteArray pixels_;
    // The part anything was drawn into since the raster was made or last
    // cleared, at least: every pixel outside it is empty. A layer of the
    // world holds its islands in a small part of the picture, and clearing,
    // tinting and laying it over the sky at every frame skip the rest.
    qint64 usedX0_ = 0;
    qint64 usedY0_ = 0;
    qint64 usedX1_ = 0;
    qint64 usedY1_ = 0;
};

// Halves away from zero, as the pixel world rounds everywhere. Inline and
// without the library's call: a frame rounds a few hundred thousand times.
// Below 2^52 the truncation and what is left of it are exact, so this is
// std::round to the bit; beyond (and for what is not finite) the library
// answers.
inline qint64 pixelNearest(double value)
{
    if (!(std::fabs(value) < 4503599627370496.0))
        return static_cast<qint64>(std::round(value));
    const auto whole = static_cast<qint64>(value);
    const double rest = value - double(whole);
    return whole + qint64(rest >= 0.5) - qint64(rest <= -0.5);
}
