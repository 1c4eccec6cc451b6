/*
 * Builds the screen's fixed parts once and then keeps one card per listed request in step with the
 * model. A changed list goes to rebuildRequests(), which adds, moves and deletes cards; a changed
 * number, busy or failed state goes to refreshState(), which touches only texts, visibility and
 * enabled buttons. Input runs the other way: typed text and button clicks go to the model under
 * the request's id, and the model's signals bring the result back to the widgets. rows_ maps those
 * ids to the widgets for both updates.
 */
#include "DozudOru/mainwindow/LoginApprovalView.h"

#include "DozudOru/mainwindow/LoginApprovalModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorCard.h"
#include "l10n/generated/LoginApproval.h"
#include "design-system/ui/RefreshKey.h"

#include <QtCore/QSet>
#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace login_approval_view {

QLabel* label(const QString& text, TypeScale::Style style, const DynamicColor& color)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    ThemedText::apply(label, style, color);
    return label;
}

}  // namespace login_approval_view

using login_approval_view::label;

LoginApprovalView::LoginApprovalView(Session& session, Clock& clock, QWidget* parent)
    : Screen(parent), model_(new LoginApprovalModel(session, clock, this))
{
    setObjectName(QStringLiteral("loginApproval"));
    setWindowTitle(L10n::LoginApproval::pending());

    // Rows of the shared form frame: at most 860 points wide, centred.
    auto* form = new AdaptiveForm;
    form->addRow(label(L10n::LoginApproval::push(), TypeScale::Style::footnote, Theme::text()));
    failure_ = section({label(L10n::LoginApproval::failed(), TypeScale::Style::body, Theme::danger())},
                       QStringLiteral("loginApproval.failed"));
    none_ = section({label(L10n::LoginApproval::none(), TypeScale::Style::body, Theme::text())},
                    QStringLiteral("loginApproval.none"));
    // The request cards have a box of their own, so that a card's position in this layout equals
    // its place in the model's list.
    requestsBox_ = new QWidget;
    auto* requests = new QVBoxLayout(requestsBox_);
    requests->setContentsMargins(0, 0, 0, 0);
    requests->setSpacing(int(Theme::Space::l));
    form->addRow(failure_);
    form->addRow(none_);
    form->addRow(requestsBox_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(form);

    auto* refresh = new QAction(this);
    refresh->setObjectName(QStringLiteral("loginApproval.refresh"));
    refresh->setShortcut(RefreshKey::sequence());
    addAction(refresh);
    // Runs under a task key of this screen, apart from the model's poll loop, so a refresh neither
    // stops nor restarts the polling.
    connect(refresh, &QAction::triggered, this, [this] {
        tasks().start(QStringLiteral("refresh"), [this](TaskGuard) { return model_->load(); });
    });

    connect(model_, &LoginApprovalModel::requestsChanged, this, &LoginApprovalView::rebuildRequests);
    connect(model_, &LoginApprovalModel::numbersChanged, this, &LoginApprovalView::refreshState);
    connect(model_, &LoginApprovalModel::stateChanged, this, &LoginApprovalView::refreshState);
    // The new model has no requests yet; this first pass matters for its refreshState(), which
    // sets the visibility of both notices before any signal arrives.
    rebuildRequests();
}

QWidget* LoginApprovalView::section(const QList<QWidget*>& rows, const QString& objectName)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    for (QWidget* row : rows)
        layout->addWidget(row);
    auto* card = zazorCard(content);
    card->setObjectName(objectName);
    return card;
}

void LoginApprovalView::appear()
{
    model_->startPolling();
}

void LoginApprovalView::disappear()
{
    model_->stopPolling();
}

// Each request keeps its section while the polls list it: the field being
// typed in keeps its focus and cursor. Only what a poll changed is touched.
void LoginApprovalView::rebuildRequests()
{
    auto* layout = static_cast<QVBoxLayout*>(requestsBox_->layout());
    QSet<QString> listed;
    int at = 0;
    for (const LoginApprovalRequest& request : model_->requests()) {
        listed.insert(request.id);
        auto row = rows_.find(request.id);
        if (row == rows_.end())
            row = rows_.insert(request.id, makeRow(request));
        row->device->setText(request.deviceLabel);
        row->ip->setText(request.ip.value_or(QString()));
        row->ip->setVisible(request.ip.has_value());
        // A new card has index -1 and so is inserted as well. With cards A, B and a new list B, C:
        // B moves to 0, C goes in at 1, and A, pushed to the end, is deleted below. A card already
        // in place is not moved.
        if (layout->indexOf(row->section) != at) {
            layout->removeWidget(row->section);
            layout->insertWidget(at, row->section);
        }
        ++at;
    }
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (listed.contains(it.key())) {
            ++it;
            continue;
        }
        // Deleting the card also deletes the labels, field and buttons inside it, so the row
        // holding those pointers must be erased right after.
        delete it->section;
        it = rows_.erase(it);
    }
    refreshState();
}

LoginApprovalView::Row LoginApprovalView::makeRow(const LoginApprovalRequest& request)
{
    // The lambdas below outlive `request`, which refers into a list that a later poll can replace,
    // so they capture this copy of the id.
    const QString id = request.id;
    QLabel* device = label(QString(), TypeScale::Style::body, Theme::text());
    QLabel* ip = label(QString(), TypeScale::Style::caption, Theme::textMuted());

    auto* number = new QLineEdit;
    number->setObjectName(QStringLiteral("loginApproval.number.") + id);
    number->setPlaceholderText(L10n::LoginApproval::number());
    number->setAccessibleName(L10n::LoginApproval::number());
    NativeLayout::textFieldStyle(number);
    connect(number, &QLineEdit::textEdited, this, [this, id, number](const QString& text) {
        // setNumber() cuts the text to two digits and stays silent if that equals what it holds.
        // Typing 7 after "42" gives "427", cut to "42": no signal comes, refreshState() does not
        // run, and the comparison below restores the field.
        model_->setNumber(id, text);
        // An edit that adds nothing numeric leaves the field as it was.
        if (number->text() != model_->number(id))
            number->setText(model_->number(id));
    });

    auto* approve = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::LoginApproval::approve());
    approve->setObjectName(QStringLiteral("loginApproval.approve.") + id);
    connect(approve, &QPushButton::clicked, this, [this, id] { model_->startDecision(id, true); });
    // Rejecting a sign-in reads as the destructive choice it is.
    auto* deny = new QPushButton(L10n::LoginApproval::deny());
    deny->setObjectName(QStringLiteral("loginApproval.deny.") + id);
    ZazorButtonRoles::set(deny, ZazorButtonRole::destructive);
    connect(deny, &QPushButton::clicked, this, [this, id] { model_->startDecision(id, false); });
    auto* buttons = new QWidget;
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, int(Theme::Space::xs), 0, 0);
    buttonRow->addWidget(approve);
    buttonRow->addWidget(deny);
    buttonRow->addStretch(1);

    QWidget* card = section({device, ip, number, buttons}, QStringLiteral("loginApproval.request.") + id);
    return Row{card, device, ip, number, approve, deny};
}

void LoginApprovalView::refreshState()
{
    failure_->setVisible(model_->failed());
    none_->setVisible(model_->requests().isEmpty());
    // A decision in progress concerns every row: while one runs, approve and deny are off for all
    // requests.
    for (auto it = rows_.cbegin(); it != rows_.cend(); ++it) {
        const QString shown = model_->number(it.key());
        // Setting the same text again would move the cursor to the end, so an unchanged field is
        // left alone. setText() does not emit textEdited, so this cannot call back into
        // setNumber().
        if (it->number->text() != shown)
            it->number->setText(shown);
        it->approve->setEnabled(model_->canApprove(it.key()));
        it->deny->setEnabled(model_->canDeny());
    }
}

void LoginApprovalView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::background().current());
}
