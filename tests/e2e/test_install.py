"""The installed layout: the program and its manual page, which renders
without a warning.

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


def main():
    results = Results()
    with Installed(sys.argv[1]) as installed:
        for test in (program_installed, manual_renders):
            results.run(test.__name__, test, installed)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
