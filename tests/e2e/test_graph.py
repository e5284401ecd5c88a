"""The graph behind /g in an 80x25 terminal: G draws it on the whole
screen, in Braille cells when the locale is UTF-8 and in ASCII otherwise;
ENTER brings back the list and the same menu.

    python3 test_graph.py path/to/build/tarnwhistle
"""

import os
import subprocess
import sys

from harness import Results
from whole_pass import (EQUATION, LOWEST, HIGHEST, Installed, answer, check_screen,
                        expected_screen, start, wait_prompt)

GRAPH_MENU = " Enter P to print, G to graph, Q to quit or <Enter> to continue : "
BACK = "  press <ENTER> to return to the list"

# (expected screen of the graph, the locale the program starts in)
LOCALES = [
    ("graph_ascii", "C"),
    ("graph_braille", "C.UTF-8"),
]


def graph_and_back(binary, case, locale):
    with start(binary, "/g", env={"LC_ALL": locale}) as term:
        answer(term, EQUATION, "X^2-2=0")
        answer(term, LOWEST, "0")
        answer(term, HIGHEST, "0")
        wait_prompt(term, GRAPH_MENU, timeout=30.0)
        term.type_line("g")
        check_screen(wait_prompt(term, BACK), case)
        term.type_line("")
        check_screen(wait_prompt(term, GRAPH_MENU), "graph_back")
        term.type_line("q")
        code = term.wait_exit()
        assert code == 0, "exit code %d" % code


def plain_transcript(binary):
    # Piped, the graph is the screen's rows as lines, each once: a row of
    # the full 80 columns gets no empty line after it.
    result = subprocess.run([binary, "/g"], input="\nX^2-2=0\n0\n0\ng\n\nq\n",
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            env=dict(os.environ, LC_ALL="C"), timeout=30)
    assert result.returncode == 0, result.stderr
    lines = result.stdout.split("\n")
    want = expected_screen("graph_ascii")
    first = lines.index(want[0])
    got = lines[first:first + len(want)]
    assert got == want, "transcript differs:\n%s" % "\n".join(got)
    assert lines[first + len(want)].startswith("Tarnwhistle"), lines[first + len(want)]


def main():
    results = Results()
    with Installed(sys.argv[1]) as installed:
        for case, locale in LOCALES:
            results.run(case, graph_and_back, installed.binary, case, locale)
        results.run("plain_transcript", plain_transcript, installed.binary)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
