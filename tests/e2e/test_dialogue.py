"""Whole passes of the dialogue in an 80x25 terminal, screen by screen, on
the installed program.

    python3 test_dialogue.py path/to/build/tarnwhistle
"""

import sys

from harness import Results, Terminal
from whole_pass import (EQUATION, MENU_WITH_A, PAUSE, Installed, answer, check_screen, solve, start,
                        wait_line_start, wait_prompt)


def title(binary):
    with Terminal([binary]) as term:
        rows = wait_prompt(term, " " * 31 + "Press <ENTER> to begin   ")
        check_screen(rows, "title")


# A pass that ends at the compile-error pause: (expected screen, equation,
# answer at the pause). Before any equation SAME recalls the empty text: an
# error, not the end. Q at the pause is no menu answer.
PAUSES = [
    ("same_before_any_equation", "same", ""),
    ("compile_error", "SINH(X)=1", "Q"),
]


def compile_error_pause(binary, case, equation, reply):
    with start(binary) as term:
        answer(term, EQUATION, equation)
        check_screen(wait_line_start(term, PAUSE), case)
        term.type_line(reply)
        check_screen(wait_prompt(term, EQUATION), "next_pass")


def several_variables_and_pi(binary):
    with start(binary) as term:
        rows = solve(term, "A*X+B=PI", [("  A : ", "2"), ("  X : ", "?"), ("  B : ", "1")],
                     "-5", "5")
        check_screen(rows, "several_variables")


def range_zero_zero(binary):
    # Also the solutions of the worked example, with their progress marks.
    with start(binary) as term:
        check_screen(solve(term, "X^2-2=0"), "range_zero_zero")


def range_same(binary):
    # SAME recalls the equation and, at the lowest value, the range of the
    # pass before.
    with start(binary) as term:
        solve(term, "X^2-2=0", low="-5", high="5")
        term.type_line("")
        check_screen(solve(term, "SAME", low="same", high=None), "range_same")


def too_many(binary):
    with start(binary) as term:
        check_screen(solve(term, "X-X=0", low="-1", high="1", menu=MENU_WITH_A), "too_many")


def no_solution(binary):
    with start(binary) as term:
        check_screen(solve(term, "X^2+1=0", low="-10", high="10"), "no_solution")


def quit_at_menu(binary):
    with start(binary) as term:
        solve(term, "X^2-2=0")
        term.type_line("q")
        code = term.wait_exit()
        check_screen(term.screen(), "quit")
        assert code == 0, "exit code %d" % code


def main():
    results = Results()
    with Installed(sys.argv[1]) as installed:
        results.run("title", title, installed.binary)
        for case, equation, reply in PAUSES:
            results.run(case, compile_error_pause, installed.binary, case, equation, reply)
        for test in (several_variables_and_pi, range_zero_zero, range_same, too_many,
                     no_solution, quit_at_menu):
            results.run(test.__name__, test, installed.binary)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
