#pragma once

#include <QtWidgets/QWidget>

// The bubble over the record button that says what a tap and a hold do:
// light words on a dark rounded card, laid over the screen above the
// button without moving anything and letting the mouse through.
class TalkRecordHint : public QWidget {
    Q_OBJECT
public:
    static constexpr int hintWidth = 222;
    static constexpr int padding = 9;
    static constexpr int radius = 10;
    // How far above the button's top its top lies.
    static constexpr int lift = 60;

    explicit TalkRecordHint(QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    // Takes its place above `button`'s top trailing corner, in the button's
    // window.
    void placeOver(QWidget* button);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;

    QString text_;
};
