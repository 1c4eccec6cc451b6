#pragma once

#include <QtWidgets/QAbstractButton>

#include <optional>

// One person of a chat's member list: a round badge, the name and, at the
// trailing edge, the state label ("Removed", "Chat guest" or the role) in
// the muted colour. A row that opens the member's editor is a link with a
// chevron; any other row reads the same but takes no click.
class TalkMemberRow : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int badgeSide = 32;

    TalkMemberRow(QString id, QString name, std::optional<QString> caption, bool link, QWidget* parent = nullptr);

    bool isLink() const { return link_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString id_;
    QString name_;
    std::optional<QString> caption_;
    bool link_;
};
