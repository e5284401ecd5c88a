/*
 * Runs one search on a conformance case and compares what it lists with the true roots and
 * interval the case carries. Run compiles the equation, searches, copies the listed solutions into
 * entries_, then hands over to the thorough or the default rules. Both rule sets work in two
 * directions: entries that match nothing true are false entries, and true roots that no entry
 * covers are missing. A missing root is graded by what the search claimed, as a wrong status or
 * merely a miss. CommandLine separately spells the same case as a shell command.
 */
#include "conformance/judge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "evaluator/near_zero.h"
#include "interface/null_console.h"
#include "interface/tracer.h"
#include "main/search_ending.h"
#include "reference/reference_equation.h"

namespace tarnwhistle::conformance {
namespace {

using reference::BallValue;
using reference::ReferenceEquation;
using reference::UnknownRule;

// The spacing of the Reals (40-bit significand) at `v`.
double RealSpacing(double v) {
  // frexp gives exponent 0 for zero, which would yield 2^-40, so the smallest Real stands in.
  if (v == 0) return kSmallestReal.ToDouble();
  int exponent = 0;
  std::frexp(v, &exponent);  // |v| in [2^(e-1), 2^e)
  // For v = 1, frexp gives 0.5 and exponent 1, so the spacing is 2^-39.
  return std::ldexp(1.0, exponent - 40);
}

// Half a unit in the tenth significant digit of `r`: "right to 10 digits".
double TenDigits(double r) {
  if (r == 0) return 1e-30;  // a root at 0 to 1E-30
  // For r = 250 the floor of the logarithm is 2, so the result is 0.5 * 10^-7, or 5E-8. Zero is
  // handled above because it has no logarithm.
  return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(r))) - 9);
}

// Half a unit in the screen's fifth decimal, or a Real's spacing beside a
// root too large for five decimals.
double FiveDecimals(double r) { return 5e-6 + RealSpacing(r); }

std::string Number(double v) {
  char text[40];
  // Twelve digits show a difference that the ten-digit tolerance would reject; the longest such
  // text still fits the buffer.
  std::snprintf(text, sizeof text, "%.12g", v);
  return text;
}

// A required root counts as missing if not listed. An optional one may be listed or not, but still
// counts towards the roots in the range.
enum class Zone { kRequired, kOptional, kOutside };

// Where a root lies against the range as typed: each end is known only to
// its Real's rounding, half a spacing; one more spacing is optional.
Zone ZoneOf(double root, double low, double high) {
  const double low_in = low - RealSpacing(low) / 2;
  const double high_in = high + RealSpacing(high) / 2;
  if (low_in <= root && root <= high_in) return Zone::kRequired;
  if (low_in - RealSpacing(low) <= root && root <= high_in + RealSpacing(high)) {
    return Zone::kOptional;
  }
  return Zone::kOutside;
}

struct Entry {
  double value;
  double uncertainty;
};

class CaseJudge {
 public:
  CaseJudge(const ConformanceCase& c, SearchKind kind) : c_(c), kind_(kind) {}

  // Call once per object: entries_ and judgement_ are only ever added to.
  Judgement Run() {
    Result<reference::CompiledEquation> compiled =
        reference::CompileEquation(c_.equation, c_.values, c_.unknown);
    const std::optional<Real> low = reference::ValueOfText(c_.low);
    const std::optional<Real> high = reference::ValueOfText(c_.high);
    if (!compiled || !low || !high) {
      judgement_.left_out = true;
      judgement_.detail = "the case does not run: " + (compiled ? "" : compiled.error());
      return judgement_;
    }
    compiled_ = std::move(compiled).value();
    // A case without default limits is left out only for the default search, and with no detail,
    // unlike one that does not run.
    if (kind_ == SearchKind::kDefault && !c_.default_in_limits) {
      judgement_.left_out = true;
      return judgement_;
    }
    NullConsole console;
    const Tracer tracer(console, TraceMode::kOff);
    const Problem problem(compiled_->rpn, compiled_->variables, compiled_->unknown, {*low, *high});
    const SearchResult result = SearchForSolutions(kind_, problem, tracer);
    const SearchEnding ending = EndingOf(result);
    // The ends are read back from the problem, so roots are placed against the range the search
    // was given rather than the order typed.
    const SearchRange& ordered = problem.range;
    low_ = ordered.low.ToDouble();
    high_ = ordered.high.ToDouble();
    // Solutions are numbered from 1.
    for (int i = 1; i <= result.solutions.count; ++i) {
      double v = result.solutions.Solution(i).ToDouble();
      // The default search's entries are judged at the value the equation is evaluated with, not
      // at the listed one.
      if (kind_ == SearchKind::kDefault) v = EvaluatedUnknown(Real::FromExact(v)).ToDouble();
      entries_.push_back({v, result.solutions.Uncertainty(i).ToDouble()});
    }
    if (kind_ == SearchKind::kThorough) {
      JudgeThorough(result, ending);
    } else {
      JudgeDefault(result, ending);
    }
    return judgement_;
  }

 private:
  void Note(const std::string& what) {
    if (!judgement_.detail.empty()) judgement_.detail += "; ";
    judgement_.detail += what;
  }

  // The roots that must be listed, lowest first (the thorough search's
  // list holds the 20 lowest), and how many true roots the range holds.
  std::vector<const TrueRoot*> Required(size_t limit, size_t* in_range) const {
    std::vector<const TrueRoot*> required;
    *in_range = 0;
    // Nothing is sorted here, so c_.roots must already be in ascending order for the limit to keep
    // the lowest. Counting goes on after the limit is reached, which lets the caller test a claim
    // of more than 20.
    for (const TrueRoot& root : c_.roots) {
      const Zone zone = ZoneOf(root.where.Middle(), low_, high_);
      if (zone != Zone::kOutside) ++*in_range;
      if (zone == Zone::kRequired && required.size() < limit) required.push_back(&root);
    }
    return required;
  }

  bool InHolds(double v, double tolerance) const {
    return c_.holds && c_.holds->first - tolerance <= v && v <= c_.holds->second + tolerance;
  }

  // The reference's value at an entry, with the unknown as the search
  // sees it, lies certainly within 1E-6 of 0.
  bool InZeroBand(double v, UnknownRule rule) const {
    const ReferenceEquation equation(compiled_->rpn, compiled_->variables, compiled_->unknown,
                                     rule);
    const BallValue value = equation.At(v);
    // A value that might fail proves nothing, so it is refused just like one that surely fails.
    if (value.all_fail || value.may_fail) return false;
    const double k = kNearZero.ToDouble();
    // The whole enclosure must fit strictly inside the band: one from 9E-7 to 1.1E-6 is refused
    // although part of it lies within.
    return -k < value.value.Lower() && value.value.Upper() < k;
  }

  // A near-root entry where the equation comes within 1E-6 of 0 at its
  // value, half its uncertainty or the whole of it on either side.
  bool NearMissWithin(const Entry& e) const {
    // An entry of 2 with uncertainty 0.1 is tried at 2, 1.95, 2.05, 1.9 and 2.1; one success is
    // enough.
    for (const double t : {0.0, -0.5, 0.5, -1.0, 1.0}) {
      if (InZeroBand(e.value + t * e.uncertainty, UnknownRule::kAsWritten)) return true;
    }
    return false;
  }

  static bool Covers(const Entry& e, const TrueRoot& root, double tolerance) {
    // Two intervals overlap when each starts no later than the other ends. With no tolerance, 1.5
    // +- 0.1 covers a root enclosed in [1.59, 1.61], since 1.6 reaches 1.59 and 1.4 is below 1.61.
    return e.value - e.uncertainty - tolerance <= root.where.high &&
           root.where.low <= e.value + e.uncertainty + tolerance;
  }

  void JudgeThorough(const SearchResult& result, const SearchEnding& ending) {
    using Verdict = SearchEnding::Verdict;
    size_t in_range = 0;
    const std::vector<const TrueRoot*> required = Required(SolutionList::kCapacity, &in_range);
    for (const Entry& e : entries_) {
      // Every true root is tried here, not just the required ones, so listing an optional root is
      // no false entry.
      const bool at_root = std::any_of(c_.roots.begin(), c_.roots.end(), [&](const TrueRoot& r) {
        return Covers(e, r, TenDigits(r.where.Middle()));
      });
      if (at_root || InHolds(e.value, TenDigits(e.value))) continue;
      // Only an entry that states an uncertainty can pass as a near miss; one without must match a
      // root or the interval.
      if (e.uncertainty > 0 && NearMissWithin(e)) {
        judgement_.near_miss = true;
        continue;
      }
      judgement_.false_entry = true;
      Note("lists " + Number(e.value) + (e.uncertainty > 0 ? " +- " + Number(e.uncertainty) : "") +
           ", no root");
    }
    std::vector<double> missing;
    for (const TrueRoot* root : required) {
      const double tolerance = TenDigits(root->where.Middle());
      if (std::none_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return Covers(e, *root, tolerance); })) {
        missing.push_back(root->where.Middle());
      }
    }
    const Verdict verdict = ending.verdict;
    if (c_.holds) {
      // Both reported ends must fall inside the true interval, give or take ten digits, so a
      // narrower interval is accepted too.
      const bool said = verdict == Verdict::kHolds &&
                        InHolds(result.holds.low.ToDouble(), TenDigits(c_.holds->first)) &&
                        InHolds(result.holds.high.ToDouble(), TenDigits(c_.holds->second));
      if (!said) {
        (verdict == Verdict::kComplete ? judgement_.wrong_status : judgement_.missed) = true;
        Note("holds on [" + Number(c_.holds->first) + ", " + Number(c_.holds->second) +
             "], not said");
      }
    } else if (verdict == Verdict::kHolds) {
      judgement_.wrong_status = true;
      Note("says it holds on an interval");
    }
    // in_range includes optional roots, so doubtful ones at the ends count in favour of the
    // search's claim.
    if (result.end == SearchEnd::kMoreRoots && in_range <= SolutionList::kCapacity) {
      judgement_.wrong_status = true;
      Note("says more than 20 lie in the range; " + std::to_string(in_range) + " do");
    }
    ReportMissing(missing, verdict == Verdict::kComplete, "complete");
  }

  void JudgeDefault(const SearchResult& result, const SearchEnding& ending) {
    size_t in_range = 0;
    // The limit is the number of roots, so the default search has no cut at 20.
    const std::vector<const TrueRoot*> required = Required(c_.roots.size(), &in_range);
    std::vector<bool> found(required.size(), false);
    for (const Entry& e : entries_) {
      bool near = false;
      for (size_t i = 0; i < required.size(); ++i) {
        if (Covers(e, *required[i], FiveDecimals(required[i]->where.Middle()))) {
          found[i] = near = true;
        }
      }
      // Roots that are not required excuse the entry but mark nothing as found.
      for (const TrueRoot& r : c_.roots) near |= Covers(e, r, FiveDecimals(r.where.Middle()));
      if (near || InHolds(e.value, FiveDecimals(e.value))) continue;
      if (InZeroBand(e.value, UnknownRule::kNearZeroIsZero)) {
        // Inside the band counted as zero: the nearest root is found.
        size_t nearest = required.size();
        for (size_t i = 0; i < required.size(); ++i) {
          // The first comparison lets the first root in before required[nearest] is read, as
          // nearest starts one past the end. On a tie the earlier root stays.
          if (nearest == required.size() ||
              std::fabs(required[i]->where.Middle() - e.value) <
                  std::fabs(required[nearest]->where.Middle() - e.value)) {
            nearest = i;
          }
        }
        if (nearest < required.size()) found[nearest] = true;
        continue;
      }
      judgement_.false_entry = true;
      Note("lists " + Number(e.value) + ", no root");
    }
    std::vector<double> missing;
    for (size_t i = 0; i < required.size(); ++i) {
      if (!found[i]) missing.push_back(required[i]->where.Middle());
    }
    if (c_.holds) {
      // Giving up over too many candidates counts as noticing the interval, as does one entry
      // inside it.
      const bool said = result.end == SearchEnd::kTooManyCandidates ||
                        std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
                          return InHolds(e.value, FiveDecimals(e.value));
                        });
      // An unnoticed interval is reported as one missing root, at its lower end.
      if (!said) missing.push_back(c_.holds->first);
    }
    // Not offering the thorough search counts as a claim that nothing was missed.
    ReportMissing(missing, !ending.offers_thorough_search, "silent");
  }

  void ReportMissing(const std::vector<double>& missing, bool claimed, const char* claim) {
    if (missing.empty()) return;
    (claimed ? judgement_.wrong_status : judgement_.missed) = true;
    // Three missing roots starting at 0.5 under a complete verdict read "misses 3 (0.5, ...),
    // complete".
    std::string text = "misses " + std::to_string(missing.size()) + " (" + Number(missing[0]);
    if (missing.size() > 1) text += ", ...";
    Note(text + ")" + (claimed ? std::string(", ") + claim : ""));
  }

  // Held by reference, so the case must outlive the judge.
  const ConformanceCase& c_;
  SearchKind kind_;
  // Empty until Run has compiled the equation; InZeroBand reads it unchecked and so may only be
  // called after that.
  std::optional<reference::CompiledEquation> compiled_;
  double low_ = 0;
  double high_ = 0;
  std::vector<Entry> entries_;
  Judgement judgement_;
};

}  // namespace

Judgement Judge(const ConformanceCase& c, SearchKind kind) { return CaseJudge(c, kind).Run(); }

std::string CommandLine(const ConformanceCase& c, SearchKind kind) {
  std::string line = "tarnwhistle -e '" + c.equation + "'";
  // An equation x^2-A with A = 2, unknown x and range 0 to 5 gives: tarnwhistle -e 'x^2-A' -v
  // 'A=2' -u x -r '0:5', with -d added for the default search.
  for (const auto& [name, value] : c.values) line += " -v '" + name + "=" + value + "'";
  line += " -u " + c.unknown + " -r '" + c.low + ":" + c.high + "'";
  if (kind == SearchKind::kDefault) line += " -d";
  return line;
}

}  // namespace tarnwhistle::conformance
