#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <optional>

// Text in runs with the few attributes chat messages use: strong emphasis,
// a foreground colour and a link. Views show it through toHtml(), which
// escapes every character of the text itself, so message text never becomes
// markup; links are written only for addresses isOpenableLink accepts.
struct TalkStyledText {
    struct Run {
        QString text;
        bool bold = false;
        std::optional<QColor> colour;
        QString link;

        bool operator==(const Run&) const = default;
    };

    QList<Run> runs;

    bool operator==(const TalkStyledText&) const = default;

    void append(const QString& text, bool bold = false, std::optional<QColor> colour = std::nullopt,
                const QString& link = {});
    void append(const TalkStyledText& other);
    QString plain() const;
    bool isEmpty() const { return runs.isEmpty(); }
    // Qt rich text: runs as spans, line feeds as <br>.
    QString toHtml() const;

    // Addresses a chat text may link to: http, https, mailto and the
    // in-app mention scheme.
    static bool isOpenableLink(const QString& address);
};
