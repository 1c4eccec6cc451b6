#pragma once

#include <QtWidgets/QWidget>

// How far the person has come, above the step while the pixel world is on:
// one marker per step (those done and the current one in the text colour)
// and the mascot in a dark rounded square.
class OnboardingGuide : public QWidget {
    Q_OBJECT
public:
    static constexpr int markerHeight = 4;
    static constexpr int mascotSide = 64;

    OnboardingGuide(int index, int count, QWidget* parent = nullptr);

    void setProgress(int index, int count);
    int markers() const { return std::max(count_, 1); }
    // "3 / 5": the current step (at most the count) over the count.
    QString progressText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int index_;
    int count_;
};
