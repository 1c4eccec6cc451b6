#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QAbstractButton>

// A round button of the call screen: a symbol on a circle. Normally a white
// symbol on faint white; highlighted a dark symbol on white; or a given
// fill (red for hanging up, green for answering).
class TalkCallRoundButton : public QAbstractButton {
    Q_OBJECT
public:
    TalkCallRoundButton(const QString& objectName, QSize size, QWidget* parent = nullptr);

    void setSymbol(const QString& symbol);
    void setHighlighted(bool highlighted);
    void setFill(const QColor& fill);
    // A menu opened by a small chevron drawn as the button itself.
    void setChevron(bool chevron) { chevron_ = chevron; update(); }

    QSize sizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize size_;
    QString symbol_;
    bool highlighted_ = false;
    bool chevron_ = false;
    QColor fill_;
};
