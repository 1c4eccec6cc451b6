#pragma once

#include <QtWidgets/QAbstractButton>

// One action of a message's menu: its symbol and title at the leading edge
// of a row the full width of the menu, the whole row pressable. A
// destructive action reads in the danger colour.
class TalkMenuRow : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int minimumHeight = 44;

    TalkMenuRow(const QString& text, const QString& symbol, bool destructive, QWidget* parent = nullptr);

    bool destructive() const { return destructive_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString symbol_;
    bool destructive_;
};
