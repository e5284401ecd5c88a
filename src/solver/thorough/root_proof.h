#ifndef TARNWHISTLE_SOLVER_THOROUGH_ROOT_PROOF_H_
#define TARNWHISTLE_SOLVER_THOROUGH_ROOT_PROOF_H_

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "solver/common/search_result.h"
#include "solver/thorough/ordered_roots.h"
#include "solver/thorough/proof_words.h"
#include "solver/thorough/sample_table.h"
#include "solver/thorough/thorough_function.h"

namespace tarnwhistle {

// Where the proof hands the roots that it proves, in increasing order;
// `found` is false for an entry of the search's own list that it
// certified. False when the list can take no more, which ends the proof.
class FoundRoots {
 public:
  virtual bool Take(const OrderedRoots::Run& root, bool found) = 0;

 protected:
  ~FoundRoots() = default;
};

// The proof of the thorough search's list, about the real function that the
// user typed (constants as the Reals stored), between the Reals and at
// them, by interval bounds that hold its exact values:
//
// - a stretch is free when its bounds exclude 0, or when it has no value
//   anywhere;
// - an entry of the search's list is certified when the bounds at two
//   Reals around it have opposite signs and the equation is continuous
//   between them: a root by the intermediate value theorem;
// - the rest is split, at the samples inside first (where the table is
//   dense, the curve asked for it) and then in halves, down to
//   neighbouring Reals or to where the bounds stop narrowing (rounding
//   noise); the stretches left, one after another, form a run, which is
//   a root when the free stretches beside it have opposite signs and the
//   equation is continuous across it, an exact zero where the bounds at a
//   Real are 0, a jump where the signs differ across a step, a pole or a
//   gap (never a root), and a near root where they agree: listed, as
//   the arithmetic cannot tell it from a near miss.
//
// The range is covered to a Real beyond each end, since an end is known
// only to its Real's rounding. Where the derivative's bounds, by forward
// differentiation over intervals, exclude 0 over a root's stretch, the
// root is simple and unique there; where the plain bounds hold 0, the
// centred form f(c) + f'(X)(X - c) narrows them.
//
// Each interval between samples gets a share of the evaluations that one
// proof may spend, so that a stretch whose bounds stay loose cannot take
// them all; what its share does not reach is undecided. Nothing is
// allocated.
class RootProof {
 public:
  static constexpr int32_t kEvaluations = 8192;
  struct Stretch {
    double low;
    double high;
  };

  // The range from `low` <= `high`, sampled by `samples` (perhaps over a
  // part of it only, or not at all), whose largest magnitude is `largest`.
  RootProof(ThoroughFunction& function, const SampleTable& samples, double low, double high,
            double largest);

  // Certifies the entries of the search's list `roots` and covers the range
  // beside them, handing every root it proves to `found`.
  void Cover(const OrderedRoots& roots, FoundRoots& found);

  RangeProof Result() const;

 private:
  // A stretch to decide, with the samples strictly inside it: those from
  // `first` to `last` (none when first > last), and the count of
  // evaluations at which it and its parts stop (kUnlimited above the
  // samples' intervals).
  struct Piece {
    double low;
    double high;
    int first;
    int last;
    int32_t until;
  };
  static constexpr int32_t kUnlimited = INT32_MAX;
  static constexpr int kStackCapacity = 512;

  // A certified entry: the root's stretch, its reach (where the bounds
  // have a sign on each side) and the signs there.
  struct Entry {
    OrderedRoots::Run root;
    int sign_below;
    int sign_above;
  };
  bool Certify(double low, double high, Entry& entry);

  void Decide(const Piece& piece);
  bool BesideEntry(const Piece& piece);
  void Split(const Piece& piece);
  // Finds the samples inside; the second takes them as given.
  void Push(double low, double high, int32_t until);
  void Push(const Piece& piece);
  int32_t Share() const;
  bool Hopeless(const Piece& piece, const RealInterval& bounds);
  // The bounds over a piece, narrowed by the centred form where they hold
  // 0; `settled` when splitting it would not narrow them much more.
  RealInterval Bounds(const Piece& piece, bool& settled);

  // The run of stretches that were not free.
  void Free(int sign);
  void Held(const Piece& piece, const RealInterval& bounds, bool undecided);
  void CloseRun(int sign_above);
  bool ComputedNearZero(double low, double high);
  void HandNearCandidates();
  void Hand(const OrderedRoots::Run& root, bool found);
  void Undecided(double low, double high);

  // Bounds at one Real, kept for the last few asked.
  RealInterval PointBounds(double x);
  int SignAt(double x);
  // The index of the first sample above `x`.
  int FirstAbove(double x) const;

  ThoroughFunction& function_;
  const SampleTable& samples_;
  double low_;   // the range covered: a Real beyond each end of the range
  double high_;
  int32_t start_ = 0;  // the evaluations before the proof
  double largest_ = 0;  // the largest magnitude sampled

  std::array<Entry, OrderedRoots::kHeld> entries_{};
  int entry_count_ = 0;
  std::array<Stretch, OrderedRoots::kHeld> uncertified_{};  // the search's other roots
  int uncertified_count_ = 0;
  int entry_ = 0;  // the first entry that the pieces still to come may meet

  // Written before it is read: left unset, as clearing 16 KB would cost
  // more than a short proof.
  std::array<Piece, kStackCapacity> stack_;
  int stack_size_ = 0;

  struct Recent {
    double x;
    RealInterval bounds;
  };
  std::array<Recent, 4> recent_{};
  int recent_count_ = 0;
  int recent_next_ = 0;

  // The sign of the last free stretch or entry below the pieces to come
  // (0: no value there, or none known).
  int last_sign_ = 0;
  bool run_open_ = false;
  Stretch run_{};
  int run_below_ = 0;
  bool run_continuous_ = true;
  bool run_undecided_ = false;
  bool run_has_zero_ = false;  // the bounds at `run_zero_` are 0
  double run_zero_ = 0;
  bool run_holds_zero_ = false;  // the bounds at `run_near_` hold 0, its value is 0
  double run_near_ = 0;
  bool run_sign_step_ = false;  // SGN's step lies inside a stretch of the run

  FoundRoots* found_ = nullptr;
  bool stopped_ = false;  // the list took no more

  std::array<Stretch, RangeProof::kShown> undecided_{};
  int32_t undecided_count_ = 0;
  bool undecided_open_ = false;  // no root since the last undecided stretch
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_THOROUGH_ROOT_PROOF_H_
