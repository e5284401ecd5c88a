"""Printing through the real print spooler: a private cupsd with a raw
default queue whose printer records every byte (cups.py), and the spooler
missing or refusing, which the program says and then shows the menu again.

    python3 test_printer.py path/to/build/tarnwhistle
"""

import os
import shlex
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


CLOSING = "Thank you for using Tarnwhistle - General Purpose Equation Solver."


def refused(term, reason):
    """After P: `reason` on the row below the answer, an empty row, and the
    menu again. Returns the rows."""
    def shown(rows):
        column, row = term.cursor()
        return (row >= 4 and rows[row - 1] == MENU.rstrip() and column == len(MENU) + 1
                and rows[row - 2] == "" and rows[row - 3].startswith(reason)
                and rows[row - 4] == MENU + "p")
    try:
        return term.wait_for(shown, timeout=30.0)
    except AssertionError as error:
        raise AssertionError("no %r and menu again: %s" % (reason, error)) from None


def quit_after(term):
    term.type_line("q")
    code = term.wait_exit()
    assert code == 0, "exit code %d" % code
    assert term.row(1) == CLOSING, "closing notice missing:\n" + "\n".join(term.screen())
    assert terminal_restored(term.stty_after()), "terminal left in raw mode"


def no_spooler_running(binary):
    # lp finds no spooler, so no destination either.
    with NoSpooler() as spooler:
        with print_worked_example(binary, spooler.client_env()) as term:
            refused(term, "lp: Error - No default destination.")
            quit_after(term)


def no_default_printer(binary):
    with PrivateCups(default_queue=False) as cups:
        with print_worked_example(binary, cups.client_env()) as term:
            check_screen(refused(term, "lp: "), "printer_refused")
            quit_after(term)
        assert cups.printer.jobs() == [], "a job reached the printer"


def queue_mended_and_printed_again(binary):
    # The queue refuses jobs; the user mends it and presses P again.
    with PrivateCups(accepting=False) as cups:
        with print_worked_example(binary, cups.client_env()) as term:
            refused(term, "lp: ")
            cups.accept()
            term.type_line("p")
            term.wait_for(lambda rows: rows[2] == EQUATION.rstrip())
            answer(term, EQUATION, "")
            code = term.wait_exit()
            assert code == 0, "exit code %d" % code
        assert cups.wait_for_jobs(1) == [FIRST_REPORT]
        time.sleep(0.5)
        assert len(cups.printer.jobs()) == 1, "more jobs: %r" % cups.printer.jobs()


def a_path_without(command):
    """A directory of links to every command of /usr/bin but `command`."""
    tools = tempfile.mkdtemp(prefix="tw-no%s-" % command)
    for tool in os.listdir("/usr/bin"):
        if tool != command:
            os.symlink(os.path.join("/usr/bin", tool), os.path.join(tools, tool))
    return tools


def no_lp_command(binary):
    tools = a_path_without("lp")
    try:
        with print_worked_example(binary, {"PATH": tools}) as term:
            refused(term, "lp could not be started")
            quit_after(term)
    finally:
        shutil.rmtree(tools, ignore_errors=True)


def ctrl_c_while_lp_hangs(binary):
    # An lp that never returns: Ctrl-C ends the program at once with 255.
    tools = a_path_without("lp")
    try:
        started_file = os.path.join(tools, "lp-started")
        with open(os.path.join(tools, "lp"), "w") as f:
            f.write("#!/bin/sh\n: > %s\nexec sleep 60\n" % shlex.quote(started_file))
        os.chmod(os.path.join(tools, "lp"), 0o755)
        with print_worked_example(binary, {"PATH": tools}) as term:
            # The break is sent only once lp runs, however slow it is to start.
            deadline = time.monotonic() + 10
            while not os.path.exists(started_file):
                assert time.monotonic() < deadline, "lp did not run"
                time.sleep(0.05)
            assert MENU.strip() not in term.row(term.cursor()[1]), "the program did not wait for lp"
            started = time.monotonic()
            term.send_keys("C-c")
            code = term.wait_exit()
            assert time.monotonic() - started < 3.0, "the break waited for lp"
            assert code == 255, "exit code %d" % code
            assert term.row(1) == CLOSING, "closing notice missing"
            assert terminal_restored(term.stty_after()), "terminal left in raw mode"
    finally:
        shutil.rmtree(tools, ignore_errors=True)


def main():
    # The spooler is chosen only through the environment each case gives.
    for name in ("LPDEST", "PRINTER"):
        os.environ.pop(name, None)
    results = Results()
    with Installed(sys.argv[1]) as installed:
        for test in (two_reports_are_two_jobs, the_program_goes_on_after_printing,
                     no_spooler_running, no_default_printer, queue_mended_and_printed_again,
                     no_lp_command, ctrl_c_while_lp_hangs):
            results.run(test.__name__, test, installed.binary)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
