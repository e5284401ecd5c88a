"""A small harness that runs a program in a real terminal (tmux) for tests.

    with Terminal(["./tarnwhistle"], width=80, height=25) as term:
        term.wait_for("Press <ENTER> to begin")
        assert term.row(23).startswith("   ")
        term.send_keys("Enter")
        code = term.wait_exit()

Each Terminal has its own tmux server (a private socket, no user
configuration), so tests can run side by side; the server is killed when the
`with` block ends, whatever happens. The program runs under `sh`, which
records its exit code and, afterwards, the terminal's modes (`stty -a`), so a
test can check that the program gave the terminal back. Only the Python 3
standard library is used.
"""

import fcntl
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import termios
import time

DEFAULT_TIMEOUT = 10.0


class Terminal:
    """A tmux pane of a fixed size running one command."""

    def __init__(self, argv, width=80, height=25, shell=False, env=None):
        """Starts `argv` (a list) in a new pane of width x height.

        With shell=True, `argv` is ignored for starting and an interactive
        shell (sh -i, prompt "$ ") runs instead, for tests of job control;
        type the command with send_text. `env` adds environment variables;
        XDG_STATE_HOME, unless given, is a directory of this terminal's.
        """
        self.width = width
        self.height = height
        self._dir = tempfile.mkdtemp(prefix="tarnwhistle-e2e-")
        self._socket = "tw%d-%s" % (os.getpid(), os.path.basename(self._dir))
        self.code_file = os.path.join(self._dir, "exit-code")
        self.stty_file = os.path.join(self._dir, "stty")
        config = os.path.join(self._dir, "tmux.conf")
        with open(config, "w") as f:
            # No status line (the pane is the whole window), keep the pane
            # after the program ends so its last screen can be read, without
            # the notice that would scroll it by a row.
            f.write("set -g status off\n"
                    "set -g remain-on-exit on\n"
                    "set -g remain-on-exit-format ''\n"
                    "set -g default-terminal screen\n"
                    "set -sg escape-time 0\n"
                    "set -g history-limit 0\n")
        if shell:
            command = "env PS1='$ ' sh -i"
        else:
            program = " ".join(shlex.quote(a) for a in argv)
            # The shell outlives a Ctrl-C sent to the program (its trap is
            # not inherited), so the exit code is still recorded.
            # The shell then stays (sleeping), so the pane keeps the terminal
            # state the program left (a dead pane shows its cursor hidden);
            # the files are moved into place whole, never read half written.
            code, stty = shlex.quote(self.code_file), shlex.quote(self.stty_file)
            command = ("trap : INT; %s; echo $? > %s.new; stty -a > %s.new 2>&1; "
                       "mv %s.new %s; mv %s.new %s; exec sleep 3600"
                       % (program, code, stty, stty, stty, code, code))
            command = "sh -c " + shlex.quote(command)
        # The program's history file goes to this terminal's own directory
        # unless the test names one, never to the user's.
        env = dict(env or {})
        env.setdefault("XDG_STATE_HOME", os.path.join(self._dir, "state"))
        unset = "" if "TARNWHISTLE_HISTORY" in env else "-u TARNWHISTLE_HISTORY "
        command = "env %s%s %s" % (
            unset, " ".join(shlex.quote("%s=%s" % kv) for kv in env.items()), command)
        self._tmux("-f", config, "new-session", "-d", "-x", str(width),
                   "-y", str(height), "-s", "e2e", command)

    # -- lifetime ---------------------------------------------------------
    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        """Kills the tmux server and removes the temporary files."""
        subprocess.run(["tmux", "-L", self._socket, "kill-server"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.rmtree(self._dir, ignore_errors=True)

    def _tmux(self, *args):
        result = subprocess.run(["tmux", "-L", self._socket] + list(args),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                text=True)
        if result.returncode != 0:
            raise RuntimeError("tmux %s: %s" % (" ".join(args), result.stderr))
        return result.stdout

    # -- input ------------------------------------------------------------
    def send_keys(self, *keys):
        """Sends tmux key names: "Enter", "Escape", "Left", "C-c", "BSpace"."""
        self._tmux("send-keys", "-t", "e2e", *keys)

    def send_text(self, text):
        """Types `text` literally (no key names)."""
        self._tmux("send-keys", "-t", "e2e", "-l", "--", text)

    def type_line(self, text):
        """Types `text` and ENTER."""
        if text:
            self.send_text(text)
        self.send_keys("Enter")

    def resize(self, width, height):
        """Changes the terminal's size, as a user dragging the window."""
        self._tmux("resize-window", "-t", "e2e", "-x", str(width), "-y", str(height))
        self.width, self.height = width, height

    # -- output -----------------------------------------------------------
    def screen(self):
        """The pane's rows, a list of `height` strings, blanks at ends removed."""
        text = self._tmux("capture-pane", "-p", "-t", "e2e")
        rows = [row.rstrip() for row in text.split("\n")[:self.height]]
        return rows + [""] * (self.height - len(rows))

    def row(self, number):
        """Row `number` of the pane, counted from 1."""
        return self.screen()[number - 1]

    def cursor(self):
        """The cursor's (column, row), counted from 1."""
        x, y = self.info("#{cursor_x} #{cursor_y}").split()
        return int(x) + 1, int(y) + 1

    def info(self, fmt):
        """A tmux format about the pane, such as "#{cursor_flag}"."""
        return self._tmux("display-message", "-p", "-t", "e2e", fmt).strip()

    def wait_for(self, text, timeout=DEFAULT_TIMEOUT, row=None):
        """Waits until `text` is on the screen (on row `row` if given).

        `text` may be a callable taking the rows and returning true. Returns
        the rows; raises AssertionError with the screen after `timeout`.
        """
        deadline = time.monotonic() + timeout
        while True:
            rows = self.screen()
            if callable(text):
                found = text(rows)
            elif row is not None:
                found = text in rows[row - 1]
            else:
                found = any(text in r for r in rows)
            if found:
                return rows
            if time.monotonic() > deadline:
                raise AssertionError("timed out waiting for %r; screen:\n%s"
                                     % (text, "\n".join(rows)))
            time.sleep(0.05)

    def settle(self, quiet=0.3, timeout=DEFAULT_TIMEOUT):
        """Waits until the program has read every key sent and the screen
        has not changed for `quiet` seconds since; returns the rows. Keys
        still unread would change the screen however long it stays quiet
        (a busy machine may not run the program for a while)."""
        deadline = time.monotonic() + timeout
        last, since = None, time.monotonic()
        while time.monotonic() < deadline:
            now = (self.screen(), self.cursor())
            if now != last or self._unread_input() > 0:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return now[0]
            time.sleep(0.05)
        return last[0]

    def _unread_input(self):
        """Bytes typed into the pane that its program has not read; 0 once
        the pane is gone."""
        try:
            fd = os.open(self.info("#{pane_tty}"), os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        except OSError:
            return 0
        try:
            return bytes_waiting(fd)
        finally:
            os.close(fd)

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the program to end; returns its exit code."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if os.path.exists(self.code_file):
                with open(self.code_file) as f:
                    return int(f.read().strip())
            time.sleep(0.05)
        raise AssertionError("program did not end; screen:\n%s"
                             % "\n".join(self.screen()))

    def stty_after(self):
        """`stty -a` of the terminal after the program ended (wait_exit first)."""
        with open(self.stty_file) as f:
            return f.read()


def bytes_waiting(fd):
    """Bytes that can be read from `fd` (a terminal, a pipe) without waiting."""
    count = bytearray(4)
    fcntl.ioctl(fd, termios.FIONREAD, count)
    return int.from_bytes(count, sys.byteorder)


def terminal_restored(stty_text):
    """True when `stty -a` output shows cooked mode with echo."""
    flags = stty_text.replace("\n", " ").split()
    return "icanon" in flags and "echo" in flags and "isig" in flags


class Results:
    """Counts checks and prints the closing line; exit status for main."""

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def run(self, name, test, *args):
        """Runs test(*args); an exception fails it, with its message shown."""
        try:
            test(*args)
        except Exception as error:  # every failure is reported, none stops the run
            self.failed += 1
            print("FAIL %s: %s" % (name, error))
        else:
            self.passed += 1
            print("ok   %s" % name)

    def finish(self):
        print("%d passed, %d failed" % (self.passed, self.failed))
        return 1 if self.failed else 0
