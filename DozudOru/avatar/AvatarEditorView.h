#pragma once

#include "DozudOru/avatar/AvatarBinding.h"
#include "DozudOru/avatar/AvatarEditActions.h"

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
// age rows and has no outfit row. Rows wrap onto further lines where a
// narrow window needs it.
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
    QWidget* pixelPanel(const AvatarSpec& traits);
    QWidget* classicPanel(const AvatarSpec& traits);
    QWidget* pixelPreview(const AvatarSpec& traits);
    QWidget* classicHeader(const AvatarSpec& traits);
    QWidget* styleSwitch(const AvatarSpec& traits);
    QWidget* presetRow(const AvatarSpec& traits);
    QWidget* hairRow(const AvatarSpec& traits);
    QWidget* animalRow(const AvatarSpec& traits);
    QWidget* swatchRow(const QString& name, const QString& title, const QStringList& colors,
                       const std::optional<QString>& marked, std::function<void(const QString&)> pick);
    QWidget* outfitRow(const AvatarSpec& traits);
    QWidget* accessoryRow(const AvatarSpec& traits);
    QWidget* ageRow(const AvatarSpec& traits);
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
    QVBoxLayout* layout_ = nullptr;
    QWidget* panel_ = nullptr;
};
