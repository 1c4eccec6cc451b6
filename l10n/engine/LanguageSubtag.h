#pragma once

#include <QtCore/QString>

// The lower-cased primary subtag of a language code: "ru-RU", "RU" and
// "ru_ru" all give "ru"; a code with no subtag gives the empty text.
QString primaryLanguageSubtag(const QString& code);
