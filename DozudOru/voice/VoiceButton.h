#pragma once

#include <QtWidgets/QWidget>

class AppData;
class QToolButton;

// The voice button of a screen. With `showsInbox` it shows the voice inbox
// chip while recordings wait in the inbox (parsed, or failed to parse);
// clicking the chip asks for the inbox. With `showsRecord` it also offers a
// record button of its own, which asks the router for voice capture.
class VoiceButton : public QWidget {
    Q_OBJECT
public:
    VoiceButton(AppData& data, bool showsRecord, bool showsInbox, QWidget* parent = nullptr);

    QToolButton* inboxChip() const { return inbox_; }

private:
    void refresh();

    AppData& data_;
    bool showsInbox_;
    QToolButton* inbox_;
    QToolButton* record_ = nullptr;
};
