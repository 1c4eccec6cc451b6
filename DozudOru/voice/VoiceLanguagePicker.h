#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class QComboBox;

// The menu of the speech recognition language, kept in the user default
// "voice.locale" ("System", an empty text, follows the interface language).
// Every picker shows the same stored choice; a stored locale the device no
// longer offers stays shown, disabled.
class VoiceLanguagePicker : public QWidget {
    Q_OBJECT
public:
    // `onChange` runs after the user picks another entry.
    explicit VoiceLanguagePicker(std::function<void()> onChange = {}, QWidget* parent = nullptr);

    QComboBox* menu() const { return menu_; }

protected:
    // The offered locales are read again each time the picker shows.
    void showEvent(QShowEvent* event) override;

private:
    void fill(const QStringList& locales);
    void picked(int index);

    std::function<void()> onChange_;
    QComboBox* menu_;
    bool filling_ = false;
};
