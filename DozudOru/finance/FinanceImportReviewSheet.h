#pragma once

#include "api/schema/Schemas/FinanceOperation.h"

#include <QCoro/QCoroTask>
#include <QtWidgets/QWidget>

#include <optional>

class AppData;
class QVBoxLayout;
class SheetHost;

// The records that wait for review, of one import or of every source: each
// can be confirmed as it is, a suspected duplicate decided as one payment
// or two, or the record opened in its form. Pages of 30 come as the last
// row shows; every decision goes straight to the service.
class FinanceImportReviewSheet : public QWidget {
    Q_OBJECT
public:
    using Operation = Components::Schemas::FinanceOperation;
    static constexpr qint64 pageSize = 30;

    FinanceImportReviewSheet(AppData& data, std::optional<QString> importId, QWidget* parent = nullptr);

    const QList<Operation>& items() const { return items_; }
    const std::optional<QString>& cursor() const { return cursor_; }
    bool loaded() const { return loaded_; }
    const std::optional<QString>& failure() const { return failure_; }
    SheetHost& formHost() const { return *formHost_; }

    QCoro::Task<> load();
    QCoro::Task<> loadMore();
    QCoro::Task<> markReviewed(Operation operation);
    QCoro::Task<> resolveDuplicate(Operation operation, bool samePayment);
    // Opens the record in its form; closing the form reloads the first page.
    void open(const Operation& operation);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    QWidget* row(const Operation& operation, qsizetype position);

    AppData& data_;
    std::optional<QString> importId_;
    QList<Operation> items_;
    std::optional<QString> cursor_;
    bool loaded_ = false;
    bool loadingMore_ = false;
    bool started_ = false;
    std::optional<Operation> open_;
    std::optional<QString> failure_;
    SheetHost* formHost_;
    QVBoxLayout* list_;
    QWidget* content_ = nullptr;
};
