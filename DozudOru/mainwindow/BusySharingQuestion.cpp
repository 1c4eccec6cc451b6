/*
 * Lays out a title, a text and two buttons at a fixed width and passes the answer to one of two
 * callbacks. The widget neither closes itself nor keeps the answer, so whatever follows a click is
 * up to the callback. The labels are coloured through the theme, and the ground is painted by the
 * widget itself.
 */
#include "DozudOru/mainwindow/BusySharingQuestion.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Calendar.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace busy_sharing_question {
constexpr int width = 420;
}  // namespace busy_sharing_question

BusySharingQuestion::BusySharingQuestion(const QString& circleName, std::function<void()> enable,
                                         std::function<void()> later, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("busySharing"));
    const QString title = L10n::Calendar::Busy::askTitle(circleName);
    setWindowTitle(title);
    setFixedWidth(busy_sharing_question::width);

    auto* layout = new QVBoxLayout(this);
    const int margin = int(Theme::Space::xl);
    layout->setContentsMargins(margin, margin, margin, int(Theme::Space::l));
    layout->setSpacing(int(Theme::Space::s));
    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("busySharing.title"));
    // The title holds the circle's name, whose length is not known; with the width fixed, a long
    // one wraps and adds height.
    heading->setWordWrap(true);
    ThemedText::apply(heading, TypeScale::Style::headline, Theme::text());
    layout->addWidget(heading);
    auto* message = new QLabel(L10n::Calendar::Busy::askText());
    message->setWordWrap(true);
    ThemedText::apply(message, TypeScale::Style::callout, Theme::textMuted());
    layout->addWidget(message);
    layout->addSpacing(int(Theme::Space::m));

    auto* buttons = new QHBoxLayout;
    // The stretch comes first and takes the spare width, which keeps both buttons together at the
    // row's end.
    buttons->addStretch(1);
    auto* notNow = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Calendar::Busy::hintLater());
    notNow->setObjectName(QStringLiteral("busySharing.later"));
    // Called without a check for an empty function, which would throw std::bad_function_call: both
    // callbacks must be set.
    connect(notNow, &QPushButton::clicked, this, [later = std::move(later)] { later(); });
    auto* turnOn = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Calendar::Busy::hintEnable());
    turnOn->setObjectName(QStringLiteral("busySharing.enable"));
    // In a dialog the default button is the one that Enter presses.
    turnOn->setDefault(true);
    connect(turnOn, &QPushButton::clicked, this, [enable = std::move(enable)] { enable(); });
    buttons->addWidget(notNow);
    buttons->addWidget(turnOn);
    layout->addLayout(buttons);
}

void BusySharingQuestion::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The colour is read at each paint, so a repaint is enough to follow a changed appearance.
    painter.fillRect(rect(), Theme::surface().current());
}
