#include "ZazorWorld/raster/PixelRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// One pixel `p` (four bytes) blended toward `color` by `weight`: at full
// weight the colour itself, opaque; else the colour over what is there,
// alpha included. Shared by every loop of the raster so that each stays a
// plain loop the compiler can see through.
[[gnu::always_inline]] inline void blendPixel(std::uint8_t* p, PixelRaster::Color color, double weight)
{
    if (weight >= 1) {
        p[0] = color.r;
        p[1] = color.g;
        p[2] = color.b;
        p[3] = 255;
        return;
    }
    // Over an empty pixel the blend below gives the colour back (weight ·
    // colour / weight rounds to it) with the weight as its alpha: so it is
    // written at once, without the divisions. Weights too small for that
    // quotient to be exact take the long way.
    if (p[3] == 0 && weight > 1e-200) {
        p[0] = color.r;
        p[1] = color.g;
        p[2] = color.b;
        p[3] = static_cast<std::uint8_t>(std::min<qint64>(pixelNearest(weight * 255), 255));
        return;
    }
    const double a = p[3] / 255.0;
    const double o = weight + (1 - weight) * a;
    if (o <= 0)
        return;
    // Over an opaque pixel the total is mostly exactly 1, and dividing by it
    // changes nothing.
    const bool whole = o == 1;
    const auto channel = [&](std::uint8_t source, std::uint8_t dest) {
        const double mixed = weight * source + (1 - weight) * (a * dest);
        return static_cast<std::uint8_t>(std::clamp<qint64>(pixelNearest(whole ? mixed : mixed / o), 0, 255));
    };
    p[0] = channel(color.r, p[0]);
    p[1] = channel(color.g, p[1]);
    p[2] = channel(color.b, p[2]);
    p[3] = static_cast<std::uint8_t>(std::min<qint64>(pixelNearest(o * 255), 255));
}

}  // namespace

PixelRaster::Color::Color(const QString& hex)
{
    // The first character is the number sign in every text the system
    // writes; it is dropped whatever it is. A leading plus is accepted.
    QStringView digits = QStringView(hex).mid(1);
    if (digits.startsWith(u'+'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return;
    quint64 value = 0;
    for (const QChar c : digits) {
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
            : (c >= u'a' && c <= u'f') ? c.unicode() - 'a' + 10
            : (c >= u'A' && c <= u'F') ? c.unicode() - 'A' + 10
                                       : -1;
        if (digit < 0)
            return;
        value = value * 16 + quint64(digit);
        if (value > 0xffffffffULL)
            return;
    }
    r = static_cast<std::uint8_t>((value >> 16) & 0xff);
    g = static_cast<std::uint8_t>((value >> 8) & 0xff);
    b = static_cast<std::uint8_t>(value & 0xff);
}

PixelRaster::Color PixelRaster::Color::mix(Color a, Color b, double t)
{
    const auto channel = [t](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(std::clamp<qint64>(pixelNearest(t * (double(to) - from) + from), 0, 255));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

PixelRaster::PixelRaster(qint64 width, qint64 height)
    : width_(std::max<qint64>(width, 0)), height_(std::max<qint64>(height, 0)),
      pixels_(static_cast<qsizetype>(width_ * height_ * 4), '\0')
{
}

void PixelRaster::touch(qint64 x0, qint64 y0, qint64 x1, qint64 y1)
{
    if (usedX0_ >= usedX1_ || usedY0_ >= usedY1_) {
        usedX0_ = x0, usedY0_ = y0, usedX1_ = x1, usedY1_ = y1;
        return;
    }
    usedX0_ = std::min(usedX0_, x0);
    usedY0_ = std::min(usedY0_, y0);
    usedX1_ = std::max(usedX1_, x1);
    usedY1_ = std::max(usedY1_, y1);
}

void PixelRaster::blend(qint64 x, qint64 y, Color color, double weight)
{
    touch(x, y, x + 1, y + 1);
    blendPixel(reinterpret_cast<std::uint8_t*>(pixels_.data()) + (y * width_ + x) * 4, color, weight);
}

void PixelRaster::assign(const PixelRaster& other)
{
    if (&other == this)
        return;
    if (width_ != other.width_ || height_ != other.height_ || !pixels_.isDetached()) {
        *this = other;
        return;
    }
    std::memcpy(pixels_.data(), other.pixels_.constData(), size_t(other.pixels_.size()));
    usedX0_ = other.usedX0_;
    usedY0_ = other.usedY0_;
    usedX1_ = other.usedX1_;
    usedY1_ = other.usedY1_;
}

void PixelRaster::fill(qint64 x, qint64 y, qint64 w, qint64 h, Color color, double alpha)
{
    const qint64 x0 = std::max<qint64>(x, 0);
    const qint64 x1 = std::min(x + w, width_);
    const qint64 y0 = std::max<qint64>(y, 0);
    const qint64 y1 = std::min(y + h, height_);
    if (x0 >= x1 || y0 >= y1 || !(alpha > 0))
        return;
    touch(x0, y0, x1, y1);
    auto* base = reinterpret_cast<std::uint8_t*>(pixels_.data());
    for (qint64 row = y0; row < y1; ++row) {
        std::uint8_t* p = base + (row * width_ + x0) * 4;
        for (qint64 column = x0; column < x1; ++column, p += 4)
            blendPixel(p, color, alpha);
    }
}

void PixelRaster::disc(qint64 cx, qint64 cy, qint64 radius, Color color, double alpha)
{
    for (qint64 d = -radius; d <= radius; ++d) {
        const auto half = static_cast<qint64>(std::sqrt(double(radius * radius - d * d)));
        fill(cx - half, cy + d, 2 * half + 1, 1, color, alpha);
    }
}

void PixelRaster::clear()
{
    if (usedX0_ >= usedX1_ || usedY0_ >= usedY1_)
        return;
    auto* base = reinterpret_cast<std::uint8_t*>(pixels_.data());
    for (qint64 row = usedY0_; row < usedY1_; ++row)
        std::memset(base + (row * width_ + usedX0_) * 4, 0, size_t(usedX1_ - usedX0_) * 4);
    usedX0_ = usedY0_ = usedX1_ = usedY1_ = 0;
}

void PixelRaster::draw(const QByteArray& source, qint64 sourceWidth, qint64 fx, qint64 fy, qint64 fw, qint64 fh,
                       qint64 ax, qint64 ay, double alpha, bool flip)
{
    if (!(alpha > 0) || sourceWidth <= 0)
        return;
    const auto* src = reinterpret_cast<const std::uint8_t*>(source.constData());
    const qint64 sourceHeight = source.size() / 4 / sourceWidth;
    // The part of the block whose source and target pixels both lie in
    // their buffers, found once instead of at every pixel: j counts the
    // block's columns, whose target runs backwards when mirrored.
    const qint64 j0 = std::max<qint64>({0, -fx, flip ? ax + fw - width_ : -ax});
    const qint64 j1 = std::min<qint64>({fw, sourceWidth - fx, flip ? ax + fw : width_ - ax});
    const qint64 i0 = std::max<qint64>({0, -ay, -fy});
    const qint64 i1 = std::min<qint64>({fh, height_ - ay, sourceHeight - fy});
    if (j0 >= j1 || i0 >= i1)
        return;
    if (flip)
        touch(ax + fw - j1, ay + i0, ax + fw - j0, ay + i1);
    else
        touch(ax + j0, ay + i0, ax + j1, ay + i1);
    auto* base = reinterpret_cast<std::uint8_t*>(pixels_.data());
    const qint64 step = flip ? -4 : 4;
    // Most pixels of the art are opaque: their weight, worked out once, and
    // the alpha the blend gives them over an empty pixel (the colour itself
    // at that weight; at full weight or more, opaque).
    const double opaque = alpha * 255 / 255.0;
    const bool overEmptyKnown = opaque > 1e-200;
    const auto overEmpty = static_cast<std::uint8_t>(std::min<qint64>(pixelNearest(opaque * 255), 255));
    for (qint64 i = 0; i < fh; ++i) {
        const qint64 row = ay + i;
        const qint64 sy = fy + i;
        if (row < 0 || row >= height_ || sy < 0 || sy >= sourceHeight)
            continue;
        const std::uint8_t* s = src + (sy * sourceWidth + fx + j0) * 4;
        std::uint8_t* p = base + (row * width_ + (flip ? ax + (fw - 1 - j0) : ax + j0)) * 4;
        for (qint64 j = j0; j < j1; ++j, s += 4, p += step) {
            // Four at a time where the art is empty, or (unmirrored) opaque:
            // copied as it is at full strength, and over empty pixels at
            // any strength with the alpha of that strength.
            if (j + 4 <= j1) {
                if ((s[3] | s[7] | s[11] | s[15]) == 0) {
                    j += 3, s += 12, p += 3 * step;
                    continue;
                }
                if (!flip && (s[3] & s[7] & s[11] & s[15]) == 255) {
                    if (opaque >= 1) {
                        std::memcpy(p, s, 16);
                        j += 3, s += 12, p += 3 * step;
                        continue;
                    }
                    if (overEmptyKnown && (p[3] | p[7] | p[11] | p[15]) == 0) {
                        std::memcpy(p, s, 16);
                        p[3] = p[7] = p[11] = p[15] = overEmpty;
                        j += 3, s += 12, p += 3 * step;
                        continue;
                    }
                }
            }
            const std::uint8_t k = s[3];
            if (k == 0)
                continue;
            if (k == 255 && p[3] == 0 && overEmptyKnown) {
                p[0] = s[0], p[1] = s[1], p[2] = s[2], p[3] = overEmpty;
                continue;
            }
            // A part-covered pixel of a picture laid on at full strength
            // over an opaque one (the foreground over the sky): the weight
            // is k/255 and the blend x/255, x = k·s + (255 − k)·d, to the
            // nearest, (x + 127) / 255 in whole numbers. No such fraction
            // lies within 1/510 of a half, far beyond what the
            // floating-point blend can stray, so both land on the same byte.
            if (alpha == 1 && p[3] == 255) {
                const unsigned w = k, rest = 255u - k;
                const unsigned r = (w * s[0] + rest * p[0] + 127) / 255;
                const unsigned g = (w * s[1] + rest * p[1] + 127) / 255;
                const unsigned b = (w * s[2] + rest * p[2] + 127) / 255;
                p[0] = std::uint8_t(r), p[1] = std::uint8_t(g), p[2] = std::uint8_t(b);
                continue;
            }
            blendPixel(p, {s[0], s[1], s[2]}, k == 255 ? opaque : alpha * k / 255.0);
        }
    }
}

void PixelRaster::draw(const PixelRaster& other, qint64 ax, qint64 ay, double alpha)
{
    // Only the part of `other` that holds anything: the rest is empty,
    // and empty pixels are skipped.
    if (other.usedX0_ >= other.usedX1_ || other.usedY0_ >= other.usedY1_)
        return;
    draw(other.pixels_, other.width_, other.usedX0_, other.usedY0_, other.usedX1_ - other.usedX0_,
         other.usedY1_ - other.usedY0_, ax + other.usedX0_, ay + other.usedY0_, alpha, false);
}

void PixelRaster::tint(Color color, double alpha)
{
    if (!(alpha > 0) || pixels_.isEmpty())
        return;
    // A channel's result hangs only on its value: worked out once for
    // each of the 256, then looked up at every pixel.
    std::uint8_t red[256], green[256], blue[256];
    for (int dest = 0; dest < 256; ++dest) {
        const auto channel = [alpha, dest](std::uint8_t tint) {
            return static_cast<std::uint8_t>(
                std::clamp<qint64>(pixelNearest(alpha * tint + (1 - alpha) * dest), 0, 255));
        };
        red[dest] = channel(color.r);
        green[dest] = channel(color.g);
        blue[dest] = channel(color.b);
    }
    // Empty pixels keep their colour: only the part drawn into is looked at.
    auto* base = reinterpret_cast<std::uint8_t*>(pixels_.data());
    const qsizetype span = 4 * (usedX1_ - usedX0_);
    for (qint64 row = usedY0_; row < usedY1_; ++row) {
        std::uint8_t* p = base + (row * width_ + usedX0_) * 4;
        for (qsizetype i = 0; i < span; i += 4) {
            // Four empty pixels at a time where the picture is empty.
            if (i + 16 <= span && (p[i + 3] | p[i + 7] | p[i + 11] | p[i + 15]) == 0) {
                i += 12;
                continue;
            }
            if (p[i + 3] == 0)
                continue;
            p[i] = red[p[i]];
            p[i + 1] = green[p[i + 1]];
            p[i + 2] = blue[p[i + 2]];
        }
    }
}

QImage PixelRaster::image() const
{
    if (width_ <= 0 || height_ <= 0)
        return {};
    QImage image(reinterpret_cast<const uchar*>(pixels_.constData()), int(width_), int(height_), int(width_ * 4),
                 QImage::Format_RGBA8888);
    return image.copy();
}
