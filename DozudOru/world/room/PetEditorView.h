#pragma once

#include "DozudOru/world/room/PetEditorLayout.h"
#include "DozudOru/world/room/PetEditorRules.h"
#include "api/records/PetTraits.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

class HorizontalStrip;
class QAbstractButton;
class QVBoxLayout;

// The form in which a pet's look is designed: its kind, build, coat,
// pattern and accessory, with a live preview. It edits the caller's look in
// place: every tap writes a whole, valid look into `traits` at once and then
// signals `edited`; storing it is the caller's business. It keeps nothing
// of its own but the widgets that show `traits`.
//
// The stored preference "world.pixel.enabled" picks the face: a large
// animated pixel preview on a warm glow over five sideways rows, or a
// framed drawing beside the kinds over four sections. It switches as the
// setting changes, and is read again whenever the editor is shown or its
// window becomes active, and at every tap.
class PetEditorView : public QWidget {
    Q_OBJECT
public:
    // `traits` must outlive the editor (the caller's own value).
    explicit PetEditorView(PetTraits& traits, QWidget* parent = nullptr);

    PetEditorLayout currentLayout() const { return layout_; }
    // Shows `traits` again after the caller changed it.
    void refresh();
    // Takes the preference again, and the other face when it changed.
    void followPreference();
    // The preference as stored now.
    static PetEditorLayout preferredLayout();

Q_SIGNALS:
    void edited();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Option {
        PetEditorRules::Property property;
        QString value;
        QAbstractButton* button;
    };

    void build();
    void buildPixel(QVBoxLayout* column);
    void buildDrawn(QVBoxLayout* column);
    QWidget* caption(PetEditorRules::Property property);
    QWidget* options(PetEditorRules::Property property);
    QAbstractButton* option(PetEditorRules::Property property, const QString& value);
    // The build pictures of the stored kind, made afresh when it changes.
    void fillBuilds();
    void tap(PetEditorRules::Property property, const QString& value);

    PetTraits& traits_;
    PetEditorLayout layout_;
    QWidget* content_ = nullptr;
    QWidget* preview_ = nullptr;
    HorizontalStrip* builds_ = nullptr;
    QString buildsKind_;
    QList<Option> options_;
};
