#pragma once

#include "DozudOru/talk/text/TalkStyledText.h"

// Web and mail addresses in a message's text become links of the styled
// text: web addresses as LinkDetector finds them, mail addresses as
// "mailto:" links. Which of them a click opens is decided by the one
// address filter (ServiceAddress) when it is clicked.
namespace TalkTextLinks {

// Appends `text` to `styled` in the given style, its addresses as links.
void append(TalkStyledText& styled, const QString& text, bool bold = false,
            std::optional<QColor> colour = std::nullopt);

}  // namespace TalkTextLinks
