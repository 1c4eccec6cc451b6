#pragma once

#include "ZazorKit/tasks/StyledText.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

// The note of an item: the web links it holds and how it is shown.
namespace ItemText {

// http or https, with a host, and with neither a user name nor a password.
bool isSafeWebLink(const QUrl& url);

// The safe web links of the text in order of first appearance, each once.
QList<QUrl> links(const QString& text);

// The note with list lines as bullets, inline markdown styles applied and
// only safe web links clickable (markdown links and bare addresses alike).
StyledText note(const QString& note);

} // namespace ItemText
