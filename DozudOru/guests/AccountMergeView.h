#pragma once

#include "api/account/AccountMergeGrant.h"
#include "api/account/AccountMergePreview.h"
#include "api/account/AccountMergeProgress.h"
#include "api/client/ZazorClient.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>

#include <functional>
#include <optional>

class AdaptiveForm;
class AppData;
class QLineEdit;
class Session;

// Moves a second account into the signed-in one. On the second account it
// issues a one-time code (shown, copied only on Copy, never logged); on the
// primary account the code is pasted, previewed (what moves, what blocks),
// confirmed, and the transfer is then driven on the service one step every
// two seconds while it runs and is not paused, with resume, cancel before
// anything moved, and a refresh of the local data once it is done. A merge
// under way is picked up when the screen opens.
class AccountMergeView : public Screen {
    Q_OBJECT
public:
    using Operation = std::function<QCoro::Task<>()>;

    AccountMergeView(Session* session, AppData& data, QWidget* parent = nullptr);
    ~AccountMergeView() override;

    const std::optional<AccountMergeGrant>& grant() const { return grant_; }
    const std::optional<AccountMergePreview>& preview() const { return preview_; }
    const std::optional<AccountMergeProgress>& progress() const { return progress_; }
    bool isBusy() const { return busy_; }
    const std::optional<QString>& error() const { return error_; }
    bool isPaused() const { return paused_; }
    QLineEdit* codeField() const { return code_; }

    // Runs one action: dropped while another runs; a failure becomes the
    // error line.
    QCoro::Task<> perform(Operation operation);
    QCoro::Task<> requestGrant();
    QCoro::Task<> requestPreview();
    QCoro::Task<> confirmMerge();
    QCoro::Task<> resumeMerge(AccountMergeProgress progress);
    QCoro::Task<> cancelMerge(AccountMergeProgress progress);
    QCoro::Task<> refreshData();
    QCoro::Task<> loadCurrentMerge();
    // The resume button: one step, and a pause when it failed.
    QCoro::Task<> resume();

protected:
    void appear() override;
    void disappear() override;
    void changeEvent(QEvent* event) override;

private:
    ZazorClient client() const;
    void rebuild();
    void restartPoll();
    QCoro::Task<> pollMerge(quint64 generation);
    void start(Operation operation);
    void askConfirm();
    QWidget* introSection() const;
    QWidget* codeSection();
    QWidget* entrySection();
    QWidget* previewSection(const AccountMergePreview& preview);
    QWidget* progressSection(const AccountMergeProgress& progress);
    QWidget* refreshSection();

    QPointer<Session> session_;
    QPointer<AppData> data_;
    std::optional<AccountMergeGrant> grant_;
    std::optional<AccountMergePreview> preview_;
    std::optional<AccountMergeProgress> progress_;
    bool busy_ = false;
    std::optional<QString> error_;
    bool paused_ = false;
    QString pollKey_;
    quint64 pollGeneration_ = 0;
    bool shown_ = false;

    QLineEdit* code_;
    AdaptiveForm* form_;
    QWidget* content_ = nullptr;
};
