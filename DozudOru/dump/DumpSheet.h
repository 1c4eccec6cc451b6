#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class AppRouter;
class QPushButton;
class DumpSpeakButton;

// The way into a brain dump: the mascot, an invitation, two example
// phrases, a speak button and a type button. It records nothing itself:
// either button closes the sheet and, a moment later, asks the router for
// voice capture in list mode on the Today tab ("Later" only closes).
class DumpSheet : public QWidget {
    Q_OBJECT
public:
    // The pause between closing and asking for voice capture, so that the
    // capture sheet opens once this one has gone.
    static constexpr int handOverMs = 400;

    DumpSheet(AppRouter& router, std::function<void()> dismiss, QWidget* parent = nullptr);

    DumpSpeakButton* speakButton() const { return speak_; }
    QPushButton* typeButton() const { return type_; }
    QPushButton* laterButton() const { return later_; }

private:
    void start(bool typing);

    AppRouter& router_;
    std::function<void()> dismiss_;
    DumpSpeakButton* speak_;
    QPushButton* type_;
    QPushButton* later_ = nullptr;
};
