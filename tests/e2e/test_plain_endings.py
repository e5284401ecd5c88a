"""How a session ends when a script drives it (plain mode: standard input
and output are not a terminal): the end of the script, a failed print, a
closed standard input, a parent that ignored SIGCHLD, the line ends a
script may use, a hang-up, and standard output that cannot be written (in
the one-shot mode and for --help and --version too). One table of cases.

    python3 test_plain_endings.py path/to/build/tarnwhistle
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from cups import NoSpooler, PrivateCups
from harness import Results
from whole_pass import Installed

CLOSING = "Thank you for using Tarnwhistle - General Purpose Equation Solver."
MENU = " Enter P to print, Q to quit or <Enter> to continue : "
BOTH_SOLUTIONS = ["Solutions found :", " " * 12 + "-1.41421", " " * 13 + "1.41421"]
PRINTED = b"\nX^2-2=0\n0\n0\np\n"
BROKEN_PIPE = "tarnwhistle: standard output could not be written: Broken pipe"
FULL_DISK = "tarnwhistle: standard output could not be written: No space left on device"

# name, arguments, standard input (None: closed), spooler (None, "none",
# "cups" or "hangs"), how the program is started and its output taken
# ("plain", "sigchld_ignored", "closed_output", "hang_up" once lp runs,
# "closed_pipe", "full_disk"), exit code, the lines the transcript must hold
# in this order, texts it must not hold, and the one line standard error
# must hold (None: nothing).
CASES = [
    ("input_ends_at_the_next_equation", [], b"\nX^2-2=0\n0\n0\n\n", None, "plain", 0,
     BOTH_SOLUTIONS + ["Enter Equation : ", CLOSING], ["Runtime error", "fatal"], None),
    # Every status but 0 and 1 is named in one line on standard error too.
    ("input_ends_at_the_highest_value", [], b"\nX^2-2=0\n0\n", None, "plain", 100,
     ["  Highest Value : ", 'The input ended at "Highest Value :".'],
     ["Runtime error", "fatal", "Error #", CLOSING],
     'tarnwhistle: the input ended at "Highest Value :"'),
    ("input_ends_at_the_menu", [], b"\nX^2-2=0\n0\n0\n", None, "plain", 100,
     BOTH_SOLUTIONS + ['The input ended at "Enter P to print, Q to quit or <Enter> to continue :".'],
     ["Runtime error", "fatal"],
     'tarnwhistle: the input ended at "Enter P to print, Q to quit or <Enter> to continue :"'),
    # A line longer than a line holds is a limit of the input: the screen
    # keeps its report, standard error names the limit.
    ("line_longer_than_the_limit", [], b"\n" + b"X" * 200 + b"\n", None, "plain", 102,
     ["Enter Equation : ", "    Error : Unknown Program Error #  102"], [CLOSING],
     "tarnwhistle: a line of the input is longer than 126 characters, the most a line holds"),
    ("empty_script", [], b"", None, "plain", 0, ["Enter Equation : ", CLOSING],
     ["Runtime error"], None),
    ("closed_standard_input", [], None, None, "plain", 0, ["Enter Equation : ", CLOSING],
     ["Runtime error"], None),
    # Nothing to see; what matters is that no pipe of the program's own
    # took descriptor 1 or 2 and was written to as the screen.
    ("closed_output_and_error", [], b"\nX^2-2=0\n0\n0\n\n", None, "closed_output", 0, [], [],
     None),
    ("lines_ended_by_cr", [], b"\rX^2-2=0\r0\r0\r\r", None, "plain", 0,
     BOTH_SOLUTIONS + [CLOSING], ["Runtime error"], None),
    ("lines_ended_by_cr_lf", [], b"\r\nX^2-2=0\r\n0\r\n0\r\n\r\n", None, "plain", 0,
     BOTH_SOLUTIONS + [CLOSING], ["Runtime error"], None),
    # LPDEST names a printer that does not exist: lp's reason, the menu again.
    ("print_to_a_missing_printer", [], PRINTED + b"q\n", "none", "plain", 0,
     [MENU + "p", "lp: Error - LPDEST", "", MENU + "q", CLOSING], ["Runtime error", "fatal"],
     None),
    # A parent that ignored SIGCHLD: the job is queued and seen to be.
    ("print_with_sigchld_ignored", [], PRINTED + b"\n", "cups", "sigchld_ignored", 0,
     [MENU + "p", "Enter Equation : ", CLOSING], ["lp", "Runtime error"], None),
    # SIGHUP while lp hangs: a file still takes what was written after it.
    ("hang_up_with_output_to_a_file", [], PRINTED, "hangs", "hang_up", 255,
     BOTH_SOLUTIONS + [MENU + "p", CLOSING], ["Runtime error"],
     "tarnwhistle: a break (SIGHUP) ended the run"),
    # A reader that has gone: error 101 and one line, never a death by
    # SIGPIPE, in every mode.
    ("closed_pipe", [], b"\nX^2-2=0\n0\n0\n\n", None, "closed_pipe", 101, [], [], BROKEN_PIPE),
    ("closed_pipe_solving_once", ["-e", "X^2-2=0"], b"", None, "closed_pipe", 101, [], [],
     BROKEN_PIPE),
    ("closed_pipe_for_help", ["--help"], b"", None, "closed_pipe", 101, [], [], BROKEN_PIPE),
    ("closed_pipe_for_version", ["--version"], b"", None, "closed_pipe", 101, [], [],
     BROKEN_PIPE),
    # The report of error 101 would be lost with the output it is about.
    ("full_disk", [], b"\nX^2-2=0\n0\n0\n\n", None, "full_disk", 101, [], [], FULL_DISK),
]


def starter(binary, how):
    if how == "sigchld_ignored":
        code = ("import os, signal, sys; signal.signal(signal.SIGCHLD, signal.SIG_IGN); "
                "os.execv(sys.argv[1], sys.argv[1:])")
        return [sys.executable, "-c", code, binary]
    return [binary]


def hang_up_when_lp_runs(process, started):
    deadline = time.monotonic() + 20
    while not os.path.exists(started):
        assert time.monotonic() < deadline and process.poll() is None, "lp did not run"
        time.sleep(0.05)
    process.send_signal(signal.SIGHUP)


def run(binary, arguments, script, how, env, scratch):
    """The program's exit code, transcript and standard error."""
    argv = starter(binary, how) + arguments
    if how == "closed_output":
        argv = ["sh", "-c", 'exec "$@" >&- 2>&-', "sh"] + argv
    if script is None:
        # The shell closes the descriptor and runs the program in its place.
        argv = ["sh", "-c", 'exec "$@" <&-', "sh"] + argv
    transcript = os.path.join(scratch, "transcript")
    if how == "closed_pipe":
        reader, output = os.pipe()
        os.close(reader)  # before the program writes a byte
    elif how == "full_disk":
        output = os.open("/dev/full", os.O_WRONLY)
    elif how == "hang_up":
        output = os.open(transcript, os.O_WRONLY | os.O_CREAT, 0o644)
    else:
        output = subprocess.PIPE
    with subprocess.Popen(argv, stdin=subprocess.PIPE if script is not None else None,
                          stdout=output, stderr=subprocess.PIPE, env=env) as process:
        if output != subprocess.PIPE:
            os.close(output)
        if how == "hang_up":
            # The whole script is read before lp starts: it fits in the pipe.
            process.stdin.write(script)
            process.stdin.flush()
            hang_up_when_lp_runs(process, env["LP_STARTED"])
            script = None
        out, errors = process.communicate(script, timeout=60)
    if how == "hang_up":
        with open(transcript, "rb") as f:
            out = f.read()
    return process.returncode, out or b"", errors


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


def hanging_lp(scratch):
    """An lp first on the PATH that never returns, and the file it makes
    once it runs."""
    tools = os.path.join(scratch, "tools")
    os.mkdir(tools)
    with open(os.path.join(tools, "lp"), "w") as f:
        f.write('#!/bin/sh\n: > "$LP_STARTED"\nexec sleep 60\n')
    os.chmod(os.path.join(tools, "lp"), 0o755)
    return {"PATH": tools + os.pathsep + os.environ["PATH"],
            "LP_STARTED": os.path.join(scratch, "lp-started")}


def case(binary, arguments, script, spooler, how, code, wanted, unwanted, error_line):
    env = dict(os.environ)
    for name in ("LPDEST", "PRINTER"):
        env.pop(name, None)
    scratch = tempfile.mkdtemp(prefix="tarnwhistle-endings-")
    try:
        if spooler == "none":
            with NoSpooler() as none:
                env.update(none.client_env())
                env["LPDEST"] = "nowhere"
                result = run(binary, arguments, script, how, env, scratch)
            jobs = None
        elif spooler == "cups":
            with PrivateCups() as cups:
                env.update(cups.client_env())
                result = run(binary, arguments, script, how, env, scratch)
                jobs = cups.wait_for_jobs(1)
        else:
            if spooler == "hangs":
                env.update(hanging_lp(scratch))
            result = run(binary, arguments, script, how, env, scratch)
            jobs = None
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    returncode, stdout, stderr = result
    out = stdout.decode("utf-8", "replace")
    lines = out.split("\n")
    assert returncode == code, "exit code %d, not %d:\n%s%s" % (returncode, code, out, stderr)
    assert holds_in_order(lines, wanted) is not None, "expected %r in order:\n%s" % (wanted, out)
    for text in unwanted:
        assert text not in out, "%r in the transcript:\n%s" % (text, out)
    assert "\x1b" not in out, "control sequences in plain output"
    expected_errors = b"" if error_line is None else error_line.encode() + b"\n"
    assert stderr == expected_errors, "standard error: %r" % stderr
    if jobs is not None:
        assert jobs[0].startswith(b"\nEquation : X^2-2=0\n"), "job: %r" % jobs[0]


def main():
    results = Results()
    with Installed(sys.argv[1]) as installed:
        for name, *row in CASES:
            results.run(name, case, installed.binary, *row)
    return results.finish()


if __name__ == "__main__":
    signal.signal(signal.SIGCHLD, signal.SIG_DFL)
    sys.exit(main())
