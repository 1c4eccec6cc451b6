/*
 * Ties a microphone action on a line edit to a dictation sheet and reports to the owner through
 * two callbacks. Triggering the action raises showsCapture_ and presents the sheet, whose callback
 * hands the text over and lowers the flag again. An event filter follows the field's show and
 * hide, so that leaving the screen also ends the activity; onScreen_ keeps that report from
 * repeating.
 */
#include "DozudOru/voice/DictateField.h"

#include "DozudOru/voice/VoiceCaptureSetup.h"
#include "DozudOru/voice/VoiceCaptureSheet.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Voice.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>

namespace dictate_field {

QString trimmedSpacesAndTabs(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    // For " \ta b " start stops at 2 and end at 5, giving "a b"; all-blank text leaves start equal
    // to end, so the result is empty.
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

}  // namespace dictate_field

DictateField::DictateField(QLineEdit* field, AppData& data, std::function<void(const QString&)> onText,
                           std::function<void(bool)> onActivity)
    : QObject(field), data_(data), onText_(std::move(onText)), onActivity_(std::move(onActivity)),
      microphone_(new QAction(SymbolTable::icon(u"mic", Theme::textMuted()), L10n::Voice::Web::record(), field)),
      host_(new SheetHost(field))
{
    microphone_->setObjectName(field->objectName() + QStringLiteral(".dictate"));
    microphone_->setToolTip(L10n::Voice::Web::record());
    field->addAction(microphone_, QLineEdit::TrailingPosition);
    connect(microphone_, &QAction::triggered, this, &DictateField::open);
    // Closed any way but through its text: nothing is handed over.
    host_->setWriteBack([this] { setShowsCapture(false); });
    // A field that is already visible sends no further Show, so without this its first Hide would
    // go unreported.
    onScreen_ = field->isVisible();
    field->installEventFilter(this);
}

DictateField::~DictateField()
{
    // The field going away ends the dictation as far as its owner knows.
    disappeared();
}

bool DictateField::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show)
        onScreen_ = true;
    else if (event->type() == QEvent::Hide)
        disappeared();
    return QObject::eventFilter(watched, event);
}

void DictateField::disappeared()
{
    if (!onScreen_)
        return;
    onScreen_ = false;
    // Lowered directly, as setShowsCapture() would stay silent when no sheet was showing; a later
    // close then finds it down and reports nothing more.
    showsCapture_ = false;
    if (onActivity_)
        onActivity_(false);
}

QString DictateField::merged(const QString& current, const QString& dictated)
{
    // Only the owner's side is trimmed: " milk " with "eggs" gives "milk eggs".
    const QString kept = dictate_field::trimmedSpacesAndTabs(current);
    if (kept.isEmpty())
        return dictated;
    if (dictated.isEmpty())
        return kept;
    return kept + QLatin1Char(' ') + dictated;
}

void DictateField::open()
{
    if (showsCapture_)
        return;
    setShowsCapture(true);
    // The sheet's callback checks this before it touches the object, which may have gone with its
    // field.
    const QPointer<DictateField> self(this);
    host_->present(QStringLiteral("dictate"), [this, self]() -> QWidget* {
        auto* sheet = new VoiceCaptureSheet(VoiceCaptureSetup::model(data_), [self](QString text) {
            if (!self)
                return;
            // The text goes out before the activity turns false.
            if (self->onText_)
                self->onText_(text);
            self->host_->present(QString(), {});
            self->setShowsCapture(false);
        });
        sheet->setModelsSheet(VoiceCaptureSetup::modelsSheet(data_));
        sheet->setSettingsSheet(VoiceCaptureSetup::settingsSheet(data_));
        return sheet;
    });
}

void DictateField::setShowsCapture(bool shows)
{
    if (showsCapture_ == shows)
        return;
    showsCapture_ = shows;
    if (onActivity_)
        onActivity_(shows);
}
