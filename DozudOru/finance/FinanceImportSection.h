#pragma once

#include "DozudOru/finance/FinanceImportSheet.h"
#include "api/schema/Schemas/FinanceExportFormat.h"
#include "api/schema/Schemas/FinanceImport.h"

#include <QCoro/QCoroTask>
#include <QtWidgets/QWidget>

#include <optional>

class AppData;
class QVBoxLayout;
class SheetHost;

// Statement import and export on the finance screen: a statement file is
// picked, checked for size before it is read and uploaded, and its preview
// opens, from which the import runs and its records are reviewed; the finances are
// downloaded in three formats into the share folder and offered to save;
// past imports are listed ten at a time and can be undone after a question;
// a row changes only when a load or an undo brings a newer copy of its
// import. The screen keeps one section for its life, so its state outlives
// the screen's rebuilds.
class FinanceImportSection : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 maxFileBytes = 5 * 1024 * 1024;

    explicit FinanceImportSection(AppData& data, QWidget* parent = nullptr);

    bool online() const;
    const QList<Components::Schemas::FinanceImport>& imports() const { return imports_; }
    const std::optional<QString>& failure() const { return failure_; }
    const std::optional<FinanceImportSheet>& sheet() const { return sheet_; }
    void setSheet(std::optional<FinanceImportSheet> sheet);
    SheetHost& sheetHost() const { return *sheetHost_; }

    QCoro::Task<> load();
    QCoro::Task<> loadMore();
    // Checks the file's size first, then reads and uploads it.
    QCoro::Task<> upload(QString path);
    QCoro::Task<> exportAs(Components::Schemas::FinanceExportFormat format);
    // Asks first; `confirmed` answers for tests.
    void askCancel(const Components::Schemas::FinanceImport& import, std::optional<bool> confirmed = std::nullopt);
    QCoro::Task<> cancel(Components::Schemas::FinanceImport import);

Q_SIGNALS:
    // A file was exported into the share folder; the screen offers it.
    void exported(const QUrl& url);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void pick();
    QWidget* controls();
    QWidget* row(const Components::Schemas::FinanceImport& import, qsizetype position, bool divider);
    QWidget* buildSheet();

    AppData& data_;
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
    bool uploading_ = false;
    std::optional<Components::Schemas::FinanceExportFormat> exporting_;
    QList<Components::Schemas::FinanceImport> imports_;
    std::optional<QString> cursor_;
    bool loadingMore_ = false;
    bool cancelling_ = false;
    bool wasOnline_ = false;
    std::optional<QString> failure_;
    std::optional<FinanceImportSheet> sheet_;
    SheetHost* sheetHost_;
};
