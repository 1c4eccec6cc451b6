#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <optional>

class QPainter;

// One item as a row of a list (a space, a smart list, Today, a member's
// tasks, a place): the check, the title, a line of small facts and marks
// for unsent changes, importance and the shared fund. A value worked out
// from the item at a moment; lists paint it through ItemRowDelegate, and
// any delegate of a mixed list can paint it with paint().
//
// Geometry, from layout(), which both paint() and height() use:
//
//   | pad | check | 12 | title (body, wrapped)               | pending star fund | pad |
//   |     |       |    | → goal: … (a step of a goal, when its goal is known)      |
//   |     |       |    | due · repeat · steps · bell · people · clip · space       |
//
// 4 points above and below; the fact line only when it has a part.
class ItemRow {
public:
    // One part of the fact line: a symbol and/or a text.
    struct Fact {
        enum class Kind { due, repeat, steps, reminder, assignees, attachments, space };
        Kind kind = Kind::due;
        QString symbol;
        QString text;
        QString accessibleName;
        bool overdue = false;
        bool operator==(const Fact&) const = default;
    };

    // A mark at the row's trailing end.
    struct Mark {
        QString symbol;
        QString accessibleName;
        bool accent = false;  // accent colour, else muted
        bool operator==(const Mark&) const = default;
    };

    struct Layout {
        QRect check;
        QRect title;
        QRect facts;
        // The line naming the goal this item is a step of; empty without one.
        QRect goal;
        QList<QRect> marks;
        int height = 0;
    };

    static ItemRow of(const Item& item, bool isPending, const std::optional<QString>& spaceName, const QDateTime& now,
                      const Calendar& calendar = Calendar::current());

    const Item& item() const { return item_; }
    bool isPending() const { return isPending_; }
    bool done() const { return item_.isDone(); }
    QString checkSymbol() const;
    const QList<Fact>& facts() const { return facts_; }
    const QList<Mark>& marks() const { return marks_; }
    // The goal's line of a step ("→ goal: …"), set by whoever knows the goals.
    const std::optional<QString>& goalLine() const { return goalLine_; }
    void setGoalLine(std::optional<QString> line) { goalLine_ = std::move(line); }
    // What a screen reader says for the row.
    QString accessibleText() const;
    // How far the check's symbol is through its replace, 0 to 1, after the
    // done state changed: the old symbol shrinks away, then the new one
    // grows in. None paints the symbol as it is.
    void setCheckTurn(std::optional<double> turn) { checkTurn_ = turn; }

    Layout layout(const QRect& rect) const;
    int height(int width) const { return layout(QRect(0, 0, width, 0)).height; }
    void paint(QPainter& painter, const QRect& rect) const;

    static constexpr int minimumHeight = 36;

private:
    Item item_;
    bool isPending_ = false;
    QList<Fact> facts_;
    QList<Mark> marks_;
    std::optional<QString> goalLine_;
    std::optional<double> checkTurn_;

    void paintCheck(QPainter& painter, const QRect& rect) const;
};
