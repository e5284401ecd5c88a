"""The installed layout: the program and its manual page, which renders
without a warning and whose first example is the screen the program shows.

    python3 test_install.py path/to/build/tarnwhistle
"""

import os
import re
import subprocess
import sys

from harness import Results
from whole_pass import Installed


def program_installed(installed):
    assert os.access(installed.binary, os.X_OK), installed.binary


def manual_renders(installed):
    result = subprocess.run(["man", "--warnings", "-l", installed.manual],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            env=dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING=""))
    assert result.returncode == 0, result.stderr
    assert result.stderr == "", result.stderr
    for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "THE EQUATION LANGUAGE",
                    "THE DIALOGUE", "THE GRAPH", "OPTIONS", "PRINTING", "EXIT STATUS",
                    "EXAMPLES"):
        assert "\n" + section + "\n" in result.stdout, "no section " + section
    for code in (0, 100, 101, 102, 103, 200, 201, 202, 203, 204, 205, 206, 207, 255):
        assert re.search(r"^ +%d +\S" % code, result.stdout, re.MULTILINE), \
            "exit status %d not listed" % code


def rendered_manual(installed):
    result = subprocess.run(["man", "-l", installed.manual], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True,
                            env=dict(os.environ, MANWIDTH="80", MAN_KEEP_FORMATTING=""))
    return re.sub(".\b", "", result.stdout)


def manual_example_is_the_screen(installed):
    """The first example, from its equation to its last solution, as the
    pinned screen of the same pass shows it (typed there in capitals)."""
    manual = rendered_manual(installed)
    examples = manual[manual.index("\nEXAMPLES\n"):]
    rows = examples.split("\n")
    first = next(k for k, row in enumerate(rows) if "Enter Equation" in row)
    indent = len(rows[first]) - len(rows[first].lstrip())
    example = []
    for row in rows[first:]:
        if row.strip() and len(row) - len(row.lstrip()) < indent:
            break
        example.append(row[indent:])
    while example and not example[-1]:
        example.pop()
    with open(os.path.join(os.path.dirname(__file__), "screens", "range_zero_zero.txt")) as f:
        screen = f.read().split("\n")
    start = next(k for k, row in enumerate(screen) if "Enter Equation" in row)
    assert [row.upper() for row in example] == \
        [row.upper() for row in screen[start:start + len(example)]], example


def main():
    results = Results()
    with Installed(sys.argv[1]) as installed:
        for test in (program_installed, manual_renders, manual_example_is_the_screen):
            results.run(test.__name__, test, installed)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
