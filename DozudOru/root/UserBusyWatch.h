#pragma once

#include <QtCore/QObject>
#include <QtCore/QSet>

// Watches every window of the program for what says the user is busy: keys
// typed anywhere, and a quick add open in any window (the calendar's own
// window included), so that a question that would take the keyboard waits.
class UserBusyWatch : public QObject {
    Q_OBJECT
public:
    explicit UserBusyWatch(QObject* parent = nullptr);
    ~UserBusyWatch() override;

    bool quickAddOpen() const { return !quickAdds_.isEmpty(); }

Q_SIGNALS:
    // A key was pressed or text composed in one of the program's windows.
    void typed();
    void quickAddOpenChanged(bool open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setShown(QObject* sheet, bool shown);

    QSet<QObject*> quickAdds_;
};
