"""What the whole-pass tests share: the program installed as a user would
install it, the dialogue typed prompt by prompt, and the screen compared row
by row with an expected screen kept in screens/<case>.txt.

An expected screen is 25 lines, blanks at their ends left out. In it,
"<location>" stands for any text (the source place in the closing line of a
run-time error).
"""

import os
import re
import shutil
import subprocess
import tempfile
import time

from harness import Terminal

HERE = os.path.dirname(os.path.abspath(__file__))
SCREENS = os.path.join(HERE, "screens")
MASK = "<location>"
ROWS, COLUMNS = 25, 80


class Installed:
    """The program installed into a private prefix from its build tree, with
    its manual page; the copy the tests run."""

    def __init__(self, built_binary):
        self.build_dir = os.path.dirname(os.path.abspath(built_binary))
        self.prefix = tempfile.mkdtemp(prefix="tarnwhistle-prefix-")
        result = subprocess.run(
            ["cmake", "--install", self.build_dir, "--prefix", self.prefix],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if result.returncode != 0:
            shutil.rmtree(self.prefix, ignore_errors=True)
            raise RuntimeError("cmake --install failed:\n" + result.stdout)
        self.binary = os.path.join(self.prefix, "bin", "tarnwhistle")
        self.manual = os.path.join(self.prefix, "share", "man", "man1", "tarnwhistle.1")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.prefix, ignore_errors=True)
        return False


def expected_screen(case):
    with open(os.path.join(SCREENS, case + ".txt")) as f:
        rows = f.read().split("\n")
    if rows and rows[-1] == "":
        rows.pop()
    if len(rows) != ROWS:
        raise ValueError("%s.txt has %d lines, not %d" % (case, len(rows), ROWS))
    return rows


def _row_matches(got, want):
    if MASK not in want:
        return got == want
    pattern = ".+".join(re.escape(part) for part in want.split(MASK))
    return re.fullmatch(pattern, got) is not None


def check_screen(rows, case):
    """Compares the top left 80x25 of `rows` with screens/<case>.txt; every
    row below the 25th and every column right of the 80th must be blank."""
    want = expected_screen(case)
    wrong = []
    for number, (got, expected) in enumerate(zip(rows[:ROWS], want), start=1):
        if not _row_matches(got, expected):
            wrong.append("row %2d: got      %r\n        expected %r" % (number, got, expected))
    for number, got in enumerate(rows, start=1):
        if number > ROWS and got:
            wrong.append("row %2d: below the screen: %r" % (number, got))
        elif len(got) > COLUMNS:
            wrong.append("row %2d: right of column 80: %r" % (number, got[COLUMNS:]))
    if wrong:
        raise AssertionError("screen %s differs:\n%s\nwhole screen:\n%s"
                             % (case, "\n".join(wrong), "\n".join(rows)))


def wait_prompt(term, prompt, timeout=10.0):
    """Waits until the cursor stands right after `prompt` at the end of its
    row, as when the program waits for an answer there."""
    def ready(rows, cursor):
        column, row = cursor
        return (rows[row - 1] == prompt.rstrip() and column == len(prompt) + 1)
    return _wait(term, ready, "the prompt %r" % prompt, timeout)


def wait_line_start(term, last_line, timeout=10.0):
    """Waits until `last_line` is written and the cursor stands at the start
    of the empty row below it: a read after a line end (the compile-error
    pause, a single-step pause)."""
    def ready(rows, cursor):
        column, row = cursor
        return (column == 1 and rows[row - 1] == "" and row > 1
                and rows[row - 2].startswith(last_line))
    return _wait(term, ready, "a read below %r" % last_line, timeout)


def _wait(term, ready, what, timeout):
    """Polls ready(rows, cursor); returns the rows. The cursor is read
    before the screen: the terminal applies the output in order, so the
    screen then holds at least what was written before the cursor got
    there. Read the other way round, a screen about to be cleared (one
    that shows the same prompt row) could pass for the next one."""
    deadline = time.monotonic() + timeout
    while True:
        cursor = term.cursor()
        rows = term.screen()
        if ready(rows, cursor):
            return rows
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for %s; cursor at %s; screen:\n%s"
                                 % (what, cursor, "\n".join(rows)))
        time.sleep(0.05)


PAUSE = "  press <ENTER> to continue"


EQUATION = "Enter Equation : "
MENU = " Enter P to print, Q to quit or <Enter> to continue : "
# The menu under a hint line, which offers the thorough search.
MENU_WITH_A = " Enter P to print, A to search thoroughly, Q to quit or <Enter> to continue : "
LOWEST = "  Lowest Value  : "
HIGHEST = "  Highest Value : "


def start(binary, *arguments, width=COLUMNS, height=ROWS, env=None):
    """Starts the program and passes the title screen; `env` adds
    environment variables."""
    term = Terminal([binary, *arguments], width=width, height=height, env=env)
    try:
        wait_prompt(term, " " * 31 + "Press <ENTER> to begin   ")
        term.type_line("")
        wait_prompt(term, EQUATION)
    except Exception:
        term.close()
        raise
    return term


def answer(term, prompt, text):
    """Waits for `prompt` and answers it."""
    wait_prompt(term, prompt)
    term.type_line(text)


def solve(term, equation, variables=(), low="0", high="0", menu=MENU):
    """One pass up to the menu: the equation, the (prompt, answer) pairs of
    the variables, and the range."""
    answer(term, EQUATION, equation)
    for prompt, text in variables:
        answer(term, prompt, text)
    answer(term, LOWEST, low)
    if high is not None:
        answer(term, HIGHEST, high)
    return wait_prompt(term, menu, timeout=30.0)
