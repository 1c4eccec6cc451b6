#pragma once

#include "DozudOru/calendar/CalendarIntro.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtWidgets/QFrame>

#include <functional>

class HintsModel;
class KeyedTasks;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The calendar's first-use card: one step at a time (connect an outside
// calendar, share busy times, see other people's), at most one new step a
// day, retired for good once two steps are done or Done is pressed. Reopened
// from the calendar's menu it lists all three. The step introduced last is
// kept in the user defaults under "calendar-intro-step".
class CalendarIntroCard : public QFrame {
    Q_OBJECT
public:
    CalendarIntroCard(HintsModel* hints, std::function<QDateTime()> now, QWidget* parent = nullptr);

    void setIntro(const CalendarIntro& intro);
    bool reopened() const { return reopened_; }
    void setReopened(bool reopened);
    // The step shown now, or none.
    std::optional<QString> step() const;
    // Whether the card itself shows (else the space stays empty).
    bool isShown() const;
    // Done: closes a reopened card and retires the hint.
    void finish();

Q_SIGNALS:
    void connectRequested();
    void shareRequested();
    void inviteRequested(const FamilyCircle& circle);
    void reopenedChanged(bool reopened);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString today() const;
    void refresh();
    void rememberStep();
    void retireWhenDone();
    void markSeen();
    QPushButton* row(const QString& step, const QString& title, const QString& hint, bool done);

    QPointer<HintsModel> hints_;
    std::function<QDateTime()> now_;
    KeyedTasks* tasks_;
    CalendarIntro intro_;
    bool reopened_ = false;
    QLabel* title_;
    QLabel* progress_;
    QPushButton* done_;
    QVBoxLayout* rows_;
};
