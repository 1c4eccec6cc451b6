#pragma once

#include "DozudOru/talk/bubbles/TalkVoiceControlChildren.h"
#include "DozudOru/talk/bubbles/TalkVoiceControls.h"

#include <QtCore/QPointer>
#include <QtGui/QAccessible>

class TalkMessageListView;

// One row of the conversation's list, as a screen reader sees it: an item
// read by the row's text, selected with the list's current row, whose
// children are the voice controls its bubble paints, and whose "Emoji"
// action opens the message's menu. It stands for the `row`-th row and is
// invalid while there are fewer.
class TalkMessageRowAccessible : public QAccessibleInterface,
                                 public QAccessibleActionInterface,
                                 public TalkVoiceControls {
public:
    TalkMessageRowAccessible(TalkMessageListView* view, int row);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override { return controls_.child(index); }
    int childCount() const override { return isValid() ? controls_.count() : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override { return controls_.indexOf(child); }
    QAccessibleInterface* childAt(int x, int y) const override { return controls_.childAt(QPoint(x, y)); }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const Components::Schemas::TalkMessage* voiceMessage() const override;
    const TalkVoicePlayback& voicePlayback() const override;
    QRect voicePieceRect(TalkBubbleLayout::Kind kind) const override;
    void pressVoicePiece(TalkBubbleLayout::Kind kind) override;
    void seekVoice(double fraction) override;

private:
    QPointer<TalkMessageListView> view_;
    int row_;
    TalkVoiceControlChildren controls_;
};
