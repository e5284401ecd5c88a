"""The switch /a on the installed program in an 80x25 terminal: every pass
searches thoroughly, and the list shows each solution with ten significant
digits. Without it, A at the menu searches thoroughly where a line under the
default search's list says that it may be incomplete.

    python3 test_thorough.py path/to/build/tarnwhistle
"""

import sys

from harness import Results
from whole_pass import MENU, MENU_WITH_A, Installed, check_screen, solve, start, wait_prompt


def tiny_roots(binary):
    # Roots at 1E-4 are found precisely and shown as found, not as 0.00000,
    # and the line under them says that the rest of the range holds none.
    with start(binary, "/a") as term:
        rows = solve(term, "X^2=C", [("  X : ", "?"), ("  C : ", "1E-8")], "-1", "1")
        check_screen(rows, "thorough_tiny_roots")


def thorough_at_the_menu(binary):
    # SIN(10*X)=0.5 has 32 roots from 0 to 10: the list fills at 20.
    with start(binary) as term:
        check_screen(solve(term, "SIN(10*X)=0.5", low="0", high="10", menu=MENU_WITH_A), "hint_list_full")
        term.type_line("a")
        check_screen(wait_prompt(term, MENU, timeout=30.0), "thorough_at_the_menu")


def main():
    results = Results()
    with Installed(sys.argv[1]) as installed:
        for test in (tiny_roots, thorough_at_the_menu):
            results.run(test.__name__, test, installed.binary)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
