#pragma once
// Whether the grid's cells are wide enough for the masses filed in them. The step
// looks for a mass's partners in its own cell and the eight around it, so two masses
// whose radii add up to more than a cell's width can overlap unseen and sink into
// each other. That is checked where a grid size, the grid's use or a radius changes,
// and where a mass joins the world; never in the step.

namespace pliant {

class TPhysics;

/// The widest reach of two masses that may meet: the largest radius, and the largest
/// of a group other than its own (masses of one group never meet, so the widest pair
/// is always the largest mass and the largest of another group).
struct TWidestPair {
    /// The largest radius.
    float largest = 0.0f;
    /// The group of the mass with the largest radius; 0 while there is none.
    float largestGroup = 0.0f;
    /// The largest radius of a group other than `largestGroup`, when `paired`.
    float partner = 0.0f;
    /// A mass of another group than the largest's is known: there is a pair.
    bool paired = false;

    /// Takes a mass of radius `r` in group `group` (not 0) into account.
    void Add(float r, float group);
    /// How far apart the widest pair's centres may be and still overlap; 0 without a pair.
    float Reach() const { return paired ? largest + partner : 0.0f; }
    /// The reach of the widest pair a mass of radius `r` in `group` would make; 0
    /// when it would have no partner.
    float ReachWith(float r, float group) const {
        if (largestGroup == 0.0f) return 0.0f;
        if (group != largestGroup) return r + largest;
        return paired ? r + partner : 0.0f;
    }
};

/// What a world knows of its masses' radii against its grid.
struct TGridFit {
    /// The radii of the colliding masses registered since the last measure: bounds,
    /// since masses that left may have been the largest.
    TWidestPair radii;
    /// The cells were found too narrow and said so; nothing more is said or refitted
    /// until the program changes the grid size, the grid's use or the settings.
    bool warned = false;
};

/// Sets `n` cells per side, clamped to 8 .. MAX_GRID, fitted to the current bounds.
void ApplyGridSize(TPhysics& w, int n);

/// Measures the two largest radii of the world's colliding masses; with the setting
/// `autoGridSize` fits the grid size to them, and says through the diagnostics when
/// the cells are (still) narrower than the two together. The program changed the grid
/// or its settings, so a warning may be given again.
void FitGridToMasses(TPhysics& w);

/// A colliding mass of radius `radius` joined the world, or an active one took that
/// radius: a few comparisons, and `FitGridToMasses` only when the cells may have
/// become too narrow.
void NoteMassRadius(TPhysics& w, float radius, float colGroup);

}  // namespace pliant
