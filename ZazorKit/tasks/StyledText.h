#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

// Text in runs of equal inline styles and links: what a note shows. Views
// turn the runs into their own text formats; the rules only build and edit
// them.
class StyledText
{
public:
    enum Style : quint8 {
        Plain = 0,
        Emphasis = 1,
        Strong = 2,
        Code = 4,
        Strikethrough = 8,
    };

    struct Run {
        QString text;
        quint8 styles = Plain;
        std::optional<QUrl> link;
        bool operator==(const Run&) const = default;
    };

    StyledText() = default;
    explicit StyledText(const QString& plain);

    // Adds text at the end; neighbouring runs with the same styles and link
    // join into one.
    void append(const QString& text, quint8 styles = Plain,
                const std::optional<QUrl>& link = std::nullopt);

    QString text() const;
    const QList<Run>& runs() const { return m_runs; }

    // A link to set (or, when absent, to remove) over the characters
    // [start, start + length).
    struct LinkRange {
        qsizetype start = 0;
        qsizetype length = 0;
        std::optional<QUrl> link;
    };

    // Applies the ranges in order in one pass; a later range wins where
    // ranges overlap.
    void setLinks(const QList<LinkRange>& ranges);

    bool operator==(const StyledText&) const = default;

private:
    QList<Run> m_runs;
};
