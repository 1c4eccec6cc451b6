#pragma once

#include "DozudOru/finance/FinanceOptionPicker.h"
#include "ZazorKit/finance/FinanceImportPlan.h"
#include "api/schema/Schemas/FinanceImport.h"
#include "api/schema/Schemas/FinanceImportPreview.h"
#include "api/schema/Schemas/FinanceOverview.h"

#include <QCoro/QCoroTask>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtWidgets/QWidget>

#include <chrono>
#include <functional>
#include <optional>

class AppData;
class FinanceImportProgress;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The preview of an uploaded statement: where each of its accounts and
// categories goes, which categories send their records to review and which
// note hints apply. Import starts the job on the service, which the sheet
// then drives step by step while it shows the progress, and the outcome
// offers the review of the imported records. Every mapping rule is
// FinanceImportPlan's; the sheet holds the decisions only.
//
// While an import runs the sheet stays open (no Close, no Escape) and drives
// it itself; the statement section only lists imports.
class FinanceImportPreviewSheet : public QWidget {
    Q_OBJECT
public:
    using Preview = Components::Schemas::FinanceImportPreview;
    using Import = Components::Schemas::FinanceImport;
    static constexpr std::chrono::milliseconds stepPause{600};
    // Added to the step pause after a failed step.
    static constexpr std::chrono::milliseconds failurePause{2000};

    FinanceImportPreviewSheet(AppData& data, Preview preview, std::function<void(QString)> onReview,
                              QWidget* parent = nullptr);
    ~FinanceImportPreviewSheet() override;

    const FinanceImportPlan::AccountDecisions& accounts() const { return accounts_; }
    const FinanceImportPlan::CategoryDecisions& categories() const { return categories_; }
    const QList<Components::Schemas::FinanceImportHintKey>& hints() const { return hints_; }
    const std::optional<Import>& job() const { return job_; }
    bool busy() const { return busy_; }
    const std::optional<QString>& failure() const { return failure_; }
    // Whether the job is still being driven by this sheet.
    bool following() const { return following_; }

    // Fills the decisions from the preview once; later calls keep them.
    void prepare();
    void chooseAccount(const QString& key, const QString& value);
    void chooseKind(const QString& key, Components::Schemas::FinanceAccountKind kind);
    void chooseTarget(const QString& key, const QString& value);
    void removeObject(const QString& key);
    void removeTag(const QString& key);
    void toggleReview(const QString& key);
    void setHint(Components::Schemas::FinanceImportHintKey key, bool on);
    void keepOwn();
    void allCorrect();
    QCoro::Task<> start();
    // One redraw: what the decisions, the job and the connection show now.
    // The option lists are built once per overview and kept.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct AccountRow {
        QString key;
        FinanceOptionPicker* picker = nullptr;
        QWidget* kindLine = nullptr;
        QComboBox* kind = nullptr;
    };
    struct CategoryRow {
        QString key;
        FinanceOptionPicker* picker = nullptr;
        QWidget* object = nullptr;
        QLabel* objectText = nullptr;
        QWidget* tag = nullptr;
        QLabel* tagText = nullptr;
        QPushButton* review = nullptr;
    };

    // The import was started and the service has not finished it.
    bool running() const;
    QWidget* buildPreview();
    QWidget* summary();
    QWidget* accountRow(const FinanceImportPlan::PreviewAccount& account);
    QWidget* categoryRow(const FinanceImportPlan::PreviewCategory& category);
    QWidget* chip(const QString& name, QLabel** text, std::function<void()> remove);
    void refreshPreview(const Components::Schemas::FinanceOverview& overview);
    void dropStaleOptions();
    FinanceOptionPicker::Options targetOptions(const FinanceImportPlan::PreviewCategory& category,
                                               const Components::Schemas::FinanceOverview& overview);
    FinanceOptionPicker::Options accountOptions(const QString& asset,
                                                const Components::Schemas::FinanceOverview& overview);
    FinanceImportPlan::AccountDecision accountDecision(const FinanceImportPlan::PreviewAccount& account) const;
    FinanceImportPlan::CategoryDecision categoryDecision(const FinanceImportPlan::PreviewCategory& category) const;
    void editCategory(const QString& key, const std::function<void(FinanceImportPlan::CategoryDecision&)>& edit);
    const FinanceImportPlan::PreviewAccount* previewAccount(const QString& key) const;
    const FinanceImportPlan::PreviewCategory* previewCategory(const QString& key) const;
    QCoro::Task<> follow(quint64 generation);

    AppData& data_;
    Preview preview_;
    std::function<void(QString)> onReview_;
    FinanceImportPlan::AccountDecisions accounts_;
    FinanceImportPlan::CategoryDecisions categories_;
    QList<Components::Schemas::FinanceImportHintKey> hints_;
    bool prepared_ = false;
    std::optional<Import> job_;
    bool busy_ = false;
    std::optional<QString> failure_;
    bool following_ = false;
    quint64 generation_ = 0;

    // Option lists of the overview they were built from.
    std::optional<Components::Schemas::FinanceOverview> optionsOf_;
    QHash<QString, FinanceOptionPicker::Options> targetOptions_;
    QHash<QString, FinanceOptionPicker::Options> accountOptions_;

    QStackedWidget* pages_;
    QWidget* waiting_;
    QWidget* deciding_ = nullptr;
    FinanceImportProgress* importing_ = nullptr;
    QPushButton* close_;
    QList<AccountRow> accountRows_;
    QList<CategoryRow> categoryRows_;
    QMap<Components::Schemas::FinanceImportHintKey, QCheckBox*> hintSwitches_;
    QLabel* status_ = nullptr;
    QLabel* statusFailure_ = nullptr;
    QPushButton* start_ = nullptr;
    QWidget* startSpinner_ = nullptr;
};
