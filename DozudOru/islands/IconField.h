#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The form section for a space's icon: a text field kept to one character
// (an emoji or a letter, whole even when made of several code points) as
// the user types or pastes, a row of suggested emoji, and a hint.
class IconField : public QWidget {
    Q_OBJECT
public:
    explicit IconField(QWidget* parent = nullptr);

    QString icon() const;
    // Sets the text as given; it is normalised only when it next changes.
    void setIcon(const QString& icon);

    QLineEdit* field() const { return field_; }
    const QList<QPushButton*>& suggestionButtons() const { return suggestions_; }

    // The eight suggested emoji, in order.
    static const QStringList& suggestions();
    // What a new non-empty text becomes: its first character once trimmed,
    // or the empty text when only blanks are left.
    static QString normalizedText(const QString& text);

Q_SIGNALS:
    void iconChanged(const QString& icon);

protected:
    void changeEvent(QEvent* event) override;

private:
    void edited(const QString& text);
    void retranslate();

    QLabel* header_;
    QLabel* footer_;
    QLineEdit* field_;
    QList<QPushButton*> suggestions_;
};
