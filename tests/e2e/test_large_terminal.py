"""In a terminal larger than 80x25 the installed program shows exactly the
80x25 screen in the top left corner: the same rows, scrolling at row 25,
nothing below it or right of column 80.

    python3 test_large_terminal.py path/to/build/tarnwhistle
"""

import sys

from harness import Results, Terminal
from whole_pass import MENU_WITH_A, Installed, check_screen, solve, start, wait_prompt

WIDTH, HEIGHT = 100, 40


def title(binary):
    with Terminal([binary], width=WIDTH, height=HEIGHT) as term:
        check_screen(wait_prompt(term, " " * 31 + "Press <ENTER> to begin   "), "title")


def whole_pass(binary):
    with start(binary, width=WIDTH, height=HEIGHT) as term:
        check_screen(solve(term, "X^2-2=0"), "range_zero_zero")


def scrolling_trace(binary):
    # The trace runs far past row 25; it must scroll inside the 25 rows.
    with start(binary, "/t", width=WIDTH, height=HEIGHT) as term:
        check_screen(solve(term, "X-X=0", low="1", high="2", menu=MENU_WITH_A), "trace_too_many")


def main():
    results = Results()
    with Installed(sys.argv[1]) as installed:
        for test in (title, whole_pass, scrolling_trace):
            results.run(test.__name__, test, installed.binary)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
