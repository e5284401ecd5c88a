#include "conformance/families.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "reference/reference_equation.h"

namespace tarnwhistle::conformance {
namespace {

using reference::CompiledEquation;
using reference::ReferenceEquation;
using reference::Sign;

constexpr double kPiDouble = 3.14159265358979323846;

// A number as the equation language or -v and -r take it.
std::string Text(double v, int digits) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*G", digits, v);
  return text;
}

// "(X-a)", "(X+a)" or "X": a linear factor with an exact constant.
std::string Factor(double a) {
  if (a == 0) return "X";
  return a > 0 ? "(X-" + Text(a, 15) + ")" : "(X+" + Text(-a, 15) + ")";
}

uint32_t Fnv(const char* text) {
  uint32_t hash = 2166136261u;
  for (; *text != 0; ++text) hash = (hash ^ static_cast<uint8_t>(*text)) * 16777619u;
  return hash;
}

// Builds one case: its text, its values and range, and its truth, which
// the reference confirms root by root.
class Maker {
 public:
  Maker(const char* family, uint32_t seed) : random_(Fnv(family) ^ (seed * 2654435761u)) {
    c_.family = family;
    c_.seed = seed;
  }

  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random_); }
  double LogUniform(double a, double b) { return std::exp(Uniform(std::log(a), std::log(b))); }
  int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(random_); }
  bool Coin() { return Int(0, 1) == 1; }
  // Either sign, then the magnitude: two draws in a fixed order (the
  // operands of one expression are drawn in whatever order the compiler
  // picks, which would make a seed's case depend on the compiler).
  double SignedLogUniform(double a, double b) {
    const double sign = Coin() ? 1 : -1;
    return sign * LogUniform(a, b);
  }
  // The range from `low` less a draw from [below_a, below_b] to `high`
  // plus a draw from [above_a, above_b], drawn in that order.
  void RangeAround(double low, double below_a, double below_b, double high, double above_a,
                   double above_b) {
    const double below = Uniform(below_a, below_b);
    const double above = Uniform(above_a, above_b);
    RangeOf(low - below, high + above);
  }
  template <class T, size_t n>
  const T& Pick(const std::array<T, n>& choices) { return choices[static_cast<size_t>(Int(0, n - 1))]; }

  void Equation(std::string text) { c_.equation = std::move(text); }
  void Unknown(std::string name) { c_.unknown = std::move(name); }

  // Gives `name` the value `v` written with `digits` digits; returns the
  // Real that -v stores.
  double Give(const std::string& name, double v, int digits = 7) {
    const std::string text = Text(v, digits);
    c_.values.emplace_back(name, text);
    const auto stored = reference::ValueOfText(text);
    if (!stored) undecided_ = true;
    return stored ? stored->ToDouble() : 0;
  }

  void Range(std::string low, std::string high) {
    c_.low = std::move(low);
    c_.high = std::move(high);
  }
  void RangeOf(double low, double high, int digits = 6) { Range(Text(low, digits), Text(high, digits)); }

  // The root of `root_text` (the equation when empty) that changes sign
  // in [low, high].
  void RootIn(double low, double high, int multiplicity = 1, const std::string& root_text = "") {
    const ReferenceEquation* equation = Reference(root_text);
    if (equation == nullptr) return;
    const auto where = reference::RefineRoot(*equation, low, high);
    if (!where) {
      undecided_ = true;
      return;
    }
    c_.roots.push_back({*where, multiplicity});
  }
  // The root next to a closed form's double value.
  void RootNear(double guess, int multiplicity = 1, const std::string& root_text = "") {
    const double spread = std::max(std::fabs(guess) * 1e-9, 1e-300);
    RootIn(guess - spread, guess + spread, multiplicity, root_text);
  }
  // A root where the equation is exactly 0 (at a Real, or a step's point).
  void ExactZero(double x) {
    const ReferenceEquation* equation = Reference("");
    if (equation == nullptr) return;
    if (equation->SignAt(x) != Sign::kZero) {
      undecided_ = true;
      return;
    }
    c_.roots.push_back({{x, x, true}, 1});
  }

  // Where a step may land exactly on 0: a root when the reference sees 0
  // at `x`, none when it sees a sign.
  void ZeroIfExact(double x) {
    const ReferenceEquation* equation = Reference("");
    if (equation == nullptr) return;
    const Sign sign = equation->SignAt(x);
    if (sign == Sign::kZero) {
      c_.roots.push_back({{x, x, true}, 1});
    } else if (sign != Sign::kNegative && sign != Sign::kPositive) {
      undecided_ = true;
    }
  }

  void Holds(double a, double b) { c_.holds = std::make_pair(a, b); }
  void OutsideDefaultLimits() { c_.default_in_limits = false; }
  // The default search's limits: roots and the equation's values above 1E-6.
  void DefaultLimits(double smallest_root, double value_scale) {
    if ((smallest_root != 0 && std::fabs(smallest_root) < 1e-6) || value_scale < 1e-6) {
      OutsideDefaultLimits();
    }
  }

  std::optional<ConformanceCase> Done() {
    if (undecided_ || c_.equation.empty() || c_.low.empty()) return std::nullopt;
    std::sort(c_.roots.begin(), c_.roots.end(),
              [](const TrueRoot& a, const TrueRoot& b) { return a.where.low < b.where.low; });
    return c_;
  }

 private:
  const ReferenceEquation* Reference(const std::string& root_text) {
    const std::string& text = root_text.empty() ? c_.equation : root_text;
    auto& slot = compiled_[text];
    if (!slot) {
      auto compiled = reference::CompileEquation(text, c_.values, c_.unknown);
      if (!compiled) {
        undecided_ = true;
        return nullptr;
      }
      slot = std::make_unique<Compiled>(std::move(compiled).value());
    }
    return &slot->equation;
  }

  struct Compiled {
    explicit Compiled(CompiledEquation c)
        : compiled(std::move(c)), equation(compiled.rpn, compiled.variables, compiled.unknown) {}
    CompiledEquation compiled;
    ReferenceEquation equation;
  };

  std::mt19937 random_;
  ConformanceCase c_;
  std::map<std::string, std::unique_ptr<Compiled>> compiled_;
  bool undecided_ = false;
};

// --- One root, from finance, physics and chemistry, across scales.

std::optional<ConformanceCase> LoanRate(uint32_t seed) {
  Maker m("one root: loan rate", seed);
  const double rate = m.Uniform(0.6, 19.9);
  const int n = m.Int(2, 360);
  const double amount = m.LogUniform(1e2, 1e7);
  const double r = rate / 100;
  const double payment = amount * r / (1 - std::pow(1 + r, -n));
  m.Equation("P=A*R/100/(1-(1+R/100)^(-N))");
  m.Unknown("R");
  m.Give("P", payment, 7);
  m.Give("A", amount, 7);
  m.Give("N", n);
  m.Range("0.5", "20");
  m.RootIn(rate * 0.999, rate * 1.001);
  return m.Done();
}

std::optional<ConformanceCase> Kepler(uint32_t seed) {
  Maker m("one root: Kepler", seed);
  m.Equation("E-EC*SIN(E)=M");
  m.Unknown("E");
  m.Give("EC", m.Uniform(0, 0.99), 6);
  m.Give("M", m.Uniform(0.01, 6.27), 6);
  m.Range("0", "2*PI");
  m.RootIn(0, 6.5);
  return m.Done();
}

std::optional<ConformanceCase> Enzyme(uint32_t seed) {
  Maker m("one root: enzyme", seed);
  const double km = m.LogUniform(1e-6, 1e-1);
  const double s = km * m.LogUniform(0.1, 10);
  const double vm = m.LogUniform(1e-3, 1e3);
  m.Equation("V=VM*S/(KM+S)");
  m.Unknown("S");
  m.Give("KM", km);
  m.Give("VM", vm);
  const double v = m.Give("V", vm * s / (km + s), 8);
  m.RangeOf(0, s * m.Uniform(2, 20));
  m.RootIn(s * 0.99, s * 1.01);
  m.DefaultLimits(s, v);
  return m.Done();
}

// X*X=A and X/A=EXP(-X/A), their roots from 1E-13 to 1E18 and 1E-37 to
// 1E37. Below A = 1E-26 a difference of two Reals near A is smaller than
// the smallest Real, which the Real type makes 0 (the reference, exact,
// does not): X*X=A would hold on a stretch.
std::optional<ConformanceCase> Scaled(uint32_t seed) {
  Maker m("one root: scales", seed);
  double root = 0;
  if (m.Coin()) {
    root = std::pow(10.0, m.Uniform(-13, 18));
    m.Equation("X*X=A");
    m.Give("A", root * root, 9);
    m.DefaultLimits(root, root * root);
  } else {
    const double a = std::pow(10.0, m.Uniform(-37, 37));
    root = a * 0.56714329040978387;  // Omega: w * e^w = 1
    m.Equation("X/A=EXP(-X/A)");
    m.Give("A", a, 9);
    m.DefaultLimits(root, 1);
  }
  m.RangeOf(0, root * m.Uniform(1.5, 10));
  m.RootIn(root * 0.999, root * 1.001);
  return m.Done();
}

// One root in a range far wider than it: X*X=A up to 1E9, a cubic and a
// line on ranges out to 1E38.
std::optional<ConformanceCase> WideRange(uint32_t seed) {
  Maker m("one root: wide range", seed);
  switch (m.Int(0, 2)) {
    case 0: {
      const double root = std::pow(10.0, m.Uniform(3, 9));
      m.Equation("X*X=A");
      const double a = m.Give("A", root * root, 9);
      m.RangeOf(0, root * m.Uniform(1.01, 3));
      m.RootNear(std::sqrt(a));
      break;
    }
    case 1: {
      m.Equation("X^3-B*X-C");
      m.Give("B", m.Uniform(0, 1), 6);
      m.Give("C", m.Uniform(2, 10), 6);
      const double low = -std::pow(10.0, m.Uniform(2, 10));
      m.RangeOf(low, std::pow(10.0, m.Uniform(2, 10)));
      m.RootIn(0, 10);
      break;
    }
    default: {
      m.Equation("A*X=B");
      const double a = m.Give("A", m.SignedLogUniform(0.1, 10), 6);
      const double b = m.Give("B", m.SignedLogUniform(0.1, 10), 6);
      const double low = -std::pow(10.0, m.Uniform(5, 38));
      m.RangeOf(low, std::pow(10.0, m.Uniform(5, 38)));
      m.RootNear(b / a);
      break;
    }
  }
  return m.Done();
}

// --- Roots on an end of the range typed as an expression whose Real lies
// on either side of the root.

struct EndForm {
  const char* equation;
  const char* end;   // the typed end
  double root;       // its closed form
  double gap;        // to the next root on the range's side
  std::array<double, 3> others;  // the other roots within reach, NaN for none
};

std::optional<ConformanceCase> RangeEnd(uint32_t seed) {
  Maker m("range end", seed);
  const double nan = std::nan("");
  const double pi = kPiDouble;
  static const std::array<EndForm, 12> kForms = {{
      {"K*SIN(X)", "PI", pi, pi, {0, 2 * pi, nan}},
      {"K*SIN(X)", "-PI", -pi, pi, {0, -2 * pi, nan}},
      {"K*SIN(X)", "2*PI", 2 * pi, pi, {pi, 3 * pi, nan}},
      {"K*COS(X)", "PI/2", pi / 2, pi, {-pi / 2, 3 * pi / 2, nan}},
      {"K*COS(X)", "-PI/2", -pi / 2, pi, {pi / 2, -3 * pi / 2, nan}},
      {"K*(TAN(X)-1)", "PI/4", pi / 4, pi / 4, {nan, nan, nan}},
      {"K*(X*X-2)", "SQR(2)", std::sqrt(2.0), 2 * std::sqrt(2.0), {-std::sqrt(2.0), nan, nan}},
      {"K*(X*X-2)", "-SQR(2)", -std::sqrt(2.0), 2 * std::sqrt(2.0), {std::sqrt(2.0), nan, nan}},
      {"K*(EXP(X)-2)", "LNE(2)", std::log(2.0), 5, {nan, nan, nan}},
      {"K*(3*X-1)", "1/3", 1.0 / 3, 5, {nan, nan, nan}},
      {"K*(X*X-0.1)", "SQR(0.1)", std::sqrt(0.1), 2 * std::sqrt(0.1), {-std::sqrt(0.1), nan, nan}},
      {"K*(SIN(X)-0.5)", "PI/6", pi / 6, 2 * pi / 3, {5 * pi / 6, nan, nan}},
  }};
  const EndForm& form = m.Pick(kForms);
  m.Equation(form.equation);
  m.Give("K", m.SignedLogUniform(1e-2, 1e3), 6);
  const double other = form.gap * m.Uniform(0.05, 0.9);
  const bool at_low = m.Coin();
  if (at_low) {
    m.Range(form.end, Text(form.root + other, 6));
  } else {
    m.Range(Text(form.root - other, 6), form.end);
  }
  m.RootNear(form.root);
  for (const double r : form.others) {
    if (!std::isnan(r)) m.RootNear(r);
  }
  return m.Done();
}

// Both ends typed, each on a root.
std::optional<ConformanceCase> BothEnds(uint32_t seed) {
  Maker m("range ends, both", seed);
  const double pi = kPiDouble;
  m.Give("K", m.SignedLogUniform(1e-2, 1e3), 6);
  switch (m.Int(0, 3)) {
    case 0:
      m.Equation("K*SIN(X)");
      m.Range("-PI", "PI");
      for (const double r : {-pi, 0.0, pi}) m.RootNear(r);
      break;
    case 1:
      m.Equation("K*COS(X)");
      m.Range("-PI/2", "PI/2");
      for (const double r : {-pi / 2, pi / 2}) m.RootNear(r);
      break;
    case 2:
      m.Equation("K*(X*X-2)");
      m.Range("-SQR(2)", "SQR(2)");
      for (const double r : {-std::sqrt(2.0), std::sqrt(2.0)}) m.RootNear(r);
      break;
    default:
      m.Equation("K*SIN(X)");
      m.Range("0", "PI");
      for (const double r : {0.0, pi}) m.RootNear(r);
      break;
  }
  return m.Done();
}

// --- One-root equations with a root inside a stretch free of others,
// for the squares.

struct Inner {
  std::string text;
  double low, high;        // a bracket of its root
  double free_low, free_high;  // no other root inside
};

Inner OneRootInner(Maker& m) {
  switch (m.Int(0, 4)) {
    case 0: {
      const double c = m.Give("C", m.LogUniform(0.5, 100), 6);
      const double r = std::sqrt(c);
      return {"X*X-C", r * 0.999, r * 1.001, 0.01, 3 * r};
    }
    case 1:
      return {"SIN(X)", 3, 3.3, 0.5, 6};
    case 2: {
      const double c = m.Give("C", m.LogUniform(0.1, 1e3), 6);
      const double r = std::log(c);
      return {"EXP(X)-C", r - 1e-3, r + 1e-3, r - 10, r + 10};
    }
    case 3: {
      const double k = m.Give("K", m.Uniform(0.2, 0.99), 6);
      return {"COS(X)-X/K", 0, k, -3, 3};
    }
    default: {
      m.Give("EC", m.Uniform(0, 0.99), 6);
      const double mean = m.Give("M", m.Uniform(0.01, 6.27), 6);
      return {"X-EC*SIN(X)-M", 0, 6.5, mean - 1, mean + 1};
    }
  }
}

std::optional<ConformanceCase> Touching(uint32_t seed) {
  Maker m("touching (squares)", seed);
  const Inner inner = OneRootInner(m);
  m.Equation("(" + inner.text + ")^2");
  m.RootIn(inner.low, inner.high, 2, inner.text);
  const double low = inner.free_low + (inner.low - inner.free_low) * m.Uniform(0, 0.9);
  const double high = inner.free_high - (inner.free_high - inner.high) * m.Uniform(0, 0.9);
  m.RangeOf(low, high);
  return m.Done();
}

// --- Odd and even multiple roots, factored and expanded.

// The coefficients, lowest power first, of the product of (x - root).
std::vector<double> Expanded(const std::vector<int>& roots) {
  std::vector<double> c{1};
  for (const int r : roots) {
    std::vector<double> next(c.size() + 1, 0);
    for (size_t i = 0; i < c.size(); ++i) {
      next[i + 1] += c[i];
      next[i] -= r * c[i];
    }
    c = next;
  }
  return c;
}

std::string PolynomialText(const std::vector<double>& c) {
  std::string text;
  for (size_t k = c.size(); k-- > 0;) {
    if (c[k] == 0) continue;
    const double magnitude = std::fabs(c[k]);
    std::string term = k == 0 || magnitude != 1 ? Text(magnitude, 15) : "";
    if (k > 0) term += (term.empty() ? "" : "*") + std::string(k == 1 ? "X" : "X^" + std::to_string(k));
    if (c[k] < 0) {
      text += "-" + term;
    } else {
      text += (text.empty() ? "" : "+") + term;
    }
  }
  return text;
}

std::optional<ConformanceCase> Multiple(const char* family, uint32_t seed, bool expanded) {
  Maker m(family, seed);
  const int a = m.Int(-4, 4);
  int b = m.Int(-4, 4);
  if (b == a) b = a + 3;
  const int power = m.Int(2, 5);
  std::vector<int> all(static_cast<size_t>(power), a);
  all.push_back(b);
  const double outer = m.Uniform(0.2, 3);
  if (expanded) {
    m.Equation(PolynomialText(Expanded(all)));
  } else {
    m.Equation(Factor(a) + "^" + std::to_string(power) + "*" + Factor(b));
  }
  const std::string simple = Factor(a) + "*" + Factor(b);
  m.RootNear(a, power, simple);
  m.RootNear(b, 1, simple);
  m.RangeOf(std::min(a, b) - outer, std::max(a, b) + m.Uniform(0.2, 3));
  return m.Done();
}

std::optional<ConformanceCase> MultipleFactored(uint32_t seed) {
  return Multiple("multiple roots, factored", seed, false);
}
std::optional<ConformanceCase> MultipleExpanded(uint32_t seed) {
  return Multiple("multiple roots, expanded", seed, true);
}

// --- Close pairs, down to 1E-10 relative apart.

std::optional<ConformanceCase> ClosePair(uint32_t seed) {
  Maker m("close pair", seed);
  const double a = m.SignedLogUniform(0.5, 50);
  const double relative = std::pow(10.0, m.Uniform(-10, -3));
  const double sa = m.Give("A", a, 15);
  const double sb = m.Give("B", a * (1 + relative), 15);
  m.Equation(m.Coin() ? "(X-A)*(X-B)" : "X*X-(A+B)*X+A*B");
  m.ExactZero(sa);
  m.ExactZero(sb);
  const double span = std::fabs(a) * m.Uniform(0.1, 1);
  m.RangeOf(std::min(sa, sb) - span, std::max(sa, sb) + std::fabs(a) * m.Uniform(0.1, 1));
  return m.Done();
}

// --- Steps of SGN and INT: jumps with a small value at the step (no
// root), and steps that land exactly on 0 (a root).

// The value at the step is small, and 0 only where the reference sees it
// (B's 9 digits round 2 * (1 + small) to 2 for the smallest draws).
std::optional<ConformanceCase> StepJump(uint32_t seed) {
  Maker m("step, jump (no root)", seed);
  const double small = m.LogUniform(1e-9, 0.9);
  switch (m.Int(0, 2)) {
    case 0: {
      const double a = m.Give("A", m.Uniform(-5, 5), 6);
      m.Give("C", (m.Coin() ? 1 : -1) * small, 6);
      m.Equation("SGN(X-A)+C");
      m.RangeAround(a, 0.5, 3, a, 0.5, 3);
      m.ZeroIfExact(a);
      break;
    }
    case 1: {
      const double a = m.Give("A", m.Uniform(-5, 5), 6);
      m.Give("B", 2 * (1 + small), 9);
      m.Equation("(1+SGN(X+A))/2*B-1");
      m.RangeAround(-a, 0.5, 3, -a, 0.5, 3);
      m.ZeroIfExact(-a);
      break;
    }
    default: {
      const int n = m.Int(1, 20);
      m.Give("N", n);
      m.Give("E", small, 6);
      m.Equation("INT(X)-N+E");
      m.RangeAround(n, 0.3, 0.9, n, 0.3, 0.9);
      m.ZeroIfExact(n);
      break;
    }
  }
  return m.Done();
}

std::optional<ConformanceCase> StepZero(uint32_t seed) {
  Maker m("step, exact 0", seed);
  switch (m.Int(0, 2)) {
    case 0:
    case 1: {
      const double a = m.Give("A", m.Uniform(-10, 10), 6);
      m.Give("K", m.SignedLogUniform(1e-3, 1e3), 6);
      m.Equation(m.Coin() ? "SGN(X-A)*K" : "SGN(X-A)*(X*X+K*K)");
      m.RangeAround(a, 0.5, 3, a, 0.5, 3);
      m.ExactZero(a);
      break;
    }
    default: {
      const double low = m.Uniform(-15, 10);
      const double high = low + m.Uniform(0.5, 8);
      m.Equation("INT(X)-X");
      m.RangeOf(low, high);
      for (double k = std::ceil(low - 1); k <= high + 1; ++k) m.ExactZero(k);
      break;
    }
  }
  return m.Done();
}

// --- Removable 0/0 points (with a root beside one), poles beside roots,
// domain edges.

std::optional<ConformanceCase> Removable(uint32_t seed) {
  Maker m("removable 0/0", seed);
  const double a = m.Give("A", m.LogUniform(0.1, 100), 6);
  switch (m.Int(0, 2)) {
    case 0:
      m.Equation("(X-A)/LNE(X/A)=A");
      break;
    case 1: {
      const double b = m.Give("B", m.SignedLogUniform(1e-3, 1) * a, 6);
      m.Equation("(X*X-A*A)/(X-A)=2*A+B");
      m.RootNear(a + b);
      break;
    }
    default:
      m.Equation("SIN(X-A)/(X-A)=1");
      break;
  }
  const double low = a * m.Uniform(0.05, 0.9);
  m.RangeOf(low, a * m.Uniform(2.1, 4));
  return m.Done();
}

// F(X+C)=H or F(C-X)=H, F one of TAN, COT, SEC and CSC.
std::optional<ConformanceCase> Poles(uint32_t seed) {
  Maker m("poles beside roots", seed);
  static const std::array<const char*, 4> kNames = {"TAN", "COT", "SEC", "CSC"};
  const int f = m.Int(0, 3);
  const bool reversed = m.Coin();
  const double c = m.Give("C", m.Uniform(-1000, 1000), 6);
  const double magnitude = f < 2 ? m.LogUniform(0.01, 1000) : m.LogUniform(1.05, 1000);
  const double h = m.Give("H", (m.Coin() ? 1 : -1) * magnitude, 6);
  m.Equation(std::string(kNames[static_cast<size_t>(f)]) + (reversed ? "(C-X)=H" : "(X+C)=H"));
  const double low = m.Uniform(-50, 50);
  const double high = low + m.LogUniform(1, 40);
  m.RangeOf(low, high);
  // The roots in u = X+C (or C-X), then in X.
  std::vector<double> base;
  const double pi = kPiDouble;
  switch (f) {
    case 0: base = {std::atan(h)}; break;
    case 1: base = {std::atan(1 / h)}; break;
    case 2: base = {std::acos(1 / h), -std::acos(1 / h)}; break;
    default: base = {std::asin(1 / h), pi - std::asin(1 / h)}; break;
  }
  const double period = f < 2 ? pi : 2 * pi;
  const double u_low = reversed ? c - high - 1 : low + c - 1;
  const double u_high = reversed ? c - low + 1 : high + c + 1;
  for (const double u0 : base) {
    for (double k = std::floor((u_low - u0) / period); u0 + k * period <= u_high; ++k) {
      const double u = u0 + k * period;
      const double x = reversed ? c - u : u - c;
      if (x >= low - 1 && x <= high + 1) m.RootIn(x - 1e-7, x + 1e-7);
    }
  }
  return m.Done();
}

std::optional<ConformanceCase> DomainEdge(uint32_t seed) {
  Maker m("domain edges", seed);
  const int form = m.Int(0, 4);
  const double a = form < 3 ? m.Give("A", m.Uniform(-5, 5), 6) : 0;
  switch (form) {
    case 0: {
      const double b = m.Give("B", m.LogUniform(1e-3, 3), 6);
      m.Equation("SQR(X-A)=B");
      m.RangeAround(a, 0.5, 3, a + b * b, 0.5, 3);
      m.RootNear(a + b * b);
      break;
    }
    case 1:
      m.Equation("SQR(A-X)");
      m.RangeAround(a, 0.5, 3, a, 0.5, 3);
      m.ExactZero(a);
      break;
    case 2: {
      const double b = m.Give("B", m.Uniform(-12, 2), 6);
      m.Equation("LNE(X-A)=B");
      m.RangeAround(a, 0.5, 3, a + std::exp(b), 0.5, 3);
      m.RootNear(a + std::exp(b));
      break;
    }
    default: {
      const double scale = m.Give("S", m.LogUniform(0.1, 100), 6);
      const bool cosine = m.Coin();
      const double b = m.Give("B", cosine ? m.Uniform(0.01, 3.13) : m.Uniform(-1.56, 1.56), 6);
      m.Equation(cosine ? "ACS(X/S)=B" : "ASN(X/S)=B");
      const double low = -scale * m.Uniform(1, 2);
      m.RangeOf(low, scale * m.Uniform(1, 2));
      m.RootNear(scale * (cosine ? std::cos(b) : std::sin(b)));
      break;
    }
  }
  return m.Done();
}

// --- More than 20 roots.

std::optional<ConformanceCase> ManyRoots(uint32_t seed) {
  Maker m("more than 20 roots", seed);
  const double pi = kPiDouble;
  if (m.Coin()) {
    const double k = m.Give("K", m.LogUniform(0.5, 20), 6);
    const double c = m.Give("C", m.Uniform(-0.95, 0.95), 6);
    m.Equation("SIN(X*K)=C");
    const double low = m.Uniform(-50, 50);
    const double high = low + m.Uniform(12, 40) * 2 * pi / k;
    m.RangeOf(low, high);
    for (const double u0 : {std::asin(c), pi - std::asin(c)}) {
      for (double j = std::floor((low * k - u0) / (2 * pi)) - 1; (u0 + j * 2 * pi) / k <= high + 1;
           ++j) {
        m.RootNear((u0 + j * 2 * pi) / k);
      }
    }
  } else {
    m.Equation("TAN(X)=X");
    const double low = m.Uniform(0.5, 50);
    const double high = low + m.Uniform(22, 60) * pi;
    m.RangeOf(low, high);
    // One root on each branch (j*pi, j*pi + pi/2) for j >= 1.
    for (double j = std::floor(low / pi); j * pi <= high + pi; ++j) {
      if (j < 1) continue;
      m.RootIn(j * pi, j * pi + pi / 2 - 1 / (2 * (j * pi + 2)));
    }
  }
  return m.Done();
}

// --- Equations that hold on an interval, and equations with no root.

std::optional<ConformanceCase> HoldsOnInterval(uint32_t seed) {
  Maker m("holds on an interval", seed);
  switch (m.Int(0, 2)) {
    case 0: {
      const int n = m.Int(1, 20);
      m.Give("N", n);
      m.Equation("INT(X)=N");
      m.RangeAround(n, 0.2, 0.9, n + 1, 0.2, 0.9);
      m.Holds(n, n + 1);
      break;
    }
    case 1: {
      const double high = m.Uniform(1, 5);
      m.Equation("ABS(X)=X");
      m.RangeOf(-m.Uniform(1, 5), high);
      m.Holds(0, std::stod(Text(high, 6)));
      break;
    }
    default: {
      const double high = m.Uniform(1, 5);
      m.Equation("SGN(X)=1");
      m.RangeOf(-m.Uniform(1, 5), high);
      m.Holds(0, std::stod(Text(high, 6)));
      break;
    }
  }
  return m.Done();
}

std::optional<ConformanceCase> NoRoot(uint32_t seed) {
  Maker m("no root (near misses)", seed);
  const double c = m.Give("C", m.LogUniform(1e-12, 10), 6);
  switch (m.Int(0, 3)) {
    case 0: {
      const double a = m.Give("A", m.Uniform(-10, 10), 6);
      m.Equation("(X-A)^2+C");
      m.RangeAround(a, 0.5, 5, a, 0.5, 5);
      break;
    }
    case 1:
      m.Equation("EXP(X)+C");
      m.RangeAround(0, 0, 20, 0, 0, 20);
      break;
    case 2:
      m.Equation("SIN(X)+1+C");
      m.RangeAround(0, 2, 10, 0, 0, 10);
      break;
    default: {
      const double a = m.Give("A", m.Uniform(-10, 10), 6);
      m.Equation("X*X-2*A*X+A*A+C");
      m.RangeAround(a, 0.5, 5, a, 0.5, 5);
      break;
    }
  }
  m.DefaultLimits(1, c);
  return m.Done();
}

constexpr Family kFamilies[] = {
    {"one root: loan rate", LoanRate},
    {"one root: Kepler", Kepler},
    {"one root: enzyme", Enzyme},
    {"one root: scales", Scaled},
    {"one root: wide range", WideRange},
    {"range end", RangeEnd},
    {"range ends, both", BothEnds},
    {"touching (squares)", Touching},
    {"multiple roots, factored", MultipleFactored},
    {"multiple roots, expanded", MultipleExpanded},
    {"close pair", ClosePair},
    {"step, jump (no root)", StepJump},
    {"step, exact 0", StepZero},
    {"removable 0/0", Removable},
    {"poles beside roots", Poles},
    {"domain edges", DomainEdge},
    {"more than 20 roots", ManyRoots},
    {"holds on an interval", HoldsOnInterval},
    {"no root (near misses)", NoRoot},
};

}  // namespace

std::span<const Family> Families() { return kFamilies; }

const Family* FamilyNamed(const std::string& name) {
  for (const Family& family : kFamilies) {
    if (name == family.name) return &family;
  }
  return nullptr;
}

}  // namespace tarnwhistle::conformance
