#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

// Characters that steer a terminal or the direction of text rather than
// show anything: the C0 and C1 controls with DEL, and the bidirectional
// embeddings, overrides, isolates and marks. Text that comes from outside
// (a script's argument, a notification) loses them before it is kept or
// printed, so that it can neither clear a terminal nor show a name turned
// round.
namespace ControlCharacters {

enum class LineBreaks { asSpaces, kept };

bool isControl(QChar c);
// The text without those characters; tabs and other white-space controls
// become spaces, and line feeds and carriage returns are kept when asked.
QString stripped(QStringView text, LineBreaks lineBreaks = LineBreaks::asSpaces);
// The text as a message repeats what it was given: stripped, and cut to its
// first `limit` user-perceived characters and "…" when longer, so that a
// huge argument gives a line, not the argument.
QString echoed(QStringView text, int limit = 80);

}  // namespace ControlCharacters
