#pragma once

#include <QtCore/QStringView>
#include <QtGui/QPainterPath>

// Outlines written in SVG path data (the d attribute of an SVG path), as the
// drawn figures keep them. The reading is forgiving and never reports an
// error: it stops at the first thing it cannot read (the end, a letter that
// is no command, a missing or unreadable number or arc flag) and gives the
// path built so far; the command it stopped in adds nothing.
//
// - White space and commas separate tokens; a number where a command letter
//   could stand repeats the command before (a line after a move), and the
//   data begins as if with "M".
// - Numbers: an optional sign, digits with at most one ".", an optional
//   exponent, read in the C locale ("-1-2" is two numbers, ".5.5" too).
// - Arc flags are single "0" or "1" characters and need no separator.
// - Arcs become cubic curves of at most a quarter turn each; a zero radius,
//   or an end point equal to the current point, gives a straight line.
//
// The path fills by the non-zero winding rule.
class SvgPath {
public:
    static QPainterPath parse(QStringView data);
};
