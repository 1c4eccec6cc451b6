#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;

// The bar at the top of a sheet: the sheet's title in the middle and its
// confirmation button (Done) at the trailing end, over a hairline in the
// border colour. A title too long for the room between the buttons ends in
// an ellipsis, with the whole title as its tooltip.
class SheetHeader : public QWidget {
    Q_OBJECT
public:
    explicit SheetHeader(const QString& title, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    // The Done button; `objectName` is what tests find it by.
    QPushButton* addDoneButton(const QString& objectName, std::function<void()> done);
    // A borderless Cancel at the leading end (Escape).
    QPushButton* addCancelButton(const QString& objectName, std::function<void()> cancel);
    // Any other control at the trailing end (a progress indicator in place
    // of a button).
    void addTrailing(QWidget* widget);
    // Any other control at the leading end (Back on a pushed page).
    void addLeading(QWidget* widget);
    // Black under a light title, for a sheet that shows a picture on black
    // in either appearance.
    void setOnBlack();

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitTitle();

    QLabel* title_;
    QHBoxLayout* leading_;
    QHBoxLayout* trailing_;
    bool onBlack_ = false;
};
