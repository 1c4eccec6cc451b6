/*
 * Turns the application's notice into a state of its own and announces it with changed(). Each
 * AppData::changed runs follow(), which takes a notice that is there, or ends a shown alert that
 * holds no text.
 */
#include "DozudOru/today/NotSavedAlert.h"

#include "DozudOru/app/AppData.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

NotSavedAlert::NotSavedAlert(AppData& data, QObject* parent) : QObject(parent), data_(&data)
{
    connect(&data, &AppData::changed, this, &NotSavedAlert::follow);
    follow();
}

void NotSavedAlert::follow()
{
    if (!data_)
        return;
    if (data_->notice()) {
        take(*data_->notice(), data_->recoveredText());
    } else if (shown_ && !unsavedText_) {
        shown_ = false;
        Q_EMIT changed();
    }
}

void NotSavedAlert::take(const QString& notice, const std::optional<QString>& unsaved)
{
    bool moved = !shown_ || message_ != notice;
    shown_ = true;
    message_ = notice;
    // Text already held is not added again, so following the same notice twice is harmless: "a"
    // then "b" gives "a", a blank line and "b"; another "b" changes nothing.
    if (unsaved && !unsaved->isEmpty() && !(unsavedText_ && unsavedText_->contains(*unsaved))) {
        unsavedText_ = unsavedText_ ? *unsavedText_ + QStringLiteral("\n\n") + *unsaved : *unsaved;
        moved = true;
    }
    if (moved)
        Q_EMIT changed();
}

void NotSavedAlert::copyUnsaved()
{
    if (unsavedText_) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(*unsavedText_);
    }
    close();
}

void NotSavedAlert::dismiss()
{
    close();
}

void NotSavedAlert::close()
{
    if (!shown_)
        return;
    // Emptied before the notice is cleared, so a follow() that this sets off finds nothing shown.
    shown_ = false;
    message_.clear();
    unsavedText_.reset();
    Q_EMIT changed();
    if (data_)
        data_->setNotice(std::nullopt);
}
