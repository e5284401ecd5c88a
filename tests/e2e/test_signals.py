"""Signals and terminals that go wrong, one table: for each case the pane's
`stty -a` before the program and after it must be the same, and the exit
status must be the expected one.

Usage: test_signals.py PATH-TO-TARNWHISTLE
"""

import os
import re
import shlex
import signal
import subprocess
import sys
import tempfile
import time

from harness import Terminal, Results, bytes_waiting

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
import whole_program  # noqa: E402  (the benchmark's script of equations)

CLOSING = "Thank you for using Tarnwhistle - General Purpose Equation Solver."

# Records the exit status of a program whose terminal goes away under it:
# it outlives the hang-up itself (SIGHUP ignored), while the program gets
# SIGHUP with its default action as under any shell.
SURVIVOR = """
import os, signal, sys
signal.signal(signal.SIGHUP, signal.SIG_IGN)
pid = os.posix_spawn(sys.argv[2], sys.argv[2:], os.environ, setsigdef=[signal.SIGHUP])
status = os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1])
with open(sys.argv[1] + ".new", "w") as f:
    f.write(str(status))
os.rename(sys.argv[1] + ".new", sys.argv[1])
"""

# A terminal that can do no more than the dumb one: no cursor addressing.
NO_CURSOR_TERMINFO = "nocursor|a terminal without cursor addressing,\n" \
                     "\tam, cols#80, lines#25,\n\tbel=^G, cr=\\r, cud1=\\n, ind=\\n,\n"
# One that places its cursor and clears, but has no scrolling region (csr)
# and cannot hide or show its cursor (civis, cnorm).
NO_REGION_TERMINFO = "noregion|a terminal without a scrolling region or cursor hiding,\n" \
                     "\tam, xenl, cols#80, lines#25,\n\tbel=^G, clear=\\E[H\\E[2J, cr=\\r, " \
                     "cub1=^H, cud1=\\n,\n\tcup=\\E[%i%p1%d;%p2%dH, el=\\E[K, ind=\\n,\n"
# The ANSI codes for what that terminal lacks.
LACKED_CODES = re.compile(rb"\x1b\[[0-9;]*r|\x1b\[\?25[lh]")


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def wait_until(condition, what, timeout=10.0, poll=0.05):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(poll)


def pid_of(case):
    wait_until(lambda: os.path.exists(case.pid_file) and os.path.getsize(case.pid_file) > 0,
               "the program's pid")
    with open(case.pid_file) as f:
        return int(f.read())


def pane_modes(term):
    return subprocess.run(["stty", "-a", "-F", term.info("#{pane_tty}")],
                          stdout=subprocess.PIPE, text=True, check=True).stdout


def raw(modes):
    flags = modes.replace("\n", " ").split()
    return "-icanon" in flags and "-echo" in flags


def to_equation_prompt(term):
    term.wait_for("Press <ENTER> to begin", row=23)
    term.send_keys("Enter")
    term.wait_for("Enter Equation :", row=3)


# -- the cases: each gets the pane, the case's files; it ends the program --

def ctrl_z_without_job_control(term, case):
    # The program runs under sh -c: no shell can stop it. It gives the
    # terminal back and takes it again before it draws its screen anew, so
    # the drawing, not a time, tells that the Ctrl-Z was handled. The
    # program waits for a key: all that is recorded comes after the Ctrl-Z.
    to_equation_prompt(term)
    term.send_text("x^2-")
    term.wait_for("Enter Equation : x^2-", row=3)
    term._tmux("pipe-pane", "-t", "e2e", "-o", "cat > " + shlex.quote(case.recorded))
    term.send_keys("C-z")
    wait_until(lambda: b"Enter Equation : x^2-" in recorded_output(term, case),
               "the screen drawn again after Ctrl-Z")
    modes = pane_modes(term)
    check(raw(modes), "terminal not taken back after Ctrl-Z:\n" + modes)
    term.send_text("2")  # echoed once, by the program
    term.wait_for(lambda rows: rows[2] == "Enter Equation : x^2-2")
    term.send_keys("Escape", "Enter")


def ctrl_z_under_a_wrapper(term, case):
    # A wrapper that stays in the program's process group: the shell takes
    # the terminal back as soon as the wrapper stops, maybe before the
    # program has given it back. Every stop must be resumed by fg.
    term.wait_for("$")
    term.type_line('"$DIR/wrapper" "$P"')
    to_equation_prompt(term)
    term.send_text("x^2")
    typed = term.wait_for("Enter Equation : x^2", row=3)
    for attempt in range(20):
        term.send_keys("C-z")
        wait_until(lambda: not raw(pane_modes(term)),
                   "cooked modes after Ctrl-Z number %d" % (attempt + 1))
        term.wait_for("Stopped")
        term.type_line("fg")
        term.wait_for(lambda rows: rows[:3] == typed[:3] and rows[3:] == [""] * 22)
        wait_until(lambda: raw(pane_modes(term)),
                   "raw modes after fg number %d" % (attempt + 1))
    term.send_text("-2")  # the echo is the program's
    term.wait_for("Enter Equation : x^2-2", row=3)
    term.send_keys("Escape", "Enter")
    term.wait_for(CLOSING, row=1)
    term.type_line("exit")


def in_write(pid):  # where the kernel tells it (not every kernel does)
    try:
        with open("/proc/%d/wchan" % pid) as f:
            where = f.read()
    except OSError:
        return True
    return where in ("", "0") or "pipe_write" in where


def break_when_blocked(term, case, pid, reader):
    def blocked():  # the fifo full, and it stays so
        before = bytes_waiting(reader)
        time.sleep(0.2)
        return before > 32768 and bytes_waiting(reader) == before and in_write(pid)
    wait_until(blocked, "the program to fill the fifo")
    check(not os.path.exists(term.code_file), "the program did not block")
    broken_at = time.monotonic()
    os.kill(pid, signal.SIGTERM)
    # Timed to the program's own end: the pane's shell, which then records
    # the exit code and the modes, may be slow to run on a busy machine.
    wait_until(lambda: has_ended(pid), "the program to end after the break")
    case.ended_after = time.monotonic() - broken_at
    term.wait_exit()


def has_ended(pid):  # gone, or a zombie not yet reaped
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


def break_with_output_blocked(term, case):
    # The transcript goes to a fifo that is open but never read.
    pid = pid_of(case)
    reader = os.open(case.fifo, os.O_RDONLY | os.O_NONBLOCK)
    try:
        break_when_blocked(term, case, pid, reader)
    finally:
        os.close(reader)


def open_writer(path):
    # Opened without waiting, once the other end has a reader.
    def opened():
        try:
            opened.fd = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
            return True
        except OSError:
            return False
    wait_until(opened, "a reader of " + path)
    return opened.fd


def break_while_ending(term, case):
    # The input ends mid-pass, once the transcript's fifo is full: the
    # program blocks writing its end report (error 100), and the break
    # must still end it as a break.
    pid = pid_of(case)
    reader = os.open(case.fifo, os.O_RDONLY | os.O_NONBLOCK)
    script = open_writer(case.input)
    filler = None
    try:
        os.write(script, b"\nX^2-2=0\n0\n")
        shown = b""
        while b"Highest Value : " not in shown:
            wait_until(lambda: bytes_waiting(reader) > 0, "the program's output")
            shown += os.read(reader, 65536)
        filler = open_writer(case.fifo)
        try:
            while True:
                os.write(filler, b"." * 4096)
        except BlockingIOError:
            pass
        os.close(script)
        script = None
        time.sleep(0.3)  # to read the end of its input and reach the report
        break_when_blocked(term, case, pid, reader)
    finally:
        for fd in (script, filler, reader):
            if fd is not None:
                os.close(fd)


def sigsegv(term, case):
    to_equation_prompt(term)
    os.kill(pid_of(case), signal.SIGSEGV)


def hup_ignored_at_start(term, case):
    term.wait_for("Press <ENTER> to begin", row=23)
    os.kill(pid_of(case), signal.SIGHUP)
    time.sleep(0.3)
    check(not os.path.exists(term.code_file), "SIGHUP ended the program under nohup")
    term.send_keys("Enter")
    term.wait_for("Enter Equation :", row=3)
    term.send_keys("Enter")


def plain_terminal(term, case):
    # Started only once the pane's output is recorded.
    term._tmux("pipe-pane", "-t", "e2e", "-o", "cat > " + shlex.quote(case.recorded))
    term.send_keys("Enter")
    term.wait_for("Press <ENTER> to begin")
    term.type_line("zq")
    term.wait_for("Enter Equation :")
    term.send_text("x")  # the terminal's own echo and editing
    term.send_keys("BSpace", "Enter")
    term.wait_for(CLOSING)
    term.wait_exit()
    recorded = recorded_output(term, case)
    check(b"\x1b" not in recorded, "control sequences written: %r" % recorded[:200])
    check(recorded.count(b"zq") == 1, "the typed line shown twice: %r" % recorded)


def recorded_output(term, case):
    # The recording's shell creates the file a little after pipe-pane.
    wait_until(lambda: os.path.exists(case.recorded) and os.path.getsize(case.recorded) > 0,
               "the recorded output")
    with open(case.recorded, "rb") as f:
        return f.read()


def pane_resized(term, rows):  # tmux resizes the pane's terminal a little later
    wait_until(lambda: " rows %d;" % rows in pane_modes(term), "a pane of %d rows" % rows)


def terminal_lacking_codes(term, case):
    # A pane taller than the screen: without a scrolling region, each line
    # the trace scrolls away has the screen drawn again.
    term._tmux("pipe-pane", "-t", "e2e", "-o", "cat > " + shlex.quote(case.recorded))
    term.resize(80, 40)
    pane_resized(term, 40)
    term.send_keys("Enter")
    to_equation_prompt(term)
    for answer in ("x^2-2=0", "0", "0"):
        term.type_line(answer)
    rows = term.wait_for("Enter P to print", row=25)
    check(rows[20:23] == ["Solutions found :", " " * 12 + "-1.41421", " " * 13 + "1.41421"]
          and rows[25:] == [""] * 15, "the screen:\n" + "\n".join(rows))
    check(term.cursor() == (55, 25), "cursor at %r" % (term.cursor(),))
    term.send_keys("Enter")
    term.wait_for("Enter Equation :", row=3)
    term.resize(80, 25)  # as it was, for the modes to compare
    pane_resized(term, 25)
    term.wait_for("Enter Equation :", row=3)
    term.send_keys("Escape", "Enter")
    term.wait_for(CLOSING)
    term.wait_exit()
    sent = LACKED_CODES.findall(recorded_output(term, case))
    check(not sent, "codes the terminal lacks were sent: %r" % sent[:5])


def pane_killed(term, case):
    to_equation_prompt(term)
    term.send_text("x^2")
    term.wait_for("Enter Equation : x^2", row=3)
    term.close()


# The break comes as soon as the range is given: in the search, or just
# after it. No search runs long enough any more to be sure of breaking one
# from outside (the longest take some 30 ms); that each kind of search, the
# proof and the graph's sampling hear a break at their next evaluation is
# shown by tests/solver/common/break_test.cc.
SEARCH = ("SIN(1/X)=0", "-1E-30", "1E-30")


def into_a_search(term):
    to_equation_prompt(term)
    equation, low, high = SEARCH
    term.type_line(equation)
    term.wait_for("Lowest Value  :")
    term.type_line(low)
    term.wait_for("Highest Value :")
    term.type_line(high)


def kill_if_running(pid):
    # A program that did not hear the break would compute on as an orphan.
    if not has_ended(pid):
        os.kill(pid, signal.SIGKILL)


def break_during_a_search(send, said=None):
    """The steps of a case: a search, broken by `send(term, pid)`;
    `said`, the line standard error (the file "errors") then holds."""
    def steps(term, case):
        pid = pid_of(case)
        try:
            into_a_search(term)
            broken_at = time.monotonic()
            send(term, pid)
            wait_until(lambda: has_ended(pid), "the program to end after the break", poll=0.01)
            case.ended_after = time.monotonic() - broken_at
            # The evaluations hear it at once (break_test.cc); what the end
            # takes beyond that is a busy machine's, as in the other cases.
        finally:
            kill_if_running(pid)
        term.wait_exit()
        if said is not None:
            with open(os.path.join(case.dir, "errors")) as f:
                errors = f.read()
            check(errors == said + "\n", "standard error: %r" % errors)
    return steps


def pane_killed_during_a_search(term, case):
    survivor = pid_of(case)
    into_a_search(term)
    with open("/proc/%d/task/%d/children" % (survivor, survivor)) as f:
        pid = int(f.read().split()[0])
    try:
        closed_at = time.monotonic()
        term.close()
        wait_until(lambda: os.path.exists(case.status), "the program to end", poll=0.01)
        case.ended_after = time.monotonic() - closed_at
    finally:
        kill_if_running(pid)


# name, how the pane runs the program (a shell command; "$P" is the
# program, "$PID" the file for its pid), extra environment, the steps, the
# exit status, and whether the terminal is there to compare afterwards.
CASES = [
    ("ctrl_z_without_job_control", 'exec "$P"', {}, ctrl_z_without_job_control, 0, True),
    ("ctrl_z_under_a_wrapper_20_times", 'exec sh -i', {"PS1": "$ "}, ctrl_z_under_a_wrapper,
     0, True),
    ("break_with_output_blocked", 'exec "$P" < "$DIR/script" > "$DIR/fifo"', {},
     break_with_output_blocked, 255, True),
    ("break_while_ending_on_error", 'exec "$P" < "$DIR/input" > "$DIR/fifo"', {},
     break_while_ending, 255, True),
    ("sigsegv", 'ulimit -c 0; exec "$P"', {}, sigsegv, 128 + signal.SIGSEGV, True),
    ("nohup_with_sighup",
     'cd "$DIR" && exec nohup sh -c \'exec "$0" < /dev/tty > /dev/tty 2>&1\' "$P"', {},
     hup_ignored_at_start, 0, True),
    ("term_dumb", 'read go; exec "$P"', {"TERM": "dumb"}, plain_terminal, 0, True),
    ("terminfo_without_cursor_addressing", 'read go; exec "$P"',
     {"TERM": "nocursor", "TERMINFO": "$DIR/terminfo"}, plain_terminal, 0, True),
    ("terminfo_without_scroll_region_or_cursor_hiding", 'read go; exec "$P" /t',
     {"TERM": "noregion", "TERMINFO": "$DIR/terminfo"}, terminal_lacking_codes, 0, True),
    ("pane_killed", 'exec python3 -c "$SURVIVOR" "$DIR/status" "$P"', {}, pane_killed, 255,
     False),
    # Standard error apart from the screen: it says why the run ended.
    ("sigterm_during_a_search", 'exec "$P" 2> "$DIR/errors"', {},
     break_during_a_search(lambda term, pid: os.kill(pid, signal.SIGTERM),
                                "tarnwhistle: a break (SIGTERM) ended the run"), 255, True),
    ("ctrl_c_during_a_search", 'exec "$P"', {},
     break_during_a_search(lambda term, pid: term.send_keys("C-c")), 255, True),
    ("pane_killed_during_a_search", 'exec python3 -c "$SURVIVOR" "$DIR/status" "$P"', {},
     pane_killed_during_a_search, 255, False),
]


class Case:
    def __init__(self, directory):
        self.dir = directory
        self.pid_file = os.path.join(directory, "pid")
        self.before = os.path.join(directory, "stty-before")
        self.fifo = os.path.join(directory, "fifo")
        self.input = os.path.join(directory, "input")
        os.mkfifo(self.input)
        self.recorded = os.path.join(directory, "recorded")
        self.status = os.path.join(directory, "status")
        os.mkfifo(self.fifo)
        self.wrapper = os.path.join(directory, "wrapper")
        with open(self.wrapper, "w") as f:
            f.write('#!/bin/sh\n"$@"\n')
        os.chmod(self.wrapper, 0o755)
        with open(os.path.join(directory, "script"), "w") as f:
            f.write(whole_program.script(3000, 1))
        subprocess.run(["tic", "-o", os.path.join(directory, "terminfo"), "-"],
                       input=NO_CURSOR_TERMINFO + NO_REGION_TERMINFO, text=True, check=True,
                       stderr=subprocess.DEVNULL)


def run_case(program, command, env, steps, expected, compare):
    with tempfile.TemporaryDirectory(prefix="tarnwhistle-signals-") as directory:
        case = Case(directory)
        values = {"P": program, "DIR": directory, "SURVIVOR": SURVIVOR}
        env = {k: v.replace("$DIR", directory) for k, v in env.items()}
        # The pane's modes are taken, and the pid written, by the shell that
        # then becomes the program.
        script = 'stty -a > "$DIR/stty-before"; echo $$ > "$DIR/pid"; ' + command
        argv = ["env"] + ["%s=%s" % kv for kv in values.items()] + ["sh", "-c", script]
        with Terminal(argv, env=env) as term:
            # The shell takes the modes before it writes the pid: no step
            # may change the pane (a resize) before they are taken.
            pid_of(case)
            steps(term, case)
            if compare:
                code = term.wait_exit()
                with open(case.before) as f:
                    before = f.read()
                check(term.stty_after() == before,
                      "terminal modes changed:\nbefore:\n%s\nafter:\n%s"
                      % (before, term.stty_after()))
            else:
                wait_until(lambda: os.path.exists(case.status), "the program to end")
                with open(case.status) as f:
                    code = int(f.read())
            check(code == expected, "exit status %d, expected %d" % (code, expected))
            if hasattr(case, "ended_after"):
                limit = getattr(case, "limit", 1.5)
                check(case.ended_after < limit, "ended %.2f s after the break, limit %.1f s"
                      % (case.ended_after, limit))


def main():
    program = os.path.abspath(sys.argv[1])
    results = Results()
    for name, command, env, steps, expected, compare in CASES:
        results.run(name, run_case, program, command, env, steps, expected, compare)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
