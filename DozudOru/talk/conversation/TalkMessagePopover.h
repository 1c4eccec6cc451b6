#pragma once

#include "design-system/ui/MenuAction.h"

#include <QtCore/QStringList>
#include <QtWidgets/QFrame>

#include <functional>

class QScrollArea;

// A message's menu, laid over the conversation beside the message's row:
// the quick reactions in a sideways strip (only where the user may write),
// a line, then the message's actions one per row. Every choice closes the
// menu first and then acts. When the whole column does not fit the screen,
// the actions scroll in a shorter area.
class TalkMessagePopover : public QFrame {
    Q_OBJECT
public:
    static constexpr int popoverWidth = 264;
    static constexpr int stripHeight = 50;
    static constexpr int emojiSide = 44;
    // The heights the actions are given when the whole column does not fit.
    static constexpr int scrolledHeights[] = {160, 88};

    // `react` is empty where the user may not write: no strip then.
    TalkMessagePopover(const QStringList& reactions, std::function<void(const QString&)> react,
                       const QList<MenuAction>& actions, QWidget* parent);

    // Opens beside `anchor` (global coordinates), in the tallest layout that
    // fits the room of its screen.
    void popup(const QRect& anchor);
    // Picks the first layout whose height fits `room`: the whole column,
    // else the actions scrolled in 160 points, else in 88.
    void fit(int room);

private:
    void addStrip(const QStringList& reactions);
    void addActions(const QList<MenuAction>& actions);

    std::function<void(const QString&)> react_;
    QScrollArea* actions_ = nullptr;
    QWidget* column_ = nullptr;
    // The height of the reactions and their line above the actions.
    int above_ = 0;
};
