#ifndef TARNWHISTLE_SOLVER_THOROUGH_ROOT_PROOF_H_
#define TARNWHISTLE_SOLVER_THOROUGH_ROOT_PROOF_H_

#include <array>
#include <cstdint>
#include <climits>
#include <string>
#include <string_view>

#include "solver/common/search_result.h"
#include "solver/thorough/ordered_roots.h"
#include "solver/thorough/sample_table.h"
#include "solver/thorough/thorough_function.h"

namespace tarnwhistle {

// What the list says under it when the proof left nothing undecided, and
// how it names a stretch that it could not decide.
inline constexpr std::string_view kNoOtherRoot =
    "The rest of the range holds no root: checked by interval arithmetic.";
std::string NoDecision(std::string_view low, std::string_view high);

// Where the cover hands the roots that it finds, in increasing order, each
// from `low` to `high`; false when the list can take no more, which ends
// the cover.
class FoundRoots {
 public:
  virtual bool Take(double low, double high) = 0;

 protected:
  ~FoundRoots() = default;
};

// The proof that the thorough search's list is its whole answer. A root is
// a change of sign between neighbouring Reals or an exact zero, so:
//
// - an entry of the list stays only when it is certified: a zero or a
//   change of sign at its place or its neighbouring Reals, or inside its
//   stretch for an entry with an uncertainty;
// - the rest of the range is covered by stretches whose interval bounds
//   exclude 0 or that have no value at all. A stretch that is neither is
//   split, at the samples inside it first (where the table is dense, the
//   curve asked for it) and then in halves, down to two neighbouring Reals,
//   whose own values decide: a root found, or none.
//
// Each interval between samples gets a share of the evaluations that one
// proof may spend, so that a stretch whose bounds stay loose cannot take
// them all; what its share does not reach is undecided. The stretches
// above the samples' intervals are always examined: they are few, and
// their bounds prove the easy parts of the range. Nothing is allocated.
class RootProof {
 public:
  static constexpr int32_t kEvaluations = 8192;
  struct Stretch {
    double low;
    double high;
  };

  // The range from `low` < `high`, sampled by `samples` from end to end.
  RootProof(ThoroughFunction& function, const SampleTable& samples, double low, double high);

  // Takes out of `roots` each entry that is not certified, so that the
  // cover examines its place as any other.
  void Certify(OrderedRoots& roots);
  // Covers the range beside the entries of `roots`, their stretches widened
  // by a few steps of the Reals; hands the roots it finds to `found`.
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

  bool Certified(double low, double high);
  void Decide(const Piece& piece);
  bool BesideEntry(const Piece& piece);
  void Split(const Piece& piece);
  void DecideByPoints(double low, double high);
  void Push(double low, double high, int32_t until);
  int32_t Share() const;
  bool Hopeless(const Piece& piece, const RealInterval& bounds) const;
  void Undecided(double low, double high);
  void AddFound(double low, double high);
  void HandOver();
  Point PointAt(double x);
  // The index of the first sample above `x`.
  int FirstAbove(double x) const;

  ThoroughFunction& function_;
  const SampleTable& samples_;
  double low_;
  double high_;
  int32_t start_ = 0;  // the evaluations before the proof

  // An entry of the list: where it lies and its stretch.
  struct Entry {
    Stretch root;
    Stretch reach;
  };
  void PassEntry(const Entry& entry);

  std::array<Entry, OrderedRoots::kHeld> entries_{};
  int entry_count_ = 0;
  int entry_ = 0;  // the first entry that the pieces still to come may meet

  std::array<Piece, kStackCapacity> stack_{};
  int stack_size_ = 0;

  std::array<Point, 2> recent_{};  // the last point values, newest first
  int recent_count_ = 0;

  // The last root found, not yet handed over: the crossings that follow
  // may join it.
  FoundRoots* found_ = nullptr;
  Stretch pending_{};
  bool has_pending_ = false;
  bool stopped_ = false;  // the list took no more
  // Nothing has been proven free since the last root, entry or found: a
  // root found now is that one, seen through its rounding noise, as noise
  // leaves no stretch that bounds can prove free. `previous_` is the top
  // of the last entry.
  bool joins_ = false;
  double previous_ = 0;

  std::array<Stretch, RangeProof::kShown> undecided_{};
  int32_t undecided_count_ = 0;
  bool undecided_open_ = false;  // no root since the last undecided stretch
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_THOROUGH_ROOT_PROOF_H_
