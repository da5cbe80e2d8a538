/*
 * Draws the card faces in two designs and produces, for each, an atlas of all 52 cards and a
 * one-card-sized preview. Every face is drawn at the origin in a 200 by 280 cell, and DrawAtlas or
 * DrawPreview places it by moving the coordinate system first. DrawFront paints the blank card and
 * then hands over to the classic or the large design. Ranks are plain indexes from 0 for the two
 * to 12 for the ace, and the same number picks the label, the pip layout and the atlas column.
 */
#include "CardFronts.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "CardShape.h"
#include "Suits.h"

namespace AssetGen {
namespace {

// The named ranks are indexes into RankLabels and must move with it. Number cards have rank + 2
// pips, so index 8 is the ten.
constexpr int RankCount = 13;
constexpr int Ten = 8;
constexpr int Jack = 9;
constexpr int Queen = 10;
constexpr int King = 11;
constexpr int Ace = 12;
constexpr std::array<const char*, RankCount> RankLabels = {"2", "3",  "4", "5", "6", "7", "8",
                                                           "9", "10", "J", "Q", "K", "A"};

enum class Design { Classic, Large };

// Draws in the card's upper half; the caller turns the card half a turn to draw the lower half.
template <typename DrawHalf>
void BothHalves(cairo_t* cairo, DrawHalf drawHalf) {
    // The callback runs twice, so it has to set each colour it needs itself: whatever its first
    // run leaves set is still in force when the second begins.
    drawHalf();
    cairo_save(cairo);
    // Moving to the far corner and then turning by pi maps (x, y) to (200 - x, 280 - y). A corner
    // index at (25, 35) thus appears again, upside down, at (175, 245).
    cairo_translate(cairo, CardWidth, CardHeight);
    cairo_rotate(cairo, M_PI);
    drawHalf();
    cairo_restore(cairo);
}

void DrawCornerIndex(cairo_t* cairo, Suit suit, int rank) {
    SetColor(cairo, InkOf(suit));
    const bool ten = rank == Ten;
    // The ten is the only label with two characters, so it gets a condensed face and a smaller
    // size to fit the same narrow corner.
    CenteredText(cairo, RankLabels[rank], 25, 35, ten ? 41 : 46, ten ? Font::SansCondensed : Font::Sans);
    FillSuit(cairo, suit, 25, 71, 28);
}

// Pip centres of the number cards as real cards place them: three columns, rows spread over the middle.
std::vector<std::pair<double, double>> PipPlaces(int rank) {
    constexpr double left = 66, centre = 100, right = 134;
    constexpr double top = 60, bottom = 220, middle = (top + bottom) / 2;
    constexpr double third = (bottom - top) / 3;
    // Meant for ranks 0 to 8. A higher rank matches no case and gives an empty list, so nothing
    // would be drawn.
    const int pips = rank + 2;
    std::vector<std::pair<double, double>> places;
    auto pair = [&](double y) {
        places.emplace_back(left, y);
        places.emplace_back(right, y);
    };
    switch (pips) {
    case 2: places = {{centre, top}, {centre, bottom}}; break;
    case 3: places = {{centre, top}, {centre, middle}, {centre, bottom}}; break;
    case 4: pair(top), pair(bottom); break;
    case 5: pair(top), pair(bottom), places.emplace_back(centre, middle); break;
    case 6: pair(top), pair(middle), pair(bottom); break;
    // The seven is the one layout that is not the same after half a turn: its single extra pip
    // sits at y = 100, between the top and middle rows.
    case 7: pair(top), pair(middle), pair(bottom), places.emplace_back(centre, (top + middle) / 2); break;
    case 8:
        pair(top), pair(middle), pair(bottom);
        places.emplace_back(centre, (top + middle) / 2);
        places.emplace_back(centre, (middle + bottom) / 2);
        break;
    case 9:
        pair(top), pair(top + third), pair(bottom - third), pair(bottom);
        places.emplace_back(centre, middle);
        break;
    // The side columns hold four rows at about 60, 113.3, 166.7 and 220. The two centre pips go
    // halfway into the first and last gaps, at about 86.7 and 193.3, making 8 + 2 = 10.
    case 10:
        pair(top), pair(top + third), pair(bottom - third), pair(bottom);
        places.emplace_back(centre, top + third / 2);
        places.emplace_back(centre, bottom - third / 2);
        break;
    }
    return places;
}

void DrawPips(cairo_t* cairo, Suit suit, int rank) {
    // One colour serves the whole loop, because FillSuit paints with the current source and sets
    // none itself. Pips below the middle are turned over; the extra 1 in the test leaves those
    // exactly at y = 140 upright.
    SetColor(cairo, InkOf(suit));
    for (const auto& [x, y] : PipPlaces(rank))
        FillSuit(cairo, suit, x, y, 34, y > CardHeight / 2.0 + 1);
}

// A crown of points above the court letter: three for the king, five for the queen, one cap for the jack.
void FillCrown(cairo_t* cairo, double x, double y, int points) {
    constexpr double width = 40, height = 20;
    const double left = x - width / 2, base = y + height / 2;
    cairo_move_to(cairo, left, base);
    for (int point = 0; point < points; ++point) {
        // Each point takes an equal slice of the width and rises from shoulders at 15% and 85% of
        // it. For a king the slice is 13.3 wide, so with left = 66 the first shoulders are near 68
        // and 77.3 and the tip near 72.7.
        const double step = width / points;
        cairo_line_to(cairo, left + step * point + step * 0.15, base - height * 0.45);
        cairo_line_to(cairo, left + step * (point + 0.5), base - height);
        cairo_line_to(cairo, left + step * (point + 0.85), base - height * 0.45);
    }
    cairo_line_to(cairo, left + width, base);
    cairo_close_path(cairo);
    cairo_fill(cairo);
    for (int point = 0; point < points; ++point) {
        // Without a new sub-path, cairo would join each ball to the one before with a straight
        // line, and the fill would include the area in between.
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, left + width / points * (point + 0.5), base - height - 2, 3, 0, 2 * M_PI);
    }
    cairo_fill(cairo);
    cairo_rectangle(cairo, left, base + 2, width, 4);
    cairo_fill(cairo);
}

void DrawCourt(cairo_t* cairo, Suit suit, int rank) {
    constexpr double x = 46, y = 40, width = 108, height = 200;
    const Rgb ink = InkOf(suit);
    const Rgb gold = Hex(0xC9A227);
    RoundedRectangle(cairo, x, y, width, height, 8);
    SetColor(cairo, Mix(Hex(0xFFF4D6), ink, 0.04));
    cairo_fill_preserve(cairo);
    SetColor(cairo, ink);
    cairo_set_line_width(cairo, 2.5);
    cairo_stroke(cairo);
    RoundedRectangle(cairo, x + 5, y + 5, width - 10, height - 10, 5);
    SetColor(cairo, gold);
    cairo_set_line_width(cairo, 1.5);
    cairo_stroke(cairo);
    // The dividing line is stroked with the gold and the width still set from the inner frame. It
    // marks the axis about which the two halves below are turned.
    cairo_move_to(cairo, x + 12, CardHeight / 2.0);
    cairo_line_to(cairo, x + width - 12, CardHeight / 2.0);
    cairo_stroke(cairo);

    const int crownPoints = rank == King ? 3 : rank == Queen ? 5 : 1;
    // The colour is set again inside the callback because it ends in the suit's ink, while the
    // second run starts with the gold crown.
    BothHalves(cairo, [&] {
        SetColor(cairo, gold);
        FillCrown(cairo, 86, 66, crownPoints);
        SetColor(cairo, ink);
        CenteredText(cairo, RankLabels[rank], 86, 108, 52, Font::Serif);
        FillSuit(cairo, suit, 132, 70, 24);
    });
}

void DrawClassic(cairo_t* cairo, Suit suit, int rank) {
    BothHalves(cairo, [&] { DrawCornerIndex(cairo, suit, rank); });
    // The ace has to be tested first: its index 12 also passes the rank >= Jack test and would
    // otherwise get a court frame.
    if (rank == Ace) {
        SetColor(cairo, InkOf(suit));
        FillSuit(cairo, suit, CardWidth / 2.0, CardHeight / 2.0, suit == Suit::Spades ? 110 : 90);
    } else if (rank >= Jack) {
        DrawCourt(cairo, suit, rank);
    } else {
        DrawPips(cairo, suit, rank);
    }
}

// Sized to read on a card only about seventy pixels wide.
void DrawLarge(cairo_t* cairo, Suit suit, int rank) {
    SetColor(cairo, InkOf(suit));
    const bool ten = rank == Ten;
    // The ten is centred 8 further right as well as made smaller and condensed, since its wider
    // text would otherwise reach closer to the left edge.
    CenteredText(cairo, RankLabels[rank], ten ? 62 : 54, 62, ten ? 86 : 98, ten ? Font::SansCondensed : Font::Sans);
    FillSuit(cairo, suit, 158, 56, 58);
    FillSuit(cairo, suit, CardWidth / 2.0, 196, 118);
}

void DrawFront(cairo_t* cairo, Design design, Suit suit, int rank) {
    FillCardBlank(cairo, Hex(0xFFFFFF));
    if (design == Design::Classic)
        DrawClassic(cairo, suit, rank);
    else
        DrawLarge(cairo, suit, rank);
}

void DrawAtlas(cairo_t* cairo, Design design) {
    for (int row = 0; row < 4; ++row) {
        for (int rank = 0; rank < RankCount; ++rank) {
            cairo_save(cairo);
            // Ranks run across and suits down, so the king in row 1 starts at (2200, 280). No clip
            // is set per cell, so anything a face paints beyond its 200 by 280 area would show on
            // its neighbour.
            cairo_translate(cairo, rank * CardWidth, row * CardHeight);
            DrawFront(cairo, design, AllSuits[row], rank);
            cairo_restore(cairo);
        }
    }
}

// An ace and a king fanned, as a player would see the design in a hand.
void DrawPreview(cairo_t* cairo, Design design) {
    const struct {
        Suit suit;
        int rank;
        double shift;
        double angle;
    } cards[] = {{Suit::Spades, Ace, -22, -0.17}, {Suit::Hearts, King, 22, 0.12}};
    for (const auto& card : cards) {
        cairo_save(cairo);
        // Cairo applies these steps to the drawing in reverse order: the card's centre goes to the
        // origin, is scaled and turned there, and is then put in place. The ace's centre lands at
        // (78, 144) and the king's at (122, 144), each card measuring 120 by 168.
        cairo_translate(cairo, CardWidth / 2.0 + card.shift, CardHeight / 2.0 + 4);
        cairo_rotate(cairo, card.angle);
        cairo_scale(cairo, 0.6, 0.6);
        cairo_translate(cairo, -CardWidth / 2.0, -CardHeight / 2.0);
        // The shadow goes under its own card but over the previous one, so the king casts it onto
        // the ace.
        FillCardShadow(cairo);
        DrawFront(cairo, design, card.suit, card.rank);
        cairo_restore(cairo);
    }
}

} // namespace

Assets CardFronts() {
    Assets assets;
    for (const auto& [design, name] : {std::pair{Design::Classic, "Classic"}, std::pair{Design::Large, "Large"}}) {
        const std::string base = std::string("Generated/Cards/CardFront_") + name;
        // The atlas measures 2600 by 1120, while the preview fills a single 200 by 280 cell.
        assets.push_back(Picture(base, RankCount * CardWidth, 4 * CardHeight,
                                 [design](cairo_t* cairo) { DrawAtlas(cairo, design); }));
        assets.push_back(Picture(base + "_Preview", CardWidth, CardHeight,
                                 [design](cairo_t* cairo) { DrawPreview(cairo, design); }));
    }
    return assets;
}

} // namespace AssetGen
