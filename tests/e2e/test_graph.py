"""The graph behind /g in an 80x25 terminal: G draws it on the whole
screen, in Braille cells when the locale is UTF-8 and in ASCII otherwise;
ENTER brings back the list and the same menu.

    python3 test_graph.py path/to/build/tarnwhistle
"""

import sys

from harness import Results
from whole_pass import EQUATION, LOWEST, HIGHEST, Installed, answer, check_screen, start, wait_prompt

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


def main():
    results = Results()
    with Installed(sys.argv[1]) as installed:
        for case, locale in LOCALES:
            results.run(case, graph_and_back, installed.binary, case, locale)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
