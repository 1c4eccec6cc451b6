#include "DozudOru/finance/FinanceFormFrame.h"

#include "DozudOru/finance/FinanceModel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

QVBoxLayout* FinanceFormFrame::build(QWidget* sheet, QLabel* title, QPushButton* confirm)
{
    title->setFont(TypeScale::font(TypeScale::Style::title3, QFont::Bold));
    title->setWordWrap(true);
    auto* cancel = new QPushButton(L10n::Finance::Form::cancel());
    cancel->setObjectName(sheet->objectName() + QStringLiteral(".cancel"));
    ZazorButtonRoles::set(cancel, ZazorButtonRole::secondary);
    QObject::connect(cancel, &QPushButton::clicked, sheet, [sheet] { SheetHost::dismissOrHide(sheet); });
    if (confirm) {
        confirm->setDefault(true);
        ZazorButtonRoles::set(confirm, ZazorButtonRole::primary);
    }

    const int pad = int(Theme::Space::l);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(pad, 0, pad, 0);
    column->setSpacing(int(Theme::Space::s));
    auto* scroll = new QScrollArea;
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(pad, 0, pad, pad);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    if (confirm)
        buttons->addWidget(confirm);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, pad, 0, 0);
    layout->setSpacing(int(Theme::Space::m));
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(pad, 0, pad, 0);
    titleRow->addWidget(title);
    layout->addLayout(titleRow);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    return column;
}

QLabel* FinanceFormFrame::header(const QString& text)
{
    QLabel* label = ThemedText::label(text, TypeScale::Style::subheadline, Theme::textMuted());
    label->setWordWrap(true);
    return label;
}

QLabel* FinanceFormFrame::footer(const QString& text)
{
    QLabel* label = ThemedText::label(text, TypeScale::Style::footnote, Theme::textMuted());
    label->setWordWrap(true);
    return label;
}

void FinanceFormFrame::send(QWidget* sheet, std::function<QCoro::Task<>()> work,
                            std::function<void(std::optional<QString>)> ended,
                            std::function<QString(std::exception_ptr)> message)
{
    if (!message)
        message = &FinanceModel::failureText;
    [](QPointer<QWidget> self, std::function<QCoro::Task<>()> work, std::function<void(std::optional<QString>)> ended,
       std::function<QString(std::exception_ptr)> message) -> QCoro::Task<> {
        std::optional<QString> failure;
        try {
            co_await work();
        } catch (...) {
            failure = message(std::current_exception());
        }
        if (!self)
            co_return;
        ended(failure);
        if (!failure && self)
            SheetHost::dismissOrHide(self);
    }(QPointer<QWidget>(sheet), std::move(work), std::move(ended), std::move(message));
}
