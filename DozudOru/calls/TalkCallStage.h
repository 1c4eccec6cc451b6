#pragma once

#include "DozudOru/calls/TalkCallScreenRules.h"
#include "DozudOru/calls/TalkCalls.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QScrollArea;
class TalkCallTile;

// The middle band of the call screen: the participants as tiles, alone,
// one to one with the user's preview in the corner, in a grid, or one of
// them enlarged over a strip of the others.
class TalkCallStage : public QWidget {
    Q_OBJECT
public:
    explicit TalkCallStage(QWidget* parent = nullptr);

    void setTiles(const QList<TalkCalls::Tile>& tiles, RoomClient* room);
    void setFocusedPerson(const std::optional<QString>& person);
    TalkCallScreenRules::StageLayout layoutShown() const { return shown_; }

Q_SIGNALS:
    // The screen decides the focus.
    void focusToggled(const QString& id, bool wasFocused);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void place();
    TalkCallTile* tile(int index, int badge, bool focused, QWidget* parent);

    QList<TalkCalls::Tile> tiles_;
    QPointer<RoomClient> room_;
    std::optional<QString> focusedPerson_;
    TalkCallScreenRules::StageLayout shown_ = TalkCallScreenRules::StageLayout::empty;
    QList<TalkCallTile*> large_;
    QScrollArea* scroll_;
    QWidget* strip_;
    QList<TalkCallTile*> stripTiles_;
};
