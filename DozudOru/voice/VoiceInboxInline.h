#pragma once

#include <QtWidgets/QWidget>

class AppData;
class VoiceInboxChip;

// The voice inbox chip as a row of a screen, after its ask bar: counted
// from the shared queue, redrawn on every change, and nothing at all while
// the queue is empty.
class VoiceInboxInline : public QWidget {
    Q_OBJECT
public:
    explicit VoiceInboxInline(AppData& data, QWidget* parent = nullptr);

    VoiceInboxChip* chip() const { return chip_; }

private:
    void refresh();

    AppData& data_;
    VoiceInboxChip* chip_;
};
