/*
 * Builds the icon section of a form and reports each icon the user types or picks through
 * iconChanged. Typing runs through edited, which reduces the text with normalizedText before it
 * reports; a press on a suggestion writes the emoji and reports it directly. The line edit alone
 * holds the value, and icon reads it from there. setIcon writes the field without a signal, so an
 * owner can fill it without hearing its own value back.
 */
#include "DozudOru/islands/IconField.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "ZazorKit/tasks/SpaceIcon.h"
#include "design-system/Theme.h"
#include "l10n/generated/Spaces.h"

#include <QtCore/QEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

IconField::IconField(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("spaces.new.icon"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    header_ = new QLabel;
    ThemedText::apply(header_, TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold), Theme::textMuted());
    layout->addWidget(header_);

    field_ = new QLineEdit;
    field_->setObjectName(QStringLiteral("spaces.new.icon.field"));
    // textEdited fires for the user's edits but not for setText, so the setText inside edited
    // cannot call edited again, as it would with textChanged.
    connect(field_, &QLineEdit::textEdited, this, &IconField::edited);
    layout->addWidget(field_);

    auto* strip = new HorizontalStrip(int(Theme::Space::s), QMargins());
    for (const QString& emoji : suggestions()) {
        auto* button = new QPushButton(emoji);
        button->setFlat(true);
        button->setFont(TypeScale::font(TypeScale::Style::title3));
        const int side = QFontMetrics(button->font()).height() + int(Theme::Space::s);
        button->setFixedSize(side, side);
        button->setCursor(Qt::PointingHandCursor);
        button->setAccessibleName(emoji);
        // Setting the text here does not fire textEdited, so the press emits iconChanged itself.
        connect(button, &QPushButton::clicked, this, [this, emoji] {
            field_->setText(emoji);
            Q_EMIT iconChanged(emoji);
        });
        strip->addWidget(button);
        suggestions_.append(button);
    }
    layout->addWidget(strip);

    footer_ = new QLabel;
    footer_->setWordWrap(true);
    ThemedText::apply(footer_, TypeScale::Style::footnote, Theme::textMuted());
    layout->addWidget(footer_);
    // Comes last because it writes to the header, the field and the footer, which must all exist
    // by then.
    retranslate();
}

const QStringList& IconField::suggestions()
{
    static const QStringList emoji{
        QStringLiteral("\U0001F3E0"), QStringLiteral("\U0001F332"), QStringLiteral("\U0001F9F3"),
        QStringLiteral("\U0001F4CB"), QStringLiteral("\U0001F4E6"), QStringLiteral("\U0001F3AE"),
        QStringLiteral("\U0001F4BB"), QStringLiteral("\U0001F43E"),
    };
    return emoji;
}

QString IconField::normalizedText(const QString& text)
{
    // No usable character gives an empty string: a single typed space clears the field, and edited
    // then reports an empty icon.
    return SpaceIcon::normalized(text).value_or(QString());
}

QString IconField::icon() const
{
    return field_->text();
}

void IconField::setIcon(const QString& icon)
{
    field_->setText(icon);
}

void IconField::edited(const QString& text)
{
    // An emptied field stays empty.
    if (text.isEmpty()) {
        Q_EMIT iconChanged(text);
        return;
    }
    const QString normalized = normalizedText(text);
    // setText moves the cursor to the end, so a text already in its final form is left alone.
    if (normalized != text)
        field_->setText(normalized);
    Q_EMIT iconChanged(field_->text());
}

void IconField::retranslate()
{
    header_->setText(L10n::Spaces::New::icon());
    field_->setPlaceholderText(L10n::Spaces::New::icon());
    field_->setAccessibleName(L10n::Spaces::New::icon());
    footer_->setText(L10n::Spaces::New::iconHint());
}

void IconField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}
