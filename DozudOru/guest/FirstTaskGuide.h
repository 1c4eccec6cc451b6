#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class Clock;
class FirstTaskMascot;
class HintsModel;
class QLabel;
class QSettings;
class QToolButton;

// The one-time card on Today for a user without a task: a speech bubble
// asks "Shall we start with one task?"; once the first task is there it
// says "Your task is saved." for 2.5 seconds and is gone for good for that
// user ("first-task-guide.<user id>"). The close button ends it at once.
// It adds nothing itself: Today tells it whether the user has a task.
class FirstTaskGuide : public QWidget {
    Q_OBJECT
public:
    FirstTaskGuide(const QString& userId, bool eligible, bool hasItems, HintsModel* hints, Clock& clock,
                   QSettings& defaults, QWidget* parent = nullptr);

    bool closed() const;
    bool offered() const { return offered_; }
    bool thanks() const { return thanks_; }
    bool shows() const;

    void setEligible(bool eligible);
    void setHasItems(bool hasItems);
    void setHints(HintsModel* hints);
    // Calm motion: no slide-in.
    void setCalm(bool calm) { calm_ = calm; }
    void close();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setClosed(bool closed);
    void setThanks(bool thanks);
    void noteItems();
    void refresh();
    void slideIn();

    QString key_;
    bool eligible_;
    bool hasItems_;
    QPointer<HintsModel> hints_;
    Clock& clock_;
    QSettings& defaults_;
    bool calm_;
    bool offered_ = false;
    bool thanks_ = false;
    bool appeared_ = false;
    // Raised by every change of `thanks_` and every hiding: a timer of an
    // older one does nothing.
    quint64 thanksGeneration_ = 0;
    QWidget* row_;
    QLabel* bubble_;
    QToolButton* close_;
    FirstTaskMascot* mascot_;
};
