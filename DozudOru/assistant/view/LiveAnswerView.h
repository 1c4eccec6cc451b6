#pragma once

#include "api/schema/Schemas/AiChatStep.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

// The answer being produced: the steps the assistant reports, the latest
// partial picture of a drawing answer and a spinner saying that it thinks
// (on this device, or in general). The question is not shown here.
class LiveAnswerView : public QWidget {
    Q_OBJECT
public:
    explicit LiveAnswerView(QWidget* parent = nullptr);

    void setAnswer(const QList<Components::Schemas::AiChatStep>& steps, const std::optional<QByteArray>& partial,
                   bool onDevice);

    QLabel* thinkingLabel() const { return thinking_; }
    // Shows a decodable partial picture, else nothing.
    QLabel* partialImage() const { return partial_; }

private:
    QVBoxLayout* steps_;
    QLabel* partial_;
    QLabel* thinking_;
    QList<Components::Schemas::AiChatStep> shownSteps_;
};
