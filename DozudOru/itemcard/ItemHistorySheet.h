#pragma once

#include "api/items/ItemRevision.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class ItemCardModel;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The change history of the card's item: one entry per stored revision
// (when, by whom, which fields); an entry opens to show that revision's
// content and restore it after a question. Every failure, whatever its
// cause, reads the same and offers a retry.
class ItemHistorySheet : public QWidget {
    Q_OBJECT
public:
    explicit ItemHistorySheet(ItemCardModel& model, QWidget* parent = nullptr);

    const QList<ItemRevision>& revisions() const { return revisions_; }
    const std::optional<ItemRevision>& selected() const { return selected_; }
    const std::optional<QString>& failure() const { return failure_; }
    bool isLoading() const { return loading_; }
    bool isRestoring() const { return restoring_; }

    QCoro::Task<> load();
    void toggle(const ItemRevision& revision);
    // Asks first; the answer restores the selected revision.
    void askRestore();
    void restoreSelected();
    // The names of changed fields as the list shows them.
    static QString fieldsText(const QStringList& fields);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    QWidget* entry(const ItemRevision& revision);
    static QCoro::Task<> restore(QPointer<ItemHistorySheet> self, ItemRevision revision);

    ItemCardModel& model_;
    QList<ItemRevision> revisions_;
    std::optional<ItemRevision> selected_;
    std::optional<QString> failure_;
    bool loading_ = true;
    bool restoring_ = false;
    bool loadedOnce_ = false;
    QWidget* loadingRow_ = nullptr;
    QLabel* status_;
    QPushButton* retry_;
    QVBoxLayout* entries_;
};
