#pragma once

#include "api/schema/Schemas/CreateFinanceObjectBody.h"

#include <QtWidgets/QWidget>

#include <optional>

class FinanceModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The form that makes a finance object (a car, a home, a pet, a person or
// anything else records refer to). It only creates; it closes once the
// finance model has stored it and reloaded.
class FinanceObjectSheet : public QWidget {
    Q_OBJECT
public:
    using Kind = Components::Schemas::CreateFinanceObjectBody::KindPayload;

    explicit FinanceObjectSheet(FinanceModel& model, QWidget* parent = nullptr);

    QString name() const { return name_; }
    bool busy() const { return busy_; }
    void setName(const QString& text);
    Components::Schemas::CreateFinanceObjectBody body() const;
    void save();

private:
    void refresh();

    FinanceModel& model_;
    QString name_;
    Kind kind_ = Kind::car;
    bool busy_ = false;
    std::optional<QString> failure_;

    QComboBox* kindField_;
    QLineEdit* nameField_;
    QLabel* error_;
    QWidget* errorSection_ = nullptr;
    QPushButton* save_ = nullptr;
};
