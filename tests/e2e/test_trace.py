"""The trace switches on the installed program in an 80x25 terminal: /t
writes the compiler's and the root finder's lines above the dialogue, /n
also stops after every operator step until ENTER, and Ctrl-C at such a stop
ends the program as a user break.

    python3 test_trace.py path/to/build/tarnwhistle
"""

import sys

from harness import Results, terminal_restored
from whole_pass import (EQUATION, MENU, MENU_WITH_A, Installed, answer, check_screen, solve, start,
                        wait_line_start, wait_prompt)

FIRST_STEP = "  Op 3          2.00000        1.00000 =         2.00000"


def trace_switch(binary):
    with start(binary, "/t") as term:
        answer(term, EQUATION, "A*X=B")
        check_screen(wait_prompt(term, "  A : "), "trace_compile")
        for prompt, text in (("  A : ", "2"), ("  X : ", "?"), ("  B : ", "6")):
            answer(term, prompt, text)
        answer(term, "  Lowest Value  : ", "0")
        answer(term, "  Highest Value : ", "10")
        wait_prompt(term, MENU, timeout=30.0)
        term.type_line("")
        check_screen(solve(term, "X-X=0", low="1", high="2", menu=MENU_WITH_A), "trace_too_many")


def to_first_step(term):
    """2*X=6 on 1 to 5: the first sample's multiplication waits for ENTER."""
    answer(term, EQUATION, "2*X=6")
    answer(term, "  Lowest Value  : ", "1")
    answer(term, "  Highest Value : ", "5")
    return wait_line_start(term, FIRST_STEP)


def single_step(binary):
    with start(binary, "/n") as term:
        check_screen(to_first_step(term), "single_step")
        # ENTER goes on to the next operator step: the negation of 6.
        term.type_line("")
        rows = wait_line_start(term, "  Op 5")
        assert rows[-2].endswith("=        -6.00000"), rows[-2]


def user_break_at_pause(binary):
    with start(binary, "/n") as term:
        to_first_step(term)
        term.send_keys("C-c")
        code = term.wait_exit()
        check_screen(term.screen(), "user_break")
        assert code == 255, "exit code %d" % code
        assert terminal_restored(term.stty_after()), "terminal left in raw mode"


def main():
    results = Results()
    with Installed(sys.argv[1]) as installed:
        for test in (trace_switch, single_step, user_break_at_pause):
            results.run(test.__name__, test, installed.binary)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
