/*
 * Reads SVG path data in one forward pass and builds a QPainterPath from it. run() finds each
 * command letter or repeats the last one, command() reads its numbers and extends the path, and
 * arcs go through arc() and arcTo(), which replace them with cubic curves. The commands hand on
 * the current point, the subpath's start and the last control point, so they have to run in the
 * order of the text. Malformed data raises no error: the parse stops there and returns the path
 * built so far.
 */
#include "ZazorKit/figures/SvgPath.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace svg_path {

// One pass over the data: the read position and the state the commands share.
class Reader {
public:
    explicit Reader(QStringView data) : data_(data) {}

    QPainterPath run();

private:
    void skipSeparators();
    std::optional<double> number();
    std::optional<bool> flag();
    // Reads `count` numbers; none when one of them is missing.
    template <int count> std::optional<std::array<double, count>> numbers();
    // Runs one command; false when the parse ends in it.
    bool command(QChar letter);
    bool arc(bool relative);
    void arcTo(QPointF end, double rx, double ry, double rotation, bool large, bool sweep);

    // A view, not a copy: the text has to outlive the reader.
    QStringView data_;
    qsizetype at_ = 0;
    QPainterPath path_;
    // Where the last command ended; relative coordinates count from here.
    QPointF current_;
    // First point of the subpath, to which a close returns.
    QPointF start_;
    // Last control point of the latest curve, which T and S mirror. It has meaning only while
    // noCurve_ is false.
    QPointF control_;
    bool noCurve_ = true;
};

QPainterPath Reader::run()
{
    // Data that opens with numbers is read as a move.
    QChar current = QLatin1Char('M');
    while (true) {
        skipSeparators();
        if (at_ >= data_.size())
            break;
        const QChar next = data_.at(at_);
        bool repeated = true;
        // An "e" can belong to a number's exponent, so it never counts as a command; standing
        // alone it fails in number() and ends the parse.
        if (next.isLetter() && next != QLatin1Char('e') && next != QLatin1Char('E')) {
            // Commands are ASCII letters: any other letter ends the data
            // (read as a byte, "Ś" would be taken for "Z").
            if (next.unicode() > 0x7F)
                break;
            current = next;
            ++at_;
            repeated = false;
        }
        // A close reads nothing, so repeating it would never move on.
        if (repeated && current.toUpper() == QLatin1Char('Z'))
            break;
        // Kept apart because current changes below: further pairs after a move are lines, so "M0 0
        // 10 0 10 10" gives one move and two lines.
        const QChar ran = current;
        if (!command(ran))
            break;
        if (ran == QLatin1Char('M'))
            current = QLatin1Char('L');
        else if (ran == QLatin1Char('m'))
            current = QLatin1Char('l');
    }
    // Setting the rule on an empty path would give it a first point.
    if (!path_.isEmpty())
        path_.setFillRule(Qt::WindingFill);
    return path_;
}

void Reader::skipSeparators()
{
    while (at_ < data_.size() && (data_.at(at_).isSpace() || data_.at(at_) == QLatin1Char(',')))
        ++at_;
}

// First gathers the longest run that can form a number, then converts it. A second point or a sign
// ends the run, so "10-5" reads as 10 and -5, and "1.5.5" as 1.5 and .5, without separators. On
// failure at_ stays at the start of the run.
std::optional<double> Reader::number()
{
    skipSeparators();
    const qsizetype begin = at_;
    qsizetype i = at_;
    if (i < data_.size() && (data_.at(i) == QLatin1Char('-') || data_.at(i) == QLatin1Char('+')))
        ++i;
    bool point = false;
    bool exponent = false;
    while (i < data_.size()) {
        const QChar c = data_.at(i);
        if (c.isNumber()) {
            ++i;
        } else if (c == QLatin1Char('.') && !point && !exponent) {
            point = true;
            ++i;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && !exponent) {
            exponent = true;
            ++i;
            if (i < data_.size() && (data_.at(i) == QLatin1Char('-') || data_.at(i) == QLatin1Char('+')))
                ++i;
        } else {
            break;
        }
    }
    if (i == begin)
        return std::nullopt;
    // Only ASCII text can convert as a whole; other digits end the parse.
    QByteArray text;
    for (QChar c : data_.mid(begin, i - begin)) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        text.append(char(c.unicode()));
    }
    const bool negative = text.startsWith('-');
    // from_chars() accepts no leading plus. The minus is removed too and put back at the end, so
    // that it also applies to an infinite value.
    if (text.startsWith('+') || negative)
        text.remove(0, 1);
    if (text.isEmpty() || text.startsWith('+') || text.startsWith('-'))
        return std::nullopt;
    double value = 0;
    const char* end = text.constData() + text.size();
    const auto [stop, error] = std::from_chars(text.constData(), end, value);
    // The whole run has to convert: "5e" stops before the "e" and counts as a failure, not as 5.
    if (stop != end || (error != std::errc() && error != std::errc::result_out_of_range))
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // As the C conversion does: too large is infinite, too small is zero.
        const qsizetype e = text.indexOf('e') >= 0 ? text.indexOf('e') : text.indexOf('E');
        // from_chars() leaves the value untouched when out of range, so it is set here: "1e999"
        // becomes infinite and "1e-999" zero.
        value = (e >= 0 && text.mid(e + 1).startsWith('-')) ? 0.0 : std::numeric_limits<double>::infinity();
    }
    at_ = i;
    return negative ? -value : value;
}

std::optional<bool> Reader::flag()
{
    skipSeparators();
    if (at_ >= data_.size())
        return std::nullopt;
    // Reads exactly one character, because arc flags may be packed: "0160" is flag 0, flag 1 and
    // the number 60, where number() would take it all as 160.
    const QChar c = data_.at(at_);
    if (c != QLatin1Char('0') && c != QLatin1Char('1'))
        return std::nullopt;
    ++at_;
    return c == QLatin1Char('1');
}

template <int count> std::optional<std::array<double, count>> Reader::numbers()
{
    // When a later number is missing, those before it stay consumed; the callers then end the
    // parse, so nothing is read twice.
    std::array<double, count> values{};
    for (double& value : values) {
        const std::optional<double> read = number();
        if (!read)
            return std::nullopt;
        value = *read;
    }
    return values;
}

bool Reader::command(QChar letter)
{
    const bool relative = letter.isLower();
    // Zero for absolute commands, so one addition serves both forms. It is a copy, which keeps all
    // points of a command relative to its start even after current_ has moved.
    const QPointF origin = relative ? current_ : QPointF();
    // The narrowing loses nothing, as run() lets only ASCII letters through.
    const char upper = char(letter.toUpper().unicode());
    switch (upper) {
    case 'M': {
        const auto v = numbers<2>();
        if (!v)
            return false;
        // Both are set, since a move also begins a new subpath.
        current_ = start_ = origin + QPointF((*v)[0], (*v)[1]);
        path_.moveTo(current_);
        noCurve_ = true;
        return true;
    }
    case 'L': {
        const auto v = numbers<2>();
        if (!v)
            return false;
        current_ = origin + QPointF((*v)[0], (*v)[1]);
        path_.lineTo(current_);
        noCurve_ = true;
        return true;
    }
    case 'H': {
        const auto v = numbers<1>();
        if (!v)
            return false;
        // Changes x alone and leaves y from the previous command; V does the reverse.
        current_.setX(origin.x() + (*v)[0]);
        path_.lineTo(current_);
        noCurve_ = true;
        return true;
    }
    case 'V': {
        const auto v = numbers<1>();
        if (!v)
            return false;
        current_.setY(origin.y() + (*v)[0]);
        path_.lineTo(current_);
        noCurve_ = true;
        return true;
    }
    case 'Q': {
        const auto v = numbers<4>();
        if (!v)
            return false;
        control_ = origin + QPointF((*v)[0], (*v)[1]);
        current_ = origin + QPointF((*v)[2], (*v)[3]);
        path_.quadTo(control_, current_);
        noCurve_ = false;
        return true;
    }
    case 'T': {
        const auto v = numbers<2>();
        if (!v)
            return false;
        // Mirrors the last control point through the current point, for a smooth join: with the
        // point at (10, 0) and the control at (5, -5) the new one is (15, 5). Without a curve
        // before, it is the current point itself. This has to happen before current_ moves.
        control_ = noCurve_ ? current_ : 2 * current_ - control_;
        current_ = origin + QPointF((*v)[0], (*v)[1]);
        path_.quadTo(control_, current_);
        noCurve_ = false;
        return true;
    }
    case 'C': {
        const auto v = numbers<6>();
        if (!v)
            return false;
        const QPointF first = origin + QPointF((*v)[0], (*v)[1]);
        // The second control point is the one kept, because it sets the direction in which the
        // curve ends.
        control_ = origin + QPointF((*v)[2], (*v)[3]);
        current_ = origin + QPointF((*v)[4], (*v)[5]);
        path_.cubicTo(first, control_, current_);
        noCurve_ = false;
        return true;
    }
    case 'S': {
        const auto v = numbers<4>();
        if (!v)
            return false;
        const QPointF first = noCurve_ ? current_ : 2 * current_ - control_;
        control_ = origin + QPointF((*v)[0], (*v)[1]);
        current_ = origin + QPointF((*v)[2], (*v)[3]);
        path_.cubicTo(first, control_, current_);
        noCurve_ = false;
        return true;
    }
    case 'A':
        return arc(relative);
    case 'Z':
        path_.closeSubpath();
        // A relative command after the close counts from the subpath's start, not from the last
        // point drawn.
        current_ = start_;
        noCurve_ = true;
        return true;
    default:
        return false;
    }
}

bool Reader::arc(bool relative)
{
    const QPointF origin = relative ? current_ : QPointF();
    const auto radii = numbers<3>();
    if (!radii)
        return false;
    const std::optional<bool> large = flag();
    if (!large)
        return false;
    const std::optional<bool> sweep = flag();
    if (!sweep)
        return false;
    const auto end = numbers<2>();
    if (!end)
        return false;
    // arcTo() takes its starting point from current_, so current_ may move only after this call.
    arcTo(origin + QPointF((*end)[0], (*end)[1]), (*radii)[0], (*radii)[1], (*radii)[2], *large, *sweep);
    current_ = origin + QPointF((*end)[0], (*end)[1]);
    noCurve_ = true;
    return true;
}

// The endpoint-to-centre conversion of the SVG implementation notes, then one
// cubic curve per quarter turn or less.
void Reader::arcTo(QPointF end, double rx, double ry, double rotation, bool large, bool sweep)
{
    const QPointF from = current_;
    // With no radius or no distance there is no ellipse to find, and the divisions below would
    // have a zero divisor; a straight line takes the arc's place.
    if (rx == 0 || ry == 0 || std::isnan(rx) || std::isnan(ry) || from == end) {
        path_.lineTo(end);
        return;
    }
    const double phi = rotation * std::numbers::pi / 180;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double hx = (from.x() - end.x()) / 2;
    const double hy = (from.y() - end.y()) / 2;
    // Half the chord, turned into the ellipse's own axes, so that the rest can ignore the rotation
    // until the centre is turned back.
    const double x1 = cosPhi * hx + sinPhi * hy;
    const double y1 = -sinPhi * hx + cosPhi * hy;
    rx = std::abs(rx);
    ry = std::abs(ry);
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    // The radii are too small to span the two points and grow evenly until they just do: radii of
    // 10 over a chord of 40 give lambda 4 and become 20.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double rx2 = rx * rx;
    const double ry2 = ry * ry;
    // The numerator is 0 when the chord is a full diameter, and rounding can push it just below;
    // the maximum keeps the square root real.
    const double q = std::max(0.0, (rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1) / (rx2 * y1 * y1 + ry2 * x1 * x1));
    // Two ellipses of these radii pass through both points; the sign picks the centre that fits
    // the two flags.
    const double c = (large == sweep ? -1 : 1) * std::sqrt(q);
    const double cxr = c * rx * y1 / ry;
    const double cyr = -c * ry * x1 / rx;
    const double cx = cosPhi * cxr - sinPhi * cyr + (from.x() + end.x()) / 2;
    const double cy = sinPhi * cxr + cosPhi * cyr + (from.y() + end.y()) / 2;

    // Directions from the centre to the start (u) and to the end (v), scaled so that the ellipse
    // becomes a unit circle.
    const double ux = (x1 - cxr) / rx;
    const double uy = (y1 - cyr) / ry;
    const double vx = (-x1 - cxr) / rx;
    const double vy = (-y1 - cyr) / ry;
    const double theta = std::atan2(uy, ux);
    // The signed angle from u to v, within half a turn either way. The sweep flag then fixes the
    // direction: -90 degrees with sweep set becomes 270.
    double delta = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    if (!sweep && delta > 0)
        delta -= 2 * std::numbers::pi;
    else if (sweep && delta < 0)
        delta += 2 * std::numbers::pi;
    // Radii too large for doubles leave nothing finite to draw a curve from.
    if (!std::isfinite(delta) || !std::isfinite(theta) || !std::isfinite(cx) || !std::isfinite(cy)) {
        path_.lineTo(end);
        return;
    }

    // A half turn gives 2 curves and 200 degrees give 3. The minimum of 1 keeps a vanishing angle
    // from dividing by zero.
    const int segments = std::max(1, int(std::ceil(std::abs(delta) / (std::numbers::pi / 2))));
    const double step = delta / segments;
    // Handle length that fits a cubic curve to an arc of this angle, about 0.5523 for a quarter
    // turn. A negative step makes it negative too, so the handles still point along the path.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    const auto point = [&](double t) {
        return QPointF(cx + rx * std::cos(t) * cosPhi - ry * std::sin(t) * sinPhi,
                       cy + rx * std::cos(t) * sinPhi + ry * std::sin(t) * cosPhi);
    };
    // The derivative of point() by its angle; the two have to change together.
    const auto tangent = [&](double t) {
        return QPointF(-rx * std::sin(t) * cosPhi - ry * std::cos(t) * sinPhi,
                       -rx * std::sin(t) * sinPhi + ry * std::cos(t) * cosPhi);
    };
    for (int i = 0; i < segments; ++i) {
        const double a = theta + i * step;
        const double b = theta + (i + 1) * step;
        // Ends on the given point itself, not on a computed one, so rounding leaves no gap before
        // the next command.
        const QPointF last = i + 1 == segments ? end : point(b);
        path_.cubicTo(point(a) + k * tangent(a), point(b) - k * tangent(b), last);
    }
}

}  // namespace svg_path

QPainterPath SvgPath::parse(QStringView data)
{
    return svg_path::Reader(data).run();
}
