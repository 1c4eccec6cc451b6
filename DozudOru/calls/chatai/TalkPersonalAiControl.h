#pragma once

#include "DozudOru/calls/chatai/TalkAiSession.h"
#include "DozudOru/calls/chatai/TalkPersonalAiModel.h"

#include <QtWidgets/QWidget>

class QPushButton;
class SheetHost;

// The button "My models for chats" that opens the personal models sheet,
// made afresh from the current choices at every opening. Without personal
// settings it shows nothing at all.
class TalkPersonalAiControl : public QWidget {
    Q_OBJECT
public:
    TalkPersonalAiControl(TalkAiSession session, TalkPersonalAiModel::Reload reload, QWidget* parent = nullptr);

    void setState(std::optional<Components::Schemas::PersonalTalkAiSettings> initial,
                  QList<Components::Schemas::TalkAiModelChoice> choices);
    bool isOpen() const { return open_; }
    void setOpen(bool open);
    SheetHost& sheet() const { return *sheet_; }

private:
    TalkAiSession session_;
    TalkPersonalAiModel::Reload reload_;
    std::optional<Components::Schemas::PersonalTalkAiSettings> initial_;
    QList<Components::Schemas::TalkAiModelChoice> choices_;
    bool open_ = false;
    QPushButton* button_;
    SheetHost* sheet_;
};
