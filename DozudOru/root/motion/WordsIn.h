#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

class FlowLayout;
class QLabel;

// A sentence shown word by word: the words wrap like a paragraph (a flow
// layout without spacing; every word but the last carries one trailing
// space) and, the first time the view appears, each word fades in from 10
// points lower, 60 ms after the one before. Later texts show at once. The
// whole sentence is one element for assistive technologies.
class WordsIn : public QWidget {
    Q_OBJECT
public:
    explicit WordsIn(const QString& text = {}, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    // Replaces the words; after the first appearance they show without the rise.
    void setText(const QString& text);
    bool isShown() const { return shown_; }

    // The words as laid out: split at spaces, runs of spaces being one
    // separator, every word but the last with one trailing space.
    static QStringList words(const QString& text);
    QList<QLabel*> wordLabels() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    QString text_;
    bool shown_ = false;
    FlowLayout* flow_;
};
