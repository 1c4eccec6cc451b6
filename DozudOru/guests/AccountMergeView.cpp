/*
 * Takes one account merge from code to completion. Button actions that call the service go through
 * perform(), which runs one operation at a time, turns its exception into error_ and rebuilds the
 * sections before and after. The operations store their answers in grant_, preview_ and progress_,
 * and rebuild() makes the visible sections from these. Its last call, restartPoll(), starts
 * pollMerge() when the key of the progress changed, so a running merge is driven forward step by
 * step while the screen is shown. A failed step sets paused_, and a successful resume clears it.
 */
#include "DozudOru/guests/AccountMergeView.h"

#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/shims/UIPasteboard.h"
#include "DozudOru/guests/AccountMergeRules.h"
#include "DozudOru/guests/GuestsWidgets.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/settings/SettingsSections.h"
#include "ZazorKit/session/Session.h"
#include "design-system/Theme.h"
#include "l10n/generated/AccountMerge.h"
#include "platform/clock/Clock.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace account_merge_view {

using AiSettingsWidgets::rows;
using AiSettingsWidgets::section;
using GuestsWidgets::line;

constexpr std::chrono::seconds stepInterval{2};

}  // namespace account_merge_view

using account_merge_view::line;
using account_merge_view::rows;
using account_merge_view::section;

AccountMergeView::AccountMergeView(Session* session, AppData& data, QWidget* parent)
    : Screen(parent), session_(session), data_(&data), code_(new QLineEdit), form_(new AdaptiveForm)
{
    setObjectName(QStringLiteral("accountMerge"));
    code_->setObjectName(QStringLiteral("accountMerge.code"));
    code_->setPlaceholderText(L10n::AccountMerge::sourceCode());
    code_->setAccessibleName(L10n::AccountMerge::sourceCode());
    NativeLayout::textFieldStyle(code_);
    // A preview never stands beside a code it was not made from.
    connect(code_, &QLineEdit::textEdited, this, [this] {
        // Editing the code with a preview in view takes the whole preview section away, which
        // needs a rebuild. Without one, just the button's state changes, and the button is looked
        // up by name because each rebuild makes a new one.
        const bool hadPreview = preview_.has_value();
        preview_.reset();
        if (hadPreview)
            rebuild();
        else if (auto* button = findChild<QPushButton*>(QStringLiteral("accountMerge.preview")))
            button->setEnabled(AccountMergeRules::mayPreview(code_->text()));
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);
    addAppearanceTask(QStringLiteral("current"), [this](TaskGuard) { return loadCurrentMerge(); });
    rebuild();
}

AccountMergeView::~AccountMergeView()
{
    // While a merge shows, the code field is in no section.
    if (!code_->parent())
        delete code_;
}

// A session, when there is one, takes precedence over data_. The coroutines keep the returned
// client in a local, which is still there if the screen closes during the request.
ZazorClient AccountMergeView::client() const
{
    return session_ ? session_->client() : data_->client();
}

// Runs one operation with the sections disabled. A call while another runs returns at once,
// without running its operation or changing error_. The operation is a by-value parameter, so the
// coroutine's frame keeps the callable and its captures alive over the wait.
QCoro::Task<> AccountMergeView::perform(Operation operation)
{
    if (busy_)
        co_return;
    const QPointer<AccountMergeView> self(this);
    busy_ = true;
    error_.reset();
    rebuild();
    std::optional<QString> failure;
    try {
        co_await operation();
    } catch (const std::exception& error) {
        failure = AccountMergeRules::errorText(error);
    }
    if (!self)
        co_return;
    // After a success failure is empty, and so is error_; resume() and pollMerge() rely on this to
    // decide whether to pause.
    error_ = failure;
    busy_ = false;
    rebuild();
}

// The zero timer lets the click handler return before perform() rebuilds and discards the section
// that holds the clicked button. With the screen as its context, the timer does not fire once the
// screen is destroyed.
void AccountMergeView::start(Operation operation)
{
    // A button's action outlives the screen only as far as the call goes.
    QTimer::singleShot(0, this, [this, operation = std::move(operation)] {
        tasks().start(QString(), [this, operation](TaskGuard) { return perform(operation); });
    });
}

QCoro::Task<> AccountMergeView::requestGrant()
{
    const QPointer<AccountMergeView> self(this);
    const ZazorClient api = client();
    AccountMergeGrant granted = co_await api.accountMergeGrant();
    if (self)
        grant_ = std::move(granted);
}

QCoro::Task<> AccountMergeView::requestPreview()
{
    const QPointer<AccountMergeView> self(this);
    const ZazorClient api = client();
    const QString code = code_->text().trimmed();
    AccountMergePreview answer = co_await api.previewAccountMerge(code);
    if (self)
        preview_ = std::move(answer);
}

QCoro::Task<> AccountMergeView::confirmMerge()
{
    if (!preview_)
        co_return;
    const QPointer<AccountMergeView> self(this);
    const ZazorClient api = client();
    std::exception_ptr failure;
    try {
        const AccountMergePreview shown = *preview_;
        AccountMergeProgress started = co_await api.confirmAccountMerge(shown);
        if (self)
            progress_ = std::move(started);
        co_return;
    } catch (const std::exception&) {
        // Kept for later because C++ allows no co_await inside a catch handler.
        failure = std::current_exception();
    }
    // A merge may be under way although the confirmation failed: it is
    // shown rather than the error.
    std::optional<AccountMergeProgress> current = co_await api.currentAccountMerge();
    // When the service knows of no merge, the first failure is the one reported. If this second
    // request throws, its own error reaches perform() instead.
    if (!current)
        std::rethrow_exception(failure);
    if (self)
        progress_ = std::move(current);
}

QCoro::Task<> AccountMergeView::resumeMerge(AccountMergeProgress progress)
{
    const QPointer<AccountMergeView> self(this);
    const ZazorClient api = client();
    AccountMergeProgress next = co_await api.resumeAccountMerge(progress.id);
    if (!self)
        co_return;
    progress_ = std::move(next);
    // Clearing paused_ changes the poll key, so the rebuild in perform() starts the loop again
    // after a manual resume.
    paused_ = false;
}

QCoro::Task<> AccountMergeView::cancelMerge(AccountMergeProgress progress)
{
    const QPointer<AccountMergeView> self(this);
    const ZazorClient api = client();
    co_await api.cancelAccountMerge(progress.id);
    if (!self)
        co_return;
    progress_.reset();
    preview_.reset();
}

QCoro::Task<> AccountMergeView::refreshData()
{
    if (data_)
        co_await data_->reconcileMergedAccountsNow();
}

// Runs when the screen appears and outside perform(), so it does not disable the sections. An
// empty answer is no error: it clears progress_ and leaves the code sections in view.
QCoro::Task<> AccountMergeView::loadCurrentMerge()
{
    const QPointer<AccountMergeView> self(this);
    try {
        const ZazorClient api = client();
        std::optional<AccountMergeProgress> current = co_await api.currentAccountMerge();
        if (!self)
            co_return;
        progress_ = std::move(current);
    } catch (const std::exception&) {
        if (!self)
            co_return;
        error_ = L10n::AccountMerge::generic();
    }
    rebuild();
}

QCoro::Task<> AccountMergeView::resume()
{
    if (!progress_)
        co_return;
    const QPointer<AccountMergeView> self(this);
    const AccountMergeProgress current = *progress_;
    // Named, not a temporary of the co_await: g++ 12 destroys those twice.
    const Operation step = [this, current] { return resumeMerge(current); };
    co_await perform(step);
    // A failure here stops the automatic steps as well, until a resume succeeds.
    if (self && error_) {
        paused_ = true;
        rebuild();
    }
}

void AccountMergeView::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    code_->setPlaceholderText(L10n::AccountMerge::sourceCode());
    code_->setAccessibleName(L10n::AccountMerge::sourceCode());
    // Built again from the event loop, in the new language: the change
    // reaches the old sections after this.
    QTimer::singleShot(0, this, [this] { rebuild(); });
}

// The cleared key never equals one from pollKey(), which has its three colons even without a
// merge, so the loop starts afresh although the progress is the same.
void AccountMergeView::appear()
{
    shown_ = true;
    pollKey_.clear();
    restartPoll();
}

void AccountMergeView::disappear()
{
    // A closed screen sends no further step.
    shown_ = false;
    // The loop may be asleep; on waking it finds its generation outdated and leaves.
    ++pollGeneration_;
    pollKey_.clear();
}

// Runs at the end of each rebuild. An unchanged key leaves the loop alone; otherwise a rebuild
// that changed nothing about the merge would start its two-second wait over. When moved goes from
// 40 to 60, the key differs, generation 3 becomes 4, and the loop holding 3 ends at its next test.
void AccountMergeView::restartPoll()
{
    const QString key = AccountMergeRules::pollKey(progress_, paused_);
    if (!shown_ || key == pollKey_)
        return;
    pollKey_ = key;
    const quint64 generation = ++pollGeneration_;
    tasks().start(QStringLiteral("poll"), [this, generation](TaskGuard) { return pollMerge(generation); });
}

// When a step changes the progress, the rebuild inside perform() has already started a newer loop,
// and this one ends at its condition. When nothing changed, this loop carries on and sleeps again.
QCoro::Task<> AccountMergeView::pollMerge(quint64 generation)
{
    const QPointer<AccountMergeView> self(this);
    // A plain test rather than a lambda: a coroutine's frame keeps no type
    // of its own.
    while (self && generation == pollGeneration_ && progress_ && progress_->isRunning() && !paused_) {
        try {
            co_await data_->clock().sleep(account_merge_view::stepInterval);
        } catch (const Clock::Stopped&) {
            co_return;
        }
        // Tested again, since the screen may have closed or a newer loop taken over during the
        // sleep.
        if (!self || generation != pollGeneration_)
            co_return;
        if (!progress_)
            continue;
        const AccountMergeProgress step = *progress_;
        const Operation operation = [this, step] { return resumeMerge(step); };
        co_await perform(operation);
        if (!self)
            co_return;
        // If another operation was running, perform() returned without a step; with no error left
        // behind, the loop just waits for its next turn.
        if (error_) {
            paused_ = true;
            rebuild();
        }
    }
}

void AccountMergeView::askConfirm()
{
    // The open box is found by its name, so a second request does not stack another;
    // WA_DeleteOnClose removes it on closing, and the question can then be asked anew.
    if (findChild<QMessageBox*>(QStringLiteral("accountMerge.confirmAlert")))
        return;
    auto* box = new QMessageBox(this);
    box->setObjectName(QStringLiteral("accountMerge.confirmAlert"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::NoIcon);
    box->setText(L10n::AccountMerge::confirmTitle());
    box->setInformativeText(L10n::AccountMerge::warning());
    QPushButton* close = box->addButton(L10n::AccountMerge::close(), QMessageBox::RejectRole);
    close->setObjectName(QStringLiteral("accountMerge.confirmAlert.close"));
    QPushButton* yes = box->addButton(L10n::AccountMerge::confirmYes(), QMessageBox::DestructiveRole);
    yes->setObjectName(QStringLiteral("accountMerge.confirmAlert.yes"));
    box->setDefaultButton(close);
    connect(yes, &QPushButton::clicked, this, [this] { start([this] { return confirmMerge(); }); });
    box->open();
}

QWidget* AccountMergeView::introSection() const
{
    QWidget* box = section(QStringLiteral("accountMerge.intro"));
    rows(box)->addWidget(line(QStringLiteral("accountMerge.intro.text"), L10n::AccountMerge::intro(), TypeScale::Style::body,
                              Theme::text()));
    rows(box)->addWidget(line(QStringLiteral("accountMerge.intro.fresh"), L10n::AccountMerge::fresh(),
                              TypeScale::Style::footnote, Theme::textMuted()));
    return box;
}

QWidget* AccountMergeView::codeSection()
{
    QWidget* box = section(QStringLiteral("accountMerge.grantSection"));
    rows(box)->addWidget(SettingsSections::button(QStringLiteral("accountMerge.grant"), L10n::AccountMerge::grant(),
                                                  [this] { start([this] { return requestGrant(); }); }));
    if (grant_) {
        rows(box)->addWidget(line(QStringLiteral("accountMerge.codeWarning"), L10n::AccountMerge::codeWarning(),
                                  TypeScale::Style::footnote, Theme::text()));
        QLabel* code = line(QStringLiteral("accountMerge.grantCode"), grant_->code, TypeScale::Style::caption, Theme::text());
        code->setFont(TypeScale::monospaced(TypeScale::size(TypeScale::Style::caption)));
        code->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rows(box)->addWidget(code);
        // The code reaches the clipboard only here.
        rows(box)->addWidget(SettingsSections::button(QStringLiteral("accountMerge.copy"), L10n::AccountMerge::copy(),
                                                      [code = grant_->code] { UIPasteboard::general().setString(code); }));
    }
    return box;
}

QWidget* AccountMergeView::entrySection()
{
    QWidget* box = section(QStringLiteral("accountMerge.entry"));
    rows(box)->addWidget(code_);
    // rebuild() detached the field with setParent(nullptr), which hides a widget, so it has to be
    // shown again.
    code_->show();
    QPushButton* preview = SettingsSections::button(QStringLiteral("accountMerge.preview"), L10n::AccountMerge::preview(),
                                                    [this] { start([this] { return requestPreview(); }); });
    preview->setEnabled(AccountMergeRules::mayPreview(code_->text()));
    rows(box)->addWidget(preview);
    return box;
}

QWidget* AccountMergeView::previewSection(const AccountMergePreview& preview)
{
    QWidget* box = section(QStringLiteral("accountMerge.previewResult"));
    rows(box)->addWidget(GuestsWidgets::labelled(QStringLiteral("accountMerge.primary"), L10n::AccountMerge::primary(),
                                                 preview.primary.email));
    rows(box)->addWidget(GuestsWidgets::labelled(QStringLiteral("accountMerge.source"), L10n::AccountMerge::source(),
                                                 preview.source.email));
    rows(box)->addWidget(line(QStringLiteral("accountMerge.records"), L10n::AccountMerge::records(preview.recordCount()),
                              TypeScale::Style::body, Theme::text()));
    rows(box)->addWidget(line(QStringLiteral("accountMerge.settings"), L10n::AccountMerge::settings(),
                              TypeScale::Style::footnote, Theme::text()));
    // A conflict takes the confirm button away, so askConfirm() is reached just from a preview
    // without conflicts.
    if (!preview.conflicts.isEmpty()) {
        rows(box)->addWidget(line(QStringLiteral("accountMerge.conflict"), L10n::AccountMerge::conflict(),
                                  TypeScale::Style::body, Theme::danger()));
        int index = 0;
        for (const QString& text : AccountMergeRules::conflictLines(preview.conflicts))
            rows(box)->addWidget(line(QStringLiteral("accountMerge.conflict.%1").arg(index++), text,
                                      TypeScale::Style::footnote, Theme::danger()));
    } else {
        rows(box)->addWidget(SettingsSections::button(QStringLiteral("accountMerge.confirm"), L10n::AccountMerge::confirm(),
                                                      [this] { QTimer::singleShot(0, this, [this] { askConfirm(); }); }));
    }
    return box;
}

QWidget* AccountMergeView::progressSection(const AccountMergeProgress& progress)
{
    QWidget* box = section(QStringLiteral("accountMerge.progress"));
    rows(box)->addWidget(line(QStringLiteral("accountMerge.progress.text"), AccountMergeRules::progressText(progress),
                              TypeScale::Style::body, Theme::text()));
    if (progress.isFinal()) {
        rows(box)->addWidget(SettingsSections::button(QStringLiteral("accountMerge.progress.refresh"),
                                                      L10n::AccountMerge::refresh(),
                                                      [this] { start([this] { return refreshData(); }); }));
        return box;
    }
    rows(box)->addWidget(SettingsSections::button(QStringLiteral("accountMerge.resume"), L10n::AccountMerge::resume(), [this] {
        // Not through start(): resume() calls perform() itself, and inside an outer perform()
        // busy_ would already be set and the step would be skipped.
        QTimer::singleShot(0, this, [this] { tasks().start(QString(), [this](TaskGuard) { return resume(); }); });
    }));
    if (progress.mayCancel()) {
        // The merge is captured by value, because the parameter refers to progress_, which can be
        // replaced or emptied before the click is handled.
        rows(box)->addWidget(SettingsSections::button(QStringLiteral("accountMerge.cancel"), L10n::AccountMerge::cancel(),
                                                      [this, progress] { start([this, progress] { return cancelMerge(progress); }); }));
    }
    return box;
}

QWidget* AccountMergeView::refreshSection()
{
    QWidget* box = section(QStringLiteral("accountMerge.refreshSection"));
    rows(box)->addWidget(SettingsSections::button(QStringLiteral("accountMerge.refresh"), L10n::AccountMerge::refresh(),
                                                  [this] { start([this] { return refreshData(); }); }));
    return box;
}

void AccountMergeView::rebuild()
{
    // Taken out first, or the field would be deleted with the old content. While progress_ is
    // shown it stays without a parent, and the destructor then has to delete it.
    code_->setParent(nullptr);
    if (content_) {
        // Deleted later rather than now, since a widget inside may still be handling the signal
        // that led here.
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::m));
    column->addWidget(introSection());
    if (error_) {
        column->addWidget(line(QStringLiteral("accountMerge.error"), *error_, TypeScale::Style::body, Theme::danger()));
    }
    if (progress_) {
        column->addWidget(progressSection(*progress_));
    } else {
        column->addWidget(codeSection());
        column->addWidget(entrySection());
        if (preview_)
            column->addWidget(previewSection(*preview_));
        column->addWidget(refreshSection());
    }
    column->addStretch(1);
    // This covers the code field too when it is in view, so its text cannot be edited during an
    // operation.
    content_->setEnabled(!busy_);
    LayoutRows::clear(form_->rows());
    form_->addRow(content_);
    // Changes to progress_ and paused_ are followed by a rebuild, so this one call keeps the loop
    // in step with both.
    restartPoll();
}
