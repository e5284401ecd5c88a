"""Run-time errors inside the solver end the installed program with the
arithmetic report, the closing line and the error number as exit code.

    python3 test_runtime_errors.py path/to/build/tarnwhistle
"""

import sys

from harness import Results, terminal_restored
from whole_pass import EQUATION, HIGHEST, LOWEST, Installed, answer, check_screen, start

CASES = [
    # name, equation, range, expected screen, exit code
    # EXP(92), at the 49th sample, is beyond the largest number.
    ("overflow", "EXP(X)=1", ("-100", "100"), "overflow", 205),
    # The integer part of 1E10 does not fit 32 bits: no sign for the power.
    ("bad_operation", "(-2)^X=0", ("1E10", "2E10"), "bad_operation", 207),
]


def run_error(binary, equation, low_high, case, code):
    with start(binary) as term:
        answer(term, EQUATION, equation)
        answer(term, LOWEST, low_high[0])
        answer(term, HIGHEST, low_high[1])
        ended = term.wait_exit(timeout=30.0)
        check_screen(term.screen(), case)
        assert ended == code, "exit code %d, not %d" % (ended, code)
        assert terminal_restored(term.stty_after()), "terminal left in raw mode"


def main():
    results = Results()
    with Installed(sys.argv[1]) as installed:
        for name, equation, low_high, case, code in CASES:
            results.run(name, run_error, installed.binary, equation, low_high, case, code)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
