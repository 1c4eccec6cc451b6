#pragma once

#include <QtWidgets/QWidget>

#include <optional>

class AiKeysModel;
class QLabel;
class QLineEdit;
class QPushButton;

// Requests of the user's own keys today and this month against the daily
// and monthly limits, and new limits. The fields open with the stored
// limits and keep what is typed afterwards.
class AiLimitsSection : public QWidget {
    Q_OBJECT
public:
    explicit AiLimitsSection(AiKeysModel& model, QWidget* parent = nullptr);

    // An optional sign and ASCII digits only, within 64 bits.
    static std::optional<qint64> wholeNumber(const QString& text);

    QLineEdit* perDayField() const { return perDay_; }
    QLineEdit* perMonthField() const { return perMonth_; }
    QPushButton* saveButton() const { return save_; }
    void refresh();

private:
    void save();

    AiKeysModel& model_;
    QLabel* today_;
    QLabel* month_;
    QLineEdit* perDay_;
    QLineEdit* perMonth_;
    QPushButton* save_;
    QLabel* saved_;
    bool isSaved_ = false;
    bool filled_ = false;
};
