#pragma once

#include "DozudOru/avatar/AvatarBinding.h"
#include "DozudOru/avatar/AvatarEditActions.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

class QVBoxLayout;

// The panel on which an avatar is composed: style, age, animal or hair,
// clothes, accessory, colours, ready-made figures and a dice. It edits the
// avatar its host owns through the binding and keeps no value of its own;
// every control calls one edit action, and the panel then builds itself
// again from the bound avatar.
//
// The pixel world switch chooses the layout at every build: the pixel layout
// previews the moving pixel sprite and offers every choice the style uses;
// the classic one previews the drawn figure in a card beside the style and
// age rows and has no outfit row. Each row's entries scroll sideways where
// the panel is too narrow for them, and stay scrolled across a build.
class AvatarEditorView : public QWidget {
    Q_OBJECT
public:
    explicit AvatarEditorView(AvatarBinding traits, QWidget* parent = nullptr);

    bool pixelLayout() const { return pixel_; }
    AvatarEditActions& actions() { return actions_; }
    // Builds the panel again from the bound avatar, for a host that changed
    // its value itself.
    void refresh();
    // The rows shown, top to bottom ("preview", "style", "presets", "hair",
    // "animal", "hairColor", "skin", "outfit", "top", "accessory", "age").
    const QStringList& rows() const { return rows_; }

private:
    void scheduleRefresh();
    QWidget* pixelPanel(const AvatarTraits& traits);
    QWidget* classicPanel(const AvatarTraits& traits);
    QWidget* pixelPreview(const AvatarTraits& traits);
    QWidget* classicHeader(const AvatarTraits& traits);
    QWidget* styleSwitch(const AvatarTraits& traits);
    QWidget* presetRow(const AvatarTraits& traits);
    QWidget* hairRow(const AvatarTraits& traits);
    QWidget* animalRow(const AvatarTraits& traits);
    QWidget* swatchRow(const QString& name, const QString& title, const QStringList& colors,
                       const std::optional<QString>& marked, std::function<void(const QString&)> pick);
    QWidget* outfitRow(const AvatarTraits& traits);
    QWidget* accessoryRow(const AvatarTraits& traits);
    QWidget* ageRow(const AvatarTraits& traits);
    QWidget* dice();
    // A titled row of entries in the layout's own form.
    QWidget* row(const QString& name, const QString& title, const QList<QWidget*>& entries);
    template <class E>
    QWidget* optionRow(const QString& name, const QString& title, const QList<E>& options,
                       const std::optional<E>& marked, const QString& keyPrefix, std::function<void(E)> pick);

    AvatarBinding binding_;
    AvatarEditActions actions_;
    bool pixel_ = false;
    bool refreshQueued_ = false;
    QStringList rows_;
    // How far each row was scrolled when the panel was last built anew.
    QHash<QString, int> offsets_;
    QVBoxLayout* layout_ = nullptr;
    QWidget* panel_ = nullptr;
};
