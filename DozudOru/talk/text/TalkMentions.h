#pragma once

#include "DozudOru/talk/text/TalkStyledText.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <optional>

// Mentions in chat texts: an at sign, right after white space or an opening
// bracket or quote, followed by a known name that no letter, digit, "#", "_"
// or combining mark continues. Names are matched without regard to case,
// the longest first; the words for everyone and the assistant's names match
// too but link to nobody.
namespace TalkMentions {

inline const QString scheme = QStringLiteral("zazor-mention");

struct Person {
    QString id;
    QString name;

    bool operator==(const Person&) const = default;
};

struct Span {
    QString text;
    bool mention = false;
    std::optional<QString> personId;

    bool operator==(const Span&) const = default;
};

// "все", "all", "барлығы".
const QStringList& everyoneWords();

// The text in spans whose texts joined give the text back.
QList<Span> spans(const QString& text, const QList<Person>& people, const QStringList& names);
// Mentions in the accent colour and bold; a person's mention links to
// "zazor-mention:" + id. Cached per text, people, names and accent.
TalkStyledText attributed(const QString& text, const QList<Person>& people, const QStringList& names,
                          const QColor& accent);
// The request a text makes of one of `names` with the mention taken out;
// none when it mentions none of them.
std::optional<QString> addressedText(const QString& text, const QStringList& names);
// The person id of a mention link, or none for any other address.
std::optional<QString> personId(const QString& link);

}  // namespace TalkMentions
