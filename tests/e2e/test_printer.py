"""Printing through the real print spooler: a private cupsd with a raw
default queue whose printer records every byte (cups.py), and the spooler
missing or refusing.

    python3 test_printer.py path/to/build/tarnwhistle
"""

import os
import sys
import shutil
import tempfile
import time

from cups import NoSpooler, PrivateCups
from harness import Results, terminal_restored
from whole_pass import EQUATION, MENU, Installed, answer, check_screen, solve, start

RULE = "-" * 80

# The worked example, with the range of the first pass.
FIRST_REPORT = "\n".join([
    "",
    "Equation : X^2-2=0",
    "",
    "",
    "Solutions for X          for range       -10.00000 to        10.00000",
    "",
    "       X =         -1.41421",
    "       X =          1.41421",
    "",
    RULE,
    "",
    ""]).encode()

# The equation as typed, the given values in table order with PI.
SECOND_REPORT = "\n".join([
    "",
    "Equation : a*x + b = pi",
    "",
    "       A =          2.00000",
    "       B =          1.00000",
    "      PI =          3.14159",
    "",
    "Solutions for X          for range        -5.00000 to         5.00000",
    "",
    "       X =          1.07080",
    "",
    RULE,
    "",
    ""]).encode()


def print_worked_example(binary, env):
    """Solves X^2-2=0 and answers P; returns the terminal."""
    term = start(binary, env=env)
    try:
        solve(term, "X^2-2=0")
        term.type_line("p")
    except Exception:
        term.close()
        raise
    return term


def two_reports_are_two_jobs(binary):
    with PrivateCups() as cups:
        with print_worked_example(binary, cups.client_env()) as term:
            solve(term, "a*x + b = pi", [("  A : ", "2"), ("  X : ", "?"), ("  B : ", "1")],
                  "-5", "5")
            term.type_line("P")
            answer(term, EQUATION, "")
            code = term.wait_exit()
            assert code == 0, "exit code %d" % code
        jobs = cups.wait_for_jobs(2)
        assert jobs[0] == FIRST_REPORT, "first job:\n%r\nexpected:\n%r" % (jobs[0], FIRST_REPORT)
        assert jobs[1] == SECOND_REPORT, "second job:\n%r\nexpected:\n%r" % (jobs[1],
                                                                           SECOND_REPORT)
        time.sleep(0.5)
        assert len(cups.printer.jobs()) == 2, "more jobs: %r" % cups.printer.jobs()


def the_program_goes_on_after_printing(binary):
    # After P the menu is not shown again: the next pass begins.
    with PrivateCups() as cups:
        with print_worked_example(binary, cups.client_env()) as term:
            rows = term.wait_for(lambda rows: rows[2] == EQUATION.rstrip())
            assert MENU.strip() not in "\n".join(rows), "menu shown again"
        assert cups.wait_for_jobs(1)[0] == FIRST_REPORT


def fails_with(binary, env, case, code):
    with print_worked_example(binary, env) as term:
        ended = term.wait_exit(timeout=30.0)
        check_screen(term.screen(), case)
        assert ended == code, "exit code %d, not %d" % (ended, code)
        assert terminal_restored(term.stty_after()), "terminal left in raw mode"


def no_spooler_running(binary):
    with NoSpooler() as spooler:
        fails_with(binary, spooler.client_env(), "printer_write_fault", 160)


def no_default_printer(binary):
    with PrivateCups(default_queue=False) as cups:
        fails_with(binary, cups.client_env(), "printer_write_fault", 160)
        assert cups.printer.jobs() == [], "a job reached the printer"


def no_lp_command(binary):
    # A PATH with every command of /usr/bin but lp, for the harness's shell.
    tools = tempfile.mkdtemp(prefix="tw-nolp-")
    try:
        for tool in os.listdir("/usr/bin"):
            if tool != "lp":
                os.symlink(os.path.join("/usr/bin", tool), os.path.join(tools, tool))
        fails_with(binary, {"PATH": tools}, "printer_missing", 162)
    finally:
        shutil.rmtree(tools, ignore_errors=True)


def main():
    # The spooler is chosen only through the environment each case gives.
    for name in ("LPDEST", "PRINTER"):
        os.environ.pop(name, None)
    results = Results()
    with Installed(sys.argv[1]) as installed:
        for test in (two_reports_are_two_jobs, the_program_goes_on_after_printing,
                     no_spooler_running, no_default_printer, no_lp_command):
            results.run(test.__name__, test, installed.binary)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
