"""The keyboard in a real terminal: the readline keys, a history for each
prompt kept between runs, and the help on F1.

Usage: test_keyboard.py PATH-TO-TARNWHISTLE
"""

import os
import shutil
import stat
import sys
import tempfile

from harness import Terminal, Results

EQUATION_ROW = 3


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def to_equation_prompt(term):
    term.wait_for("Press <ENTER> to begin", row=23)
    term.send_keys("Enter")
    term.wait_for("Enter Equation :", row=EQUATION_ROW)


def solve_with_range_zero_zero(term, equation):
    """One pass of a one-variable equation, range 0 and 0, menu ENTER."""
    term.type_line(equation)
    term.wait_for("Lowest Value  :")
    term.type_line("0")
    term.wait_for("Highest Value :")
    term.type_line("0")
    term.wait_for("or <Enter> to continue :")


def history_of_the_next_run(program):
    """An equation typed in one run is recalled by Up in the next; the
    answers at the other prompts are not kept."""
    state = tempfile.mkdtemp(prefix="tarnwhistle-state-")
    try:
        env = {"XDG_STATE_HOME": state}
        with Terminal([program], env=env) as term:
            to_equation_prompt(term)
            solve_with_range_zero_zero(term, "x^2-2=0")
            term.type_line("q")
            check(term.wait_exit() == 0, "the first run did not end with 0")
        with open(os.path.join(state, "tarnwhistle", "history")) as f:
            check(f.read() == "x^2-2=0\n", "the file does not hold the equation alone")
        with Terminal([program], env=env) as term:
            to_equation_prompt(term)
            term.send_keys("Up")
            term.wait_for("Enter Equation : x^2-2=0", row=EQUATION_ROW)
            term.send_keys("Enter")
            term.wait_for("Lowest Value  :")
            term.send_keys("Up")  # no range answer came from the first run
            rows = term.settle()
            check("  Lowest Value  :" in rows and "  Lowest Value  : 0" not in rows,
                  "\n".join(rows))
    finally:
        shutil.rmtree(state, ignore_errors=True)


def up_at_the_equation_walks_equations_only(program):
    """After x^2-2=0 with range answers 0 and 0, the first Up at the
    equation prompt gives the equation, and Up at a range prompt its own
    earlier answer."""
    with Terminal([program]) as term:
        to_equation_prompt(term)
        solve_with_range_zero_zero(term, "x^2-2=0")
        term.send_keys("Enter")
        term.wait_for(lambda rows: rows[EQUATION_ROW - 1] == "Enter Equation :")
        term.send_keys("Up")
        term.wait_for("Enter Equation : x^2-2=0", row=EQUATION_ROW)
        term.send_keys("C-u")
        term.type_line("x-1=0")
        term.wait_for("Lowest Value  :")
        term.send_keys("Up")
        term.wait_for("Lowest Value  : 0")


def empty_history_variable_keeps_no_file(program):
    state = tempfile.mkdtemp(prefix="tarnwhistle-state-")
    try:
        with Terminal([program], env={"XDG_STATE_HOME": state, "TARNWHISTLE_HISTORY": ""}) as term:
            to_equation_prompt(term)
            solve_with_range_zero_zero(term, "x^2-2=0")
            term.type_line("q")
            term.wait_exit()
        check(os.listdir(state) == [], "files written: %r" % os.listdir(state))
    finally:
        shutil.rmtree(state, ignore_errors=True)


def what_is_at(path):
    """A word for what lies at `path`, links not followed."""
    if not os.path.lexists(path):
        return "none"
    mode = os.lstat(path).st_mode
    if stat.S_ISLNK(mode):
        return "link -> " + os.readlink(path)
    if stat.S_ISCHR(mode):
        rdev = os.lstat(path).st_rdev
        return "char %d,%d" % (os.major(rdev), os.minor(rdev))
    if stat.S_ISFIFO(mode):
        return "fifo"
    if stat.S_ISDIR(mode):
        return "directory"
    with open(path) as f:
        return "file " + f.read()


# What lies at the history path, how it is made (False: not here), and what
# is left there and at "target" beside it after a run that entered one
# equation. The null device and /dev/zero's node need root for mknod.
HISTORY_PATHS = [
    ("null device", lambda p, d: os.mknod(p, 0o666 | stat.S_IFCHR, os.makedev(1, 3)),
     "char 1,3", "none"),
    ("endless device", lambda p, d: os.mknod(p, 0o666 | stat.S_IFCHR, os.makedev(1, 5)),
     "char 1,5", "none"),
    ("fifo", lambda p, d: os.mkfifo(p), "fifo", "none"),
    ("directory", lambda p, d: os.mkdir(p), "directory", "none"),
    ("dangling link", lambda p, d: os.symlink("target", p), "link -> target", "file x^2-2=0\n"),
    ("live link", lambda p, d: (open(os.path.join(d, "target"), "w").write("a=1\n"),
                                os.symlink("target", p)),
     "link -> target", "file a=1\nx^2-2=0\n"),
]


def whatever_lies_at_the_history_path(program):
    """Whatever lies at the history path, the program starts and ends on
    time, and what is not a regular file is left as it was."""
    for name, make, left, target_left in HISTORY_PATHS:
        folder = tempfile.mkdtemp(prefix="tarnwhistle-path-")
        try:
            path = os.path.join(folder, "history")
            try:
                make(path, folder)
            except PermissionError:
                continue
            with Terminal([program], env={"TARNWHISTLE_HISTORY": path}) as term:
                to_equation_prompt(term)
                solve_with_range_zero_zero(term, "x^2-2=0")
                term.type_line("q")
                check(term.wait_exit() == 0, "%s: the run did not end with 0" % name)
            check(what_is_at(path) == left, "%s: %r left" % (name, what_is_at(path)))
            target = what_is_at(os.path.join(folder, "target"))
            check(target == target_left, "%s: target %r" % (name, target))
        finally:
            shutil.rmtree(folder, ignore_errors=True)


def readline_keys(program):
    """Ctrl-A, Ctrl-E, Ctrl-B, Ctrl-F, Ctrl-K, Ctrl-W and Ctrl-Y on the
    equation, as the screen shows it."""
    with Terminal([program]) as term:
        to_equation_prompt(term)
        term.send_text("2*X=1")
        term.send_keys("C-a", "C-f", "C-k")  # "2"
        term.send_text("+Y")
        term.send_keys("C-w", "C-y", "C-y")  # "2+Y2+Y"
        term.send_keys("C-e", "C-b", "C-b")
        term.send_text("=")
        term.wait_for("Enter Equation : 2+Y2=+Y", row=EQUATION_ROW)
        check(term.cursor() == (23, EQUATION_ROW), "cursor at %r" % (term.cursor(),))
        term.send_keys("C-l")
        term.settle()
        check(term.row(EQUATION_ROW) == "Enter Equation : 2+Y2=+Y", "Ctrl-L lost the line")
        check(term.cursor() == (23, EQUATION_ROW), "cursor after Ctrl-L at %r" % (term.cursor(),))


def ctrl_r_tab_and_alt_keys(program):
    """Ctrl-R finds an earlier equation as typed, Escape keeps it; Tab
    completes a function and a name of the line at the equation prompt and
    a variable at a value prompt; Alt-b and Alt-d edit by words."""
    with Terminal([program]) as term:
        to_equation_prompt(term)
        solve_with_range_zero_zero(term, "x^2-2=0")
        term.send_keys("Enter")
        term.wait_for(lambda rows: rows[EQUATION_ROW - 1] == "Enter Equation :")
        term.send_keys("C-r")
        term.send_text("2-2")
        term.wait_for("Enter Equation : (reverse-i-search)`2-2': x^2-2=0", row=EQUATION_ROW)
        term.send_keys("Escape")
        term.wait_for(lambda rows: rows[EQUATION_ROW - 1] == "Enter Equation : x^2-2=0")
        check(term.cursor() == (20, EQUATION_ROW), "cursor not on the match: %r" % (term.cursor(),))
        term.send_keys("C-e", "C-u")
        term.send_text("alpha*x+sq")
        term.send_keys("Tab")
        term.send_text("4)=al")
        term.send_keys("Tab")
        term.wait_for(lambda rows: rows[EQUATION_ROW - 1] == "Enter Equation : alpha*x+sqr(4)=alpha")
        term.send_keys("M-b", "M-b", "M-d")  # the 4
        term.send_text("9")
        term.wait_for(lambda rows: rows[EQUATION_ROW - 1] == "Enter Equation : alpha*x+sqr(9)=alpha")
        term.send_keys("Enter")
        term.wait_for("  ALPHA :")
        term.send_text("A")
        term.send_keys("Tab")
        term.wait_for("  ALPHA : ALPHA")
        term.send_keys("M-BSpace")
        term.type_line("2")
        term.wait_for("  X :")
        rows = term.settle()
        check("  ALPHA : 2" in rows, "\n".join(rows))


def ctrl_d_on_an_empty_equation_ends_as_an_empty_line(program):
    screens = []
    for keys in (["Enter"], ["C-d"]):
        with Terminal([program]) as term:
            to_equation_prompt(term)
            term.send_keys(*keys)
            check(term.wait_exit() == 0, "%s did not end with 0" % keys)
            screens.append(term.screen())
    check(screens[0] == screens[1], "the screens differ:\n%s\n----\n%s"
          % ("\n".join(screens[0]), "\n".join(screens[1])))


def help_and_back(term, ready):
    """F1 shows the help in 80x25; ENTER gives back the screen and cursor."""
    before = (term.settle(), term.cursor())
    term.send_keys("F1")
    rows = term.wait_for("press <ENTER> to return")
    text = "\n".join(rows)
    for word in ("Ctrl-K", "Up Down", "ABS", "LOG", "PI", "/a", "-e", "man tarnwhistle"):
        check(word in text, "%s not in the help:\n%s" % (word, text))
    term.send_text("junk")  # only ENTER leaves the help
    term.send_keys("Enter")
    term.wait_for(ready)
    after = (term.settle(), term.cursor())
    check(before == after, "not as before:\n%s %r\n----\n%s %r"
          % ("\n".join(before[0]), before[1], "\n".join(after[0]), after[1]))


def f1_at_the_equation_prompt(program):
    with Terminal([program]) as term:
        to_equation_prompt(term)
        term.send_text("A*X+B=0")
        term.send_keys("Left", "Left")
        help_and_back(term, "Enter Equation : A*X+B=0")
        term.send_keys("Enter")  # the line goes on as typed
        term.wait_for("  A :")


def f1_at_a_variable_prompt(program):
    with Terminal([program]) as term:
        to_equation_prompt(term)
        term.type_line("A*X+B=0")
        term.wait_for("  A :")
        term.send_text("2.5")
        help_and_back(term, "  A : 2.5")
        term.send_keys("Enter")
        term.wait_for("  X :")


def main():
    program = sys.argv[1]
    results = Results()
    for test in (history_of_the_next_run, up_at_the_equation_walks_equations_only,
                 empty_history_variable_keeps_no_file,
                 whatever_lies_at_the_history_path, readline_keys, ctrl_r_tab_and_alt_keys,
                 ctrl_d_on_an_empty_equation_ends_as_an_empty_line,
                 f1_at_the_equation_prompt, f1_at_a_variable_prompt):
        results.run(test.__name__, test, program)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
