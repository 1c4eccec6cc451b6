#pragma once

#include "api/schema/Schemas/CreateFinanceCategoryBody.h"
#include "api/schema/Schemas/FinanceCategory.h"

#include <QtWidgets/QWidget>

#include <optional>

class FinanceModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ZazorSegmentedControl;

// The form that makes an expense or income category, at the top level or
// inside a category of its kind that keeps it within three levels. It only
// creates; it closes once the finance model has stored it and reloaded.
class FinanceCategorySheet : public QWidget {
    Q_OBJECT
public:
    using Kind = Components::Schemas::CreateFinanceCategoryBody::KindPayload;

    explicit FinanceCategorySheet(FinanceModel& model, QWidget* parent = nullptr);

    // Categories a new one of `kind` may sit in: active, of the kind, at
    // most two levels deep (archived ancestors count).
    static QList<Components::Schemas::FinanceCategory>
    parentChoices(const QList<Components::Schemas::FinanceCategory>& categories, Kind kind);

    QString name() const { return name_; }
    Kind kind() const { return kind_; }
    QString parentId() const { return parentId_; }
    bool busy() const { return busy_; }
    void setName(const QString& text);
    void chooseKind(Kind kind);
    void chooseParent(const QString& id);
    Components::Schemas::CreateFinanceCategoryBody body() const;
    void save();

private:
    void fillParents();
    void refresh();

    FinanceModel& model_;
    QString name_;
    Kind kind_ = Kind::expense;
    QString parentId_;
    bool busy_ = false;
    std::optional<QString> failure_;

    ZazorSegmentedControl* kinds_;
    QLineEdit* nameField_;
    QComboBox* parent_;
    QLabel* error_;
    QWidget* errorSection_ = nullptr;
    QPushButton* save_ = nullptr;
};
