"""The switch /a on the installed program in an 80x25 terminal: every pass
searches thoroughly, and the list shows each solution with ten significant
digits.

    python3 test_thorough.py path/to/build/tarnwhistle
"""

import sys

from harness import Results
from whole_pass import Installed, check_screen, solve, start


def tiny_roots(binary):
    # Roots at 1E-4 are found precisely and shown as found, not as 0.00000.
    with start(binary, "/a") as term:
        rows = solve(term, "X^2=C", [("  X : ", "?"), ("  C : ", "1E-8")], "-1", "1")
        check_screen(rows, "thorough_tiny_roots")


def main():
    results = Results()
    with Installed(sys.argv[1]) as installed:
        results.run(tiny_roots.__name__, tiny_roots, installed.binary)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
