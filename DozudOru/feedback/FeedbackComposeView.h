#pragma once

#include "api/schema/Schemas/Feedback.h"
#include "design-system/ui/Screen.h"

#include <functional>

class AppData;
class FeedbackComposeModel;
class HorizontalStrip;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class ZazorSegmentedControl;

// A new report: its kind (bug, idea, impression), the text, up to five
// screenshots picked from files, and Send, with what is attached said under
// it. Once sent the form gives way to a thank-you with a link to the report.
class FeedbackComposeView : public Screen {
    Q_OBJECT
public:
    using Feedback = Components::Schemas::Feedback;
    // `path` is the route template of the screen it was opened from;
    // `onSent` hears of the sent report once; `open` opens a report.
    FeedbackComposeView(AppData& data, QString path, std::function<void(const Feedback&)> onSent,
                        std::function<void(const Feedback&)> open, QWidget* parent = nullptr);

    FeedbackComposeModel& model() const { return *model_; }
    QPlainTextEdit* textField() const { return text_; }
    QPushButton* sendButton() const { return send_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildForm();
    QWidget* buildSent();
    void refresh();
    void refreshShots();
    void pickFiles();

    FeedbackComposeModel* model_;
    std::function<void(const Feedback&)> open_;
    QWidget* form_;
    QWidget* sent_ = nullptr;
    ZazorSegmentedControl* kind_;
    QLabel* kindHint_;
    QPlainTextEdit* text_;
    HorizontalStrip* shots_;
    QPushButton* attach_;
    QPushButton* send_;
    QWidget* spinner_;
    QLabel* failure_;
    QList<QByteArray> shownShots_;
};
