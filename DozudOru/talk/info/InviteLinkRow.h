#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtWidgets/QWidget>

#include <chrono>

class Clock;
class InviteCopyButton;
class QLabel;

// A chat's invitation link on one line (selectable, shortened in the middle
// when it does not fit) and a copy button. Copying puts the address on the
// clipboard as a URL and shows "Copied" for 1.6 seconds; every copy runs its
// own reset, so a second copy within that time is reset by the first.
class InviteLinkRow : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds copiedFor{1600};

    // `clock` times the reset (the system clock when none).
    explicit InviteLinkRow(Clock* clock, QWidget* parent = nullptr);

    void setLink(const QUrl& link);
    const QUrl& link() const { return link_; }
    bool copied() const { return copied_; }
    void copy();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static QCoro::Task<> resetLater(QPointer<InviteLinkRow> self, Clock* clock);
    void refresh();

    Clock* clock_;
    QUrl link_;
    bool copied_ = false;
    QLabel* text_;
    InviteCopyButton* copy_;
};
