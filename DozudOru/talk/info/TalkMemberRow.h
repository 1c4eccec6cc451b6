#pragma once

#include <QtWidgets/QAbstractButton>

#include <optional>

// One person as a row: a round badge, the name and, at the trailing edge,
// an optional state label ("Removed", "Chat guest" or the role) in the
// muted colour. A member row that opens the member's editor is a link with
// a chevron; a plain button (the people to write to) presses like any
// button, by click, Space or a screen reader; a still row reads the same
// but takes no press.
class TalkMemberRow : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int badgeSide = 32;
    enum class Kind { still, link, button };

    TalkMemberRow(QString id, QString name, std::optional<QString> caption, Kind kind, QWidget* parent = nullptr);

    bool isLink() const { return kind_ == Kind::link; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString id_;
    QString name_;
    std::optional<QString> caption_;
    Kind kind_;
};
