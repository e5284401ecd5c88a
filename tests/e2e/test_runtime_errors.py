"""Arithmetic that goes beyond the numbers during a search (an overflow in
the equation at one point, a power whose sign needs more than 32 bits, a
range out at the largest numbers) fails only that point: the search goes
on, and the session with it.

    python3 test_runtime_errors.py path/to/build/tarnwhistle
"""

import subprocess
import sys

from harness import Results
from whole_pass import Installed, check_screen, solve, start

CLOSING = "Thank you for using Tarnwhistle - General Purpose Equation Solver."

CASES = [
    # name, equation, range, what the search shows
    # EXP(92), at the 49th sample, is beyond the largest number.
    ("exp_overflow", "EXP(X)=1", ("-100", "100"), ["Solutions found : ", "             0.00000"]),
    ("growth_overflow", "X*EXP(X)=5", ("-10", "100"),
     ["Solutions found : ", "             1.32672"]),
    # The integer part of 1E10 does not fit 32 bits: no sign for the power.
    ("power_sign", "(-2)^X=0", ("1E10", "2E10"), ["No Real Solutions for this Equation"]),
    # The sum of the ends is beyond the numbers; their midpoint is not. The
    # progress line is too long to compare.
    ("largest_range", "SIN(X)", ("1E38", "1.7E38"), []),
]


def plain_pass(binary, equation, low_high, shown):
    """One pass in plain mode, then an empty equation: the closing notice and
    exit 0."""
    script = "\n%s\n%s\n%s\n\n\n" % (equation, low_high[0], low_high[1])
    result = subprocess.run([binary], input=script.encode(), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=60)
    lines = result.stdout.decode().split("\n")
    assert result.returncode == 0, "exit code %d:\n%s" % (result.returncode, "\n".join(lines))
    looking = next(i for i, line in enumerate(lines) if line.startswith("Looking for solutions"))
    after = [line for line in lines[looking + 1:] if line][:len(shown)]
    assert after == shown, "%r, not %r:\n%s" % (after, shown, "\n".join(lines))
    assert "Runtime error" not in result.stdout.decode()
    assert lines[-2] == CLOSING, lines[-2]


def overflow_in_terminal(binary):
    """The first case in the terminal: its solution, and the menu."""
    with start(binary) as term:
        check_screen(solve(term, "EXP(X)=1", low="-100", high="100"), "overflow")


def main():
    results = Results()
    with Installed(sys.argv[1]) as installed:
        for name, equation, low_high, shown in CASES:
            results.run(name, plain_pass, installed.binary, equation, low_high, shown)
        results.run("overflow_in_terminal", overflow_in_terminal, installed.binary)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
