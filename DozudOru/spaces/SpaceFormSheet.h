#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <exception>
#include <functional>

class AdaptiveForm;
class QLabel;
class QMessageBox;
class QPushButton;
class QVBoxLayout;
class ProgressSpinner;
class ZazorButton;

// The frame of the sheets that create and edit a space: a bar with Cancel,
// the title and the confirmation button (a spinner in its place while the
// work runs), a form of titled sections on the screen background, and the
// failure alert ("Something went wrong" with "Got it").
class SpaceFormSheet : public QWidget {
    Q_OBJECT
public:
    // `name` prefixes the object names of the bar's controls
    // ("<name>.cancel", "<name>.confirm", "<name>.saving").
    SpaceFormSheet(const QString& name, QWidget* parent = nullptr);

    QPushButton* confirmButton() const;
    QMessageBox* alert() const;

    // The text a failed call of the service shows: the service's message,
    // the device's storage failure, else "Can't reach the server".
    static QString failureText(const std::exception_ptr& failure);
    // Closes the sheet as the user would.
    void dismiss();

protected:
    void setTitle(const QString& title);
    void setConfirmText(const QString& text);
    void setConfirmEnabled(bool enabled);
    void setSaving(bool saving);
    // A section under an optional header; rows go into the returned column.
    QVBoxLayout* addSection(const QString& header, const QString& objectName, QWidget** box = nullptr);
    void addFooter(QVBoxLayout* section, const QString& text);
    // A row of its own (a field with its own header).
    void addRow(QWidget* row);
    // Shows the alert; closed in any way, it calls closed.
    void showAlert(const QString& message, std::function<void()> closed);

Q_SIGNALS:
    void confirmed();

private:
    QLabel* title_;
    QPushButton* cancel_;
    ZazorButton* confirm_;
    ProgressSpinner* spinner_;
    AdaptiveForm* form_;
    QPointer<QMessageBox> alert_;
};
