"""The program in a real terminal: title screen, endings, keys, job control,
terminal sizes, and plain mode for scripts.

Usage: test_console.py PATH-TO-TARNWHISTLE
"""

import os
import shutil
import subprocess
import sys

from harness import Terminal, Results, terminal_restored

TITLE_ROWS = {
    8: "                   Tarnwhistle - General Purpose Equation Solver",
    10: "                                  Version 1.00",
    19: "     Finds the real solutions of an equation within a range of its unknown",
    23: "                               Press <ENTER> to begin",
}
CLOSING = "Thank you for using Tarnwhistle - General Purpose Equation Solver."
TITLE_LINE = "Tarnwhistle - General Purpose Equation Solver"


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def expect_rows(rows, expected, height=25):
    """Every row of `rows` against `expected` ({row: text}, others empty)."""
    for number in range(1, height + 1):
        want = expected.get(number, "")
        check(rows[number - 1] == want,
              "row %d is %r, expected %r; screen:\n%s"
              % (number, rows[number - 1], want, "\n".join(rows)))


def expect_restored(term):
    check(terminal_restored(term.stty_after()),
          "terminal not restored:\n" + term.stty_after())
    check(term.info("#{cursor_flag}") == "1", "cursor left hidden")
    region = term.info("#{scroll_region_upper} #{scroll_region_lower}")
    check(region == "0 %d" % (term.height - 1), "scrolling region left at " + region)


def to_equation_prompt(term):
    term.wait_for("Press <ENTER> to begin", row=23)
    term.send_keys("Enter")
    term.wait_for("Enter Equation :", row=3)


def test_title_screen(program):
    with Terminal([program]) as term:
        rows = term.wait_for("Press <ENTER> to begin", row=23)
        rows = term.settle()
        expect_rows(rows, TITLE_ROWS)
        check(term.cursor() == (57, 23), "cursor at %r, not after the prompt" % (term.cursor(),))
        term.type_line("abc")  # typing before ENTER only continues
        rows = term.wait_for("Enter Equation :", row=3)
        expect_rows(term.settle(), {1: TITLE_LINE, 3: "Enter Equation :"})
        check(term.cursor() == (18, 3), "cursor at %r" % (term.cursor(),))


def test_empty_equation_ends_with_0(program):
    with Terminal([program]) as term:
        to_equation_prompt(term)
        term.send_keys("Enter")
        code = term.wait_exit()
        check(code == 0, "exit code %d" % code)
        rows = term.screen()
        check(rows[0] == CLOSING, "closing notice missing:\n" + "\n".join(rows))
        check(not any("Runtime error" in r for r in rows), "a runtime error line")
        expect_restored(term)


def test_ctrl_c_at_prompt_ends_with_255(program):
    with Terminal([program]) as term:
        to_equation_prompt(term)
        term.send_text("x^2")
        term.wait_for("Enter Equation : x^2", row=3)
        term.send_keys("C-c")
        code = term.wait_exit()
        check(code == 255, "exit code %d" % code)
        check(term.row(1) == CLOSING, "closing notice missing:\n" + "\n".join(term.screen()))
        expect_restored(term)


def test_editing_keys(program):
    with Terminal([program]) as term:
        to_equation_prompt(term)
        term.send_text("ab")
        term.send_keys("Left")
        term.send_text("X")
        term.send_keys("Home")
        term.send_text("Y")
        term.send_keys("End")
        term.send_text("Z")
        term.wait_for("Enter Equation : YaXbZ", row=3)
        term.send_keys("Left", "Left", "DC", "BSpace")
        term.wait_for(lambda rows: rows[2] == "Enter Equation : YaZ")
        check(term.cursor() == (20, 3), "cursor at %r" % (term.cursor(),))
        term.send_keys("Escape")
        term.wait_for(lambda rows: rows[2] == "Enter Equation :")
        check(term.cursor() == (18, 3), "cursor at %r" % (term.cursor(),))
        term.send_keys("Up")  # nothing entered yet but the title's line
        term.wait_for(lambda rows: rows[2] == "Enter Equation :", timeout=1)
        term.send_keys("Enter")
        check(term.wait_exit() == 0, "empty equation did not end the program")


def test_larger_terminal_shows_80x25(program):
    with Terminal([program], width=100, height=40) as term:
        rows = term.wait_for("Press <ENTER> to begin", row=23)
        expect_rows(term.settle(), TITLE_ROWS, height=40)
        term.send_keys("Enter")
        term.wait_for("Enter Equation :", row=3)
        text = "x+" * 45 + "1=0"  # 93 characters: the row breaks at column 80
        term.send_text(text)
        line = "Enter Equation : " + text
        # Waited for whole: the second row shows before the echo ends.
        term.wait_for(lambda r: r[3] == line[80:])
        rows = term.settle()
        expect_rows(rows, {1: TITLE_LINE, 3: line[:80], 4: line[80:]}, height=40)
        check(term.cursor() == (len(line) - 80 + 1, 4), "cursor at %r" % (term.cursor(),))
        term.send_keys("Escape", "Enter")
        check(term.wait_exit() == 0, "did not end")
        check(term.row(1) == CLOSING, "closing notice missing")
        expect_restored(term)


def test_small_terminal_waits_for_a_larger_one(program):
    with Terminal([program], width=60, height=20) as term:
        term.wait_for("needs a terminal of at least 80 columns")
        term.send_keys("Enter")  # read all the same: the title goes away
        term.resize(80, 25)
        rows = term.wait_for("Enter Equation :", row=3)
        expect_rows(term.settle(), {1: TITLE_LINE, 3: "Enter Equation :"})
        term.resize(70, 25)
        term.wait_for("needs a terminal of at least 80 columns")
        term.resize(80, 25)
        term.wait_for("Enter Equation :", row=3)
        term.send_keys("Enter")
        check(term.wait_exit() == 0, "did not end")
        expect_restored(term)


def test_ctrl_z_and_fg(program):
    shell = shutil.which("bash")
    if shell is None:
        return
    with Terminal(None, shell=True, env={"SHELL_COMMAND": shell}) as term:
        term.wait_for("$")
        stty_file = term.stty_file
        term.type_line("exec bash --norc --noprofile -i")
        term.type_line("PS1='$ '; clear")
        term.wait_for(lambda rows: rows[0] == "$")
        term.type_line(program)
        to_equation_prompt(term)
        term.send_text("x^2")
        before = term.wait_for("Enter Equation : x^2", row=3)
        term.send_keys("C-z")
        term.wait_for("Stopped")
        term.type_line("stty -a > %s; echo saved" % stty_file)
        # The output's own row: the command line shows "saved" before it runs.
        term.wait_for(lambda rows: "saved" in rows)
        with open(stty_file) as f:
            modes = f.read()
        check(terminal_restored(modes), "suspended with the terminal raw:\n" + modes)
        term.type_line("fg")
        term.wait_for(lambda rows: rows[:3] == before[:3] and rows[3:25] == [""] * 22)
        check(term.cursor() == (21, 3), "cursor at %r after fg" % (term.cursor(),))
        term.send_text("-2")  # raw mode again: the echo is the program's
        term.wait_for("Enter Equation : x^2-2", row=3)
        term.send_keys("Escape", "Enter")
        term.wait_for(CLOSING, row=1)
        # The rest of a command line is dropped when its job stops; the
        # shell still has the program's status.
        term.type_line("echo exit=$?")
        term.wait_for("exit=0")


def run_plain(program, script):
    return subprocess.run([program], input=script, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=20)


def test_plain_end_of_input(program):
    # The script ends at the equation prompt: an end, as an empty line is.
    result = run_plain(program, b"\n")
    out = result.stdout.decode("utf-8", "replace")
    check(result.returncode == 0, "exit code %d" % result.returncode)
    check("\x1b" not in out, "control sequences in plain output")
    lines = out.rstrip("\n").split("\n")
    check(lines[-2:] == ["Enter Equation : ", CLOSING], "ending:\n" + out)
    check("Runtime error" not in out, "a run-time error:\n" + out)


def test_plain_long_line(program):
    result = run_plain(program, b"\n" + b"x" * 127 + b"\n")
    out = result.stdout.decode("utf-8", "replace")
    check(result.returncode == 102, "exit code %d" % result.returncode)
    check(out.rstrip("\n").split("\n")[-1].startswith("Runtime error 102 at "),
          "closing line missing:\n" + out)


def test_plain_transcript(program):
    result = run_plain(program, b"go\r\n\n")
    out = result.stdout.decode("utf-8", "replace")
    check(result.returncode == 0, "exit code %d" % result.returncode)
    lines = out.split("\n")
    check("                               Press <ENTER> to begin   go" in lines,
          "title prompt and answer not on one line:\n" + out)
    check("Enter Equation : " in lines, "empty answer not shown:\n" + out)
    check(lines[-2] == CLOSING and lines[-1] == "", "ending:\n" + out)


def main():
    program = os.path.abspath(sys.argv[1])
    results = Results()
    for name, test in sorted(globals().items()):
        if name.startswith("test_") and callable(test):
            results.run(name, test, program)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
