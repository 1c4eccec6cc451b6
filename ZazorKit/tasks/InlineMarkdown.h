#pragma once

#include "ZazorKit/tasks/StyledText.h"

#include <QtCore/QString>

// Reads the inline part of markdown: emphasis and strong emphasis (* and _),
// strikethrough (~), code spans, backslash escapes, inline links, images
// (their text only) and autolinks. Block syntax (headings, lists, quotes,
// paragraphs) is not interpreted, and every space and line break stays
// exactly as typed. Reading never fails: what is not markdown stays text.
namespace InlineMarkdown {

StyledText read(const QString& markdown);

} // namespace InlineMarkdown
