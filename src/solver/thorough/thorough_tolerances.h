#ifndef TARNWHISTLE_SOLVER_THOROUGH_THOROUGH_TOLERANCES_H_
#define TARNWHISTLE_SOLVER_THOROUGH_THOROUGH_TOLERANCES_H_

// The thorough search's tolerances, each with one value, in one place: what
// it counts as zero, as one root, as a jump, and how long a step may go on.
#include "numbers/real.h"

namespace tarnwhistle::thorough {

// Enough steps for the slowest closing, halving from the largest
// magnitudes down to neighbouring Reals with interpolation steps between.
inline constexpr int kStepLimit = 400;

// A bracket's root: both end values shrink at least this much from the
// sampled ones; at a jump or a pole they do not.
inline constexpr double kBracketShrink = 0x1p-8;
// An edge's root: the value beside the failure has shrunk this much from
// the value the search started at.
inline constexpr double kEdgeShrink = 0x1p-30;

// A least value smaller than its neighbours' change by this factor can
// still dip to zero; one larger cannot, between samples this close.
inline constexpr double kDipFactor = 4;

// Roots this close, relative to their magnitude, are one: a few units in
// the last place of a 40-bit significand.
inline constexpr double kSameRoot = 4 * kRealEpsilon;
// Roots further apart than this, relative to their magnitude, are never
// one root.
inline constexpr double kNeverOneRoot = 0x1p-6;
// How many times the rounding noise measured around it a value may be and
// still count as that noise.
inline constexpr double kNoise = 4;

// A band of zeros at least this part of the range holds on it.
inline constexpr double kSizeableBand = 1.0 / 8;
// A band that reaches an end of the range is a flat root when it is this
// narrow beside the range; beyond the end nothing tells how it ends.
inline constexpr double kNarrowBand = 0x1p-12;
// Beside a band that the equation leaves smoothly the values have shrunk
// from those a little way off at least as the eighth root of the distance:
// a jump's stay as they were however near it the search comes.
inline constexpr double kShrinkPower = 1.0 / 8;
// A step beside the band this small against the largest value sampled is
// rounding's, whether or not the values near it show their noise: a jump
// that makes the equation hold on an interval is of the equation's size.
inline constexpr double kSmallJump = 0x1p-20;
// A gap of failed samples between zeros joins them when it is at most this
// part of the zeros before it.
inline constexpr double kNarrowGap = 1.0 / 16;
// A near root beside another root is one entry with it across a gap this
// small against their magnitude: the noise about one root, seen twice.
inline constexpr double kNoiseGap = 0x1p-12;

// The rounding noise between two roots is looked at in this many places,
// evenly between them.
inline constexpr int kNoisePoints = 7;
// The Reals looked at on each side of a place: 1, 4, 16 ... 4096 units in
// the last place away. Rounding noise often stays alike from one Real to
// the next and shows its size only further off; a smooth curve changes
// little that near, by a millionth of the distance squared.
inline constexpr int kNoiseNeighbours = 7;
inline constexpr double kNoiseSpread = 4;

// A bend this large against the smallest of three samples can hide a
// crossing or a dip to zero between them: the table samples there again.
inline constexpr double kHidingBend = 0.25;
// The table splits no interval narrower than this, relative to its
// magnitude: its bends are rounding's, which sampling cannot resolve.
inline constexpr double kNarrowestSplit = 0x1p-24;

}  // namespace tarnwhistle::thorough

#endif  // TARNWHISTLE_SOLVER_THOROUGH_THOROUGH_TOLERANCES_H_
