#pragma once

#include "design-system/ui/SpringMotion.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtGui/QPixmap>

#include <functional>

class QListView;
class QWidget;
class SpringValue;

// Carries a list view's rows from where they stood to where a change of its
// model put them, on a spring: rows that stay slide to their new places,
// new ones fade in and gone ones fade out where they stood. While it runs it
// draws pictures of the rows over the viewport (clicks pass through to the
// rows below); told not to animate, it draws nothing and the rows stand in
// their new places at once. Rows are told apart by the text of `keyRole`.
//
// Any other surface of rows (a grid of cards) takes part the same way: it
// tells the key and place of each row it shows, and lays its rows out anew
// when asked, before their new places are read. Its layer lies over the
// surface from its parent, so that rows going from a surface the change
// left shorter (a grid left empty) still show where they stood.
class ListRowMotion : public QObject {
    Q_OBJECT
public:
    using Rows = std::function<QHash<QString, QRect>()>;

    // `animates`: asked at each change whether it moves (motion reduced).
    ListRowMotion(QListView* view, int keyRole, SpringMotion spring, std::function<bool()> animates,
                  QObject* parent = nullptr);
    ListRowMotion(QWidget* surface, Rows rows, std::function<void()> relayout, SpringMotion spring,
                  std::function<bool()> animates, QObject* parent = nullptr);

    // Before the model changes: where its rows stand now.
    void before();
    // Once it changed.
    void after();

    bool running() const;
    SpringValue* spring() const { return spring_; }
    // The layer that draws the rows while they move.
    QWidget* layer() const { return layer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind { stays, comes, goes };
    struct Run {
        Kind kind;
        QRect from;
        QRect to;
        QPixmap picture;
    };

    static QList<Run> plan(const QHash<QString, QRect>& was, const QHash<QString, QRect>& now);
    void paint();
    QPixmap live(const Run& run) const;
    QRect room() const;
    void finish();

    QPointer<QWidget> surface_;
    Rows rows_;
    std::function<void()> relayout_;
    std::function<bool()> animates_;
    SpringValue* spring_;
    QPointer<QWidget> layer_;
    // Whether the layer lies on the surface's parent (a list's viewport
    // keeps its size, and its layer lies on it).
    bool overParent_ = true;
    // Whether before() found the rows to move from (an empty surface has
    // no picture).
    bool armed_ = false;
    QHash<QString, QRect> was_;
    QPixmap wasPicture_;
    QList<Run> runs_;
};
