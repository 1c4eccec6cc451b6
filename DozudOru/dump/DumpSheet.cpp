/*
 * Lays out the brain-dump invitation and turns a press of either button into a delayed request to
 * the router. Both buttons meet in start(), which reports the choice, queues the request on the
 * router, locks the buttons and dismisses the sheet. The cancel button calls the dismiss callback
 * alone. The sheet needs the router to be alive while it is itself in use, since it holds a plain
 * reference.
 */
#include "DozudOru/dump/DumpSheet.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/dump/DumpExampleChip.h"
#include "DozudOru/dump/DumpSpeakButton.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/VovuvadoView.h"
#include "l10n/generated/Dump.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// `dismiss` is called without a check, so it must not be empty. The two buttons start without a
// parent and get one when their layout joins `outer`.
DumpSheet::DumpSheet(AppRouter& router, std::function<void()> dismiss, QWidget* parent)
    : QWidget(parent), router_(router), dismiss_(std::move(dismiss)), speak_(new DumpSpeakButton),
      type_(new QPushButton(L10n::Dump::type()))
{
    setObjectName(QStringLiteral("dump.sheet"));
    setWindowTitle(L10n::Dump::title());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* header = new SheetHeader(QString());
    later_ = header->addCancelButton(QStringLiteral("dump.later"), [this] { dismiss_(); });
    later_->setText(L10n::Dump::later());
    outer->addWidget(header);

    auto* column = new QVBoxLayout;
    const int pad = int(Theme::Space::l);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(Theme::Space::l));
    column->setAlignment(Qt::AlignHCenter);
    auto* mascot = new VovuvadoView(false);
    mascot->setObjectName(QStringLiteral("dump.mascot"));
    mascot->setFixedSize(96, 104);
    column->addSpacing(pad);
    column->addWidget(mascot, 0, Qt::AlignHCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(int(Theme::Space::s));
    QLabel* title = ThemedText::label(L10n::Dump::title(), TypeScale::Style::title2, Theme::text());
    title->setFont(TypeScale::font(TypeScale::Style::title2, QFont::Bold));
    title->setObjectName(QStringLiteral("dump.title"));
    QLabel* text = ThemedText::label(L10n::Dump::text(), TypeScale::Style::callout, Theme::textMuted());
    for (QLabel* label : {title, text}) {
        label->setAlignment(Qt::AlignHCenter);
        texts->addWidget(label);
    }
    column->addLayout(texts);

    auto* examples = new QHBoxLayout;
    examples->setSpacing(6);
    // Equal stretches on both sides keep the chips centred at their natural width.
    examples->addStretch();
    for (const QString& phrase : {L10n::Dump::example1(), L10n::Dump::example2()})
        examples->addWidget(new DumpExampleChip(phrase));
    examples->addStretch();
    column->addLayout(examples);

    speak_->setObjectName(QStringLiteral("dump.speak"));
    speak_->setAccessibleName(L10n::Dump::speak());
    speak_->setToolTip(L10n::Dump::speak());
    column->addWidget(speak_, 0, Qt::AlignHCenter);
    type_->setObjectName(QStringLiteral("dump.type"));
    type_->setFont(TypeScale::font(TypeScale::Style::headline));
    type_->setFlat(true);
    ZazorButtonRoles::set(type_, ZazorButtonRole::plain);
    column->addWidget(type_, 0, Qt::AlignHCenter);
    column->addStretch();
    outer->addLayout(column, 1);

    connect(speak_, &QAbstractButton::clicked, this, [this] { start(false); });
    connect(type_, &QPushButton::clicked, this, [this] { start(true); });
}

// Typing and speaking differ in one flag: true reports "text" and asks for requestVoice(true,
// true), false reports "voice" and asks for requestVoice(false, true).
void DumpSheet::start(bool typing)
{
    AppAnalytics::event(QStringLiteral("dump:start"),
                        {{QStringLiteral("how"), typing ? QStringLiteral("text") : QStringLiteral("voice")}});
    // The hand-over outlives the sheet: it belongs to the router.
    const QPointer<AppRouter> router(&router_);
    // With the router as context the timer is not tied to this sheet, and the lambda captures no
    // `this`, so it still works if the sheet is deleted within the 400 ms. It is queued before
    // dismiss_() for the same reason.
    QTimer::singleShot(handOverMs, &router_, [router, typing] {
        if (!router)
            return;
        // The tab is switched first, so that the request is made with Today already chosen.
        router->setTab(AppTab::today);
        router->requestVoice(typing, true);
    });
    // Both buttons end the sheet: a second press finds it closing.
    speak_->setEnabled(false);
    type_->setEnabled(false);
    // This stays last: the callback may destroy the sheet, after which no member can be touched.
    dismiss_();
}
