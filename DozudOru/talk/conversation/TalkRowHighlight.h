#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantAnimation>

#include <optional>

// The highlight behind the message row a jump went to. A change eases in
// and out over 0.35 s: the new row's highlight comes up while the old
// one's goes, each from where it stood. Under the desktop's reduce-motion
// setting, read at each change, it changes at once.
class TalkRowHighlight : public QObject {
    Q_OBJECT
public:
    static constexpr int durationMs = 350;

    explicit TalkRowHighlight(QObject* parent = nullptr);

    // The message highlighted from now on; none for no row.
    void follow(const std::optional<QString>& messageId);
    // How strongly the row of `messageId` is highlighted now: 0 for not at
    // all, 1 for fully.
    double strength(const QString& messageId) const;
    bool animating() const { return fade_.state() == QAbstractAnimation::Running; }

Q_SIGNALS:
    // The rows' highlights moved: they are to be painted again.
    void changed();

private:
    double progress() const;

    std::optional<QString> shown_;
    std::optional<QString> leaving_;
    // Where the two highlights stood when the change began.
    double shownFrom_ = 0;
    double leavingFrom_ = 0;
    QVariantAnimation fade_;
};
