"""How a session ends when a script drives it (plain mode: standard input
and output are not a terminal): the end of the script, a failed print, a
closed standard input, a parent that ignored SIGCHLD, and the line ends a
script may use. One table of cases.

    python3 test_plain_endings.py path/to/build/tarnwhistle
"""

import os
import signal
import subprocess
import sys

from cups import NoSpooler, PrivateCups
from harness import Results
from whole_pass import Installed

CLOSING = "Thank you for using Tarnwhistle - General Purpose Equation Solver."
MENU = " Enter P to print, Q to quit or <Enter> to continue : "
BOTH_SOLUTIONS = ["Solutions found :", " " * 12 + "-1.41421", " " * 13 + "1.41421"]

# name, standard input (None: closed), spooler (None, "none" or "cups"),
# how the program is started ("plain", "sigchld_ignored", "closed_output"),
# exit code, the lines the transcript must hold in this order, and texts it
# must not hold.
CASES = [
    ("input_ends_at_the_next_equation", b"\nX^2-2=0\n0\n0\n\n", None, "plain", 0,
     BOTH_SOLUTIONS + ["Enter Equation : ", CLOSING], ["Runtime error", "fatal"]),
    ("input_ends_at_the_highest_value", b"\nX^2-2=0\n0\n", None, "plain", 100,
     ["  Highest Value : ", 'The input ended at "Highest Value :".'],
     ["Runtime error", "fatal", "Error #", CLOSING]),
    ("input_ends_at_the_menu", b"\nX^2-2=0\n0\n0\n", None, "plain", 100,
     BOTH_SOLUTIONS + ['The input ended at "Enter P to print, Q to quit or <Enter> to continue :".'],
     ["Runtime error", "fatal"]),
    ("empty_script", b"", None, "plain", 0, ["Enter Equation : ", CLOSING], ["Runtime error"]),
    ("closed_standard_input", None, None, "plain", 0, ["Enter Equation : ", CLOSING],
     ["Runtime error"]),
    # Nothing to see; what matters is that no pipe of the program's own
    # took descriptor 1 or 2 and was written to as the screen.
    ("closed_output_and_error", b"\nX^2-2=0\n0\n0\n\n", None, "closed_output", 0, [], []),
    ("lines_ended_by_cr", b"\rX^2-2=0\r0\r0\r\r", None, "plain", 0,
     BOTH_SOLUTIONS + [CLOSING], ["Runtime error"]),
    ("lines_ended_by_cr_lf", b"\r\nX^2-2=0\r\n0\r\n0\r\n\r\n", None, "plain", 0,
     BOTH_SOLUTIONS + [CLOSING], ["Runtime error"]),
    # LPDEST names a printer that does not exist: lp's reason, the menu again.
    ("print_to_a_missing_printer", b"\nX^2-2=0\n0\n0\np\nq\n", "none", "plain", 0,
     [MENU + "p", "lp: Error - LPDEST", "", MENU + "q", CLOSING], ["Runtime error", "fatal"]),
    # A parent that ignored SIGCHLD: the job is queued and seen to be.
    ("print_with_sigchld_ignored", b"\nX^2-2=0\n0\n0\np\n\n", "cups", "sigchld_ignored", 0,
     [MENU + "p", "Enter Equation : ", CLOSING], ["lp", "Runtime error"]),
]


def starter(binary, how):
    if how == "sigchld_ignored":
        code = ("import os, signal, sys; signal.signal(signal.SIGCHLD, signal.SIG_IGN); "
                "os.execv(sys.argv[1], sys.argv[1:])")
        return [sys.executable, "-c", code, binary]
    return [binary]


def run(binary, script, how, env):
    argv = starter(binary, how)
    if how == "closed_output":
        argv = ["sh", "-c", 'exec "$@" >&- 2>&-', "sh"] + argv
    if script is None:
        # The shell closes the descriptor and runs the program in its place.
        argv = ["sh", "-c", 'exec "$@" <&-', "sh"] + argv
        return subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              env=env, timeout=60)
    return subprocess.run(argv, input=script, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          env=env, timeout=60)


def holds_in_order(lines, wanted):
    """The index after the last of `wanted`, each a prefix of a line found
    after the one before; None when one is missing."""
    at = 0
    for want in wanted:
        while at < len(lines) and not lines[at].startswith(want):
            at += 1
        if at == len(lines):
            return None
        at += 1
    return at


def case(binary, script, spooler, how, code, wanted, unwanted):
    env = dict(os.environ)
    for name in ("LPDEST", "PRINTER"):
        env.pop(name, None)
    if spooler == "none":
        with NoSpooler() as none:
            env.update(none.client_env())
            env["LPDEST"] = "nowhere"
            result = run(binary, script, how, env)
        jobs = None
    elif spooler == "cups":
        with PrivateCups() as cups:
            env.update(cups.client_env())
            result = run(binary, script, how, env)
            jobs = cups.wait_for_jobs(1)
    else:
        result = run(binary, script, how, env)
        jobs = None
    out = result.stdout.decode("utf-8", "replace")
    lines = out.split("\n")
    assert result.returncode == code, "exit code %d, not %d:\n%s" % (result.returncode, code, out)
    assert holds_in_order(lines, wanted) is not None, "expected %r in order:\n%s" % (wanted, out)
    for text in unwanted:
        assert text not in out, "%r in the transcript:\n%s" % (text, out)
    assert "\x1b" not in out, "control sequences in plain output"
    assert result.stderr == b"", "standard error: %r" % result.stderr
    if jobs is not None:
        assert jobs[0].startswith(b"\nEquation : X^2-2=0\n"), "job: %r" % jobs[0]


def main():
    results = Results()
    with Installed(sys.argv[1]) as installed:
        for name, script, spooler, how, code, wanted, unwanted in CASES:
            results.run(name, case, installed.binary, script, spooler, how, code, wanted,
                        unwanted)
    return results.finish()


if __name__ == "__main__":
    signal.signal(signal.SIGCHLD, signal.SIG_DFL)
    sys.exit(main())
