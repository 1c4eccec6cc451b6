#pragma once

#include "design-system/ui/Screen.h"

class AdaptiveForm;
class QPushButton;
class SheetHeader;

// The frame the chat AI sheets share: a title bar with Cancel, the grouped
// form below it, and no closing by Escape or the window's close button
// while the sheet saves or sends.
class TalkAiSheetFrame : public Screen {
    Q_OBJECT
public:
    TalkAiSheetFrame(const QString& name, const QString& title, QWidget* parent = nullptr);

    // Closes the sheet as its own buttons do.
    void dismiss();
    void setTitle(const QString& title);

Q_SIGNALS:
    // The sheet asked to close (also when no sheet host shows it).
    void dismissed();

protected:
    AdaptiveForm* form() const { return form_; }
    QPushButton* cancelButton() const { return cancel_; }
    // While true the user cannot close the sheet except by its buttons.
    virtual bool holdsOpen() const = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    SheetHeader* header_;
    AdaptiveForm* form_;
    QPushButton* cancel_;
};
