#pragma once

#include <QtWidgets/QWidget>

#include <functional>

// The question put after joining a circle: may the circle see when the user
// is busy? "Turn on" shares busy times, "Not now" leaves it.
class BusySharingQuestion : public QWidget {
    Q_OBJECT
public:
    BusySharingQuestion(const QString& circleName, std::function<void()> enable, std::function<void()> later,
                        QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
