#pragma once

#include "api/schema/Schemas/FinanceImport.h"

#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

// A statement import as it runs, then its outcome: the rows saved so far
// over a bar while the service works, and the counts with Review and Close
// once it stopped.
class FinanceImportProgress : public QWidget {
    Q_OBJECT
public:
    explicit FinanceImportProgress(QWidget* parent = nullptr);

    // `online` shows the connection notice while the job runs.
    void showJob(const Components::Schemas::FinanceImport& job, bool online);

Q_SIGNALS:
    void reviewAsked();
    void closeAsked();

private:
    QWidget* running_;
    QLabel* progressText_;
    QVBoxLayout* barSlot_;
    QWidget* bar_ = nullptr;
    int barPercent_ = -1;
    QWidget* offline_;
    QWidget* outcome_;
    QLabel* title_;
    QLabel* result_;
    QPushButton* review_;
};
