"""In an 80x24 terminal (the default size of xterm, GNOME Terminal and tmux)
the installed program shows every row with text of its 80x25 screen, in
order: of the 25 rows it leaves out one blank row, or the top row when none
is blank. Made 25 rows again, the terminal shows the 80x25 screen exactly.

    python3 test_short_terminal.py path/to/build/tarnwhistle
"""

import sys

from harness import Results, Terminal
from whole_pass import (EQUATION, MENU, MENU_WITH_A, PAUSE, ROWS, Installed, _row_matches,
                        answer, check_screen, expected_screen, solve, start, wait_line_start,
                        wait_prompt)

HEIGHT = 24


def check_short_screen(rows, case):
    """The 24 rows are screens/<case>.txt less one of its rows, which is
    blank or the first."""
    want = expected_screen(case)
    for left_out in range(ROWS):
        if want[left_out] and left_out != 0:
            continue
        kept = want[:left_out] + want[left_out + 1:]
        if len(rows) == len(kept) and all(map(_row_matches, rows, kept)):
            return
    raise AssertionError("screen %s is not its 25 rows less a blank one:\n%s\n----\n%s"
                         % (case, "\n".join(rows), "\n".join(want)))


def title(binary):
    with Terminal([binary], height=HEIGHT) as term:
        check_short_screen(wait_prompt(term, " " * 31 + "Press <ENTER> to begin   "), "title")


def compile_error(binary):
    with start(binary, height=HEIGHT) as term:
        answer(term, EQUATION, "SINH(X)=1")
        check_short_screen(wait_line_start(term, PAUSE), "compile_error")


def several_variables(binary):
    with start(binary, height=HEIGHT) as term:
        rows = solve(term, "A*X+B=PI", [("  A : ", "2"), ("  X : ", "?"), ("  B : ", "1")],
                     "-5", "5")
        check_short_screen(rows, "several_variables")


def range_zero_zero(binary):
    # The range rows rewritten in place, two rows up.
    with start(binary, height=HEIGHT) as term:
        check_short_screen(solve(term, "X^2-2=0"), "range_zero_zero")


def full_list_and_the_thorough_search(binary):
    # Twenty rows of solutions, the hint under them and the menu: the screen
    # has scrolled, and every one of them shows.
    with start(binary, height=HEIGHT) as term:
        check_short_screen(solve(term, "SIN(10*X)=0.5", low="0", high="10", menu=MENU_WITH_A),
                           "hint_list_full")
        term.type_line("a")
        check_short_screen(wait_prompt(term, MENU, timeout=30.0), "thorough_at_the_menu")


def scrolling_trace(binary):
    with start(binary, "/t", height=HEIGHT) as term:
        check_short_screen(solve(term, "X-X=0", low="1", high="2", menu=MENU_WITH_A),
                           "trace_too_many")


def resized_between_24_and_25_rows(binary):
    with start(binary) as term:
        solve(term, "A*X+B=PI", [("  A : ", "2"), ("  X : ", "?"), ("  B : ", "1")],
              "-5", "5")
        term.resize(80, HEIGHT)
        check_short_screen(term.settle(), "several_variables")
        term.resize(80, ROWS)
        check_screen(term.settle(), "several_variables")


def help_screen(binary):
    # F1's 25 rows less the blank one under its title, the prompt back after.
    with start(binary, height=HEIGHT) as term:
        term.send_keys("F1")
        rows = term.wait_for("press <ENTER> to return", row=HEIGHT)
        if rows[0] != "Tarnwhistle - Help" or not rows[1].startswith("Keys "):
            raise AssertionError("help rows:\n" + "\n".join(rows))
        term.send_keys("Enter")
        wait_prompt(term, EQUATION)


def main():
    results = Results()
    with Installed(sys.argv[1]) as installed:
        for test in (title, compile_error, several_variables, range_zero_zero,
                     full_list_and_the_thorough_search, scrolling_trace,
                     resized_between_24_and_25_rows, help_screen):
            results.run(test.__name__, test, installed.binary)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
