#pragma once

#include "api/records/Space.h"

#include <QtWidgets/QWidget>

#include <optional>

class AppData;
class QLabel;

// The header block at the top of a sheet's form: a piece of art (the pixel
// world's scene of an island, or the mascot's tile), a bold title and an optional
// muted subtitle, all leading-aligned over the full width.
class SheetHero : public QWidget {
    Q_OBJECT
public:
    class Art {
    public:
        enum class Kind { island, vovuvado };

        // The island of `space`; a sample home island when absent. With
        // `data` the island shows its goals' beacons, habits' plants and a
        // ready model's lantern.
        static Art island(std::optional<Space> space = std::nullopt, AppData* data = nullptr);
        static Art vovuvado(bool sleeping);

        Kind kind() const { return kind_; }
        const std::optional<Space>& space() const { return space_; }
        bool sleeping() const { return sleeping_; }
        AppData* data() const { return data_; }

    private:
        explicit Art(Kind kind) : kind_(kind) {}
        Kind kind_;
        std::optional<Space> space_;
        bool sleeping_ = false;
        AppData* data_ = nullptr;
    };

    SheetHero(Art art, const QString& title, const std::optional<QString>& subtitle, QWidget* parent = nullptr);

    // The island drawn, after the sample fallback; none for the mascot or
    // when no sample could be made.
    const std::optional<Space>& island() const { return island_; }
    QWidget* artWidget() const { return art_; }
    QLabel* titleLabel() const { return title_; }
    // For a sheet whose title follows what it shows (a count of rows).
    void setTitle(const QString& title);
    // None when there is no subtitle.
    QLabel* subtitleLabel() const { return subtitle_; }

private:
    QWidget* buildArt(const Art& art);

    std::optional<Space> island_;
    QWidget* art_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
};
