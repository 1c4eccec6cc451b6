#pragma once

#include "DozudOru/islands/PullSheetRules.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class PressButton;
class QScrollArea;
class SpringValue;

// A pull-up sheet laid over whatever its parent draws: a panel with
// rounded top corners, a grabber ("world.drawer") and the content in a
// vertical scroll area, resting collapsed (low) or expanded (high). The
// grabber toggles it; a drag moves it, routed once at its first movement
// either to the sheet or to the content; a collapsed sheet pulled down far
// enough runs the refresh action when there is one. Drags arm the press
// guard, so that releasing over a kit button does not press it.
//
// The sheet covers its parent's area but only the panel takes input; the
// rest reaches the widgets behind it.
class PullSheet : public QWidget {
    Q_OBJECT
public:
    using Refresh = std::function<QCoro::Task<>()>;

    PullSheet(qreal collapsedTop, qreal expandedTop, QWidget* content, Refresh onRefresh = {},
              QWidget* parent = nullptr);
    ~PullSheet() override;

    bool isExpanded() const { return expanded_; }
    // Changes from outside are followed at once (no animation).
    void setExpanded(bool expanded);
    void setTops(qreal collapsedTop, qreal expandedTop);

    PullSheetBounds bounds() const;
    // The panel's top right now.
    qreal sheetTop() const;
    const std::optional<PullSheetDrag>& drag() const { return drag_; }
    bool isAtTop() const;

    QWidget* panel() const { return panel_; }
    PressButton* grabber() const { return grabber_; }
    QScrollArea* scrollArea() const { return scroll_; }

Q_SIGNALS:
    void expandedChanged(bool expanded);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void toggle();
    void settle(bool expanded);
    void place();
    void stopSpring();
    void refreshTexts();
    bool insidePanel(QObject* object) const;
    void dragMoved(QPointF global);
    void dragEnded(QPointF global);

    qreal collapsedTop_;
    qreal expandedTop_;
    Refresh onRefresh_;
    bool expanded_ = false;
    std::optional<PullSheetDrag> drag_;
    // The spring's current top while it runs.
    std::optional<qreal> animatedTop_;

    QWidget* panel_ = nullptr;
    // Casts the panel's shadow on the parent, under the sheet.
    QPointer<QWidget> shadow_;
    PressButton* grabber_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    SpringValue* spring_ = nullptr;

    // The pointer since it went down over the panel.
    std::optional<QPointF> pressedAt_;
    QPointF lastAt_;
    QDateTime lastMoveTime_;
    QPointF velocity_;
};
