"""The keyboard in a real terminal: the readline keys.

Usage: test_keyboard.py PATH-TO-TARNWHISTLE
"""

import sys

from harness import Terminal, Results

EQUATION_ROW = 3


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def to_equation_prompt(term):
    term.wait_for("Press <ENTER> to begin", row=23)
    term.send_keys("Enter")
    term.wait_for("Enter Equation :", row=EQUATION_ROW)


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


def main():
    program = sys.argv[1]
    results = Results()
    for test in (readline_keys, ctrl_d_on_an_empty_equation_ends_as_an_empty_line):
        results.run(test.__name__, test, program)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
