#pragma once

#include <QtCore/QString>

// Whether what was typed into the global search reads as a question, which
// the search hands to the assistant instead of looking it up.
class SearchIntent {
public:
    SearchIntent() = delete;

    // A text ending in "?", or starting with a question or request word of
    // Russian, English or Kazakh followed by white space or the end.
    static bool isQuestion(const QString& text);
};
