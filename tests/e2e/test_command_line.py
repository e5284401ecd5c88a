"""The command line of the installed program: --help, --version, the
refusals, the dialogue's switches, one equation solved with -e and a batch
of problems with --batch, each with its exit status, its standard output
compared exactly and its standard error; with --json and --batch, standard
output read by python3 -m json.tool, line by line.

    python3 test_command_line.py path/to/build/tarnwhistle
"""

import json
import os
import re
import resource
import subprocess
import sys
import tempfile

from harness import Results, Terminal, terminal_restored
from whole_pass import Installed

HERE = os.path.dirname(os.path.abspath(__file__))
README = os.path.join(HERE, "..", "..", "README.md")

USAGE = ("Usage: tarnwhistle [/t | /n] [/a] [/g]\n"
         "       tarnwhistle -e EQUATION [-v NAME=VALUE]... [-u NAME] [-r LOW:HIGH]\n"
         "                   [-d | -a] [--json]\n"
         "       tarnwhistle --batch FILE [-v NAME=VALUE]... [-u NAME] [-r LOW:HIGH]\n"
         "                   [-d | -a]\n"
         "       tarnwhistle --help | -h | --version\n")

VERSION = ("tarnwhistle 1.00\n"
           "Copyright (c) The Tarnwhistle developers\n"
           "Licence: MIT (see the LICENSE file). This is free software: you may use,\n"
           "change and pass it on; it comes with no warranty.\n")

NO_VALUE = ("no value (a division by 0, a function outside its domain or a result"
            " beyond the number range)")


def refused(message, usage=True):
    return "tarnwhistle: " + message + "\n" + (USAGE if usage else "")


def help_text():
    with open(os.path.join(HERE, "command_line_help.txt")) as f:
        return f.read()


# name, arguments, exit status, standard output, standard error.
CASES = [
    ("help", ["--help"], 0, help_text(), ""),
    ("short help", ["-h"], 0, help_text(), ""),
    ("version", ["--version"], 0, VERSION, ""),
    ("help after a switch", ["/t", "--help"], 0, help_text(), ""),
    # One equation.
    ("values and range", ["-e", "A*X+B=0", "-v", "A=2", "-v", "B=3", "-r", "-10:10"], 0,
     "-1.5000000000E+00\n", ""),
    ("default range", ["-e", "x^2-2=0"], 0, "-1.4142135624E+00\n1.4142135624E+00\n", ""),
    ("thorough search", ["-e", "x^2-2=0", "-a"], 0,
     "-1.4142135624E+00\n1.4142135624E+00\n", ""),
    # -e searches thoroughly; -d asks for the dialogue's default search.
    # The default search loses a root this close to a pole.
    ("thorough by default", ["-e", "TAN(X)=1000", "-r", "0:3"], 0, "1.5697963271E+00\n", ""),
    # It misses the root beside the pole, and its list's check says so.
    ("default search", ["-e", "TAN(X)=1000", "-r", "0:3", "-d"], 3, "",
     "tarnwhistle: A solution may have been missed.\n"),
    # The default search settles about 8E-13 from 0, which it evaluates as 0.
    ("default search root at 0", ["-e", "SIN(X)=0", "-r", "-1:1", "-d"], 0,
     "0.0000000000E+00\n", ""),
    ("default and thorough", ["-e", "X=1", "-d", "-a"], 2, "",
     refused("-d and -a ask for different searches")),
    ("thorough search switch", ["/a", "-e", "x^2-2=0", "-r", "0:2"], 0,
     "1.4142135624E+00\n", ""),
    ("lowest first", ["-e", "(X-3)*(X+1)=0"], 0, "-1.0000000000E+00\n3.0000000000E+00\n", ""),
    ("attached arguments", ["-eA*X=B", "-vA=4", "-vb=-.5", "-r-1:1"], 0,
     "-1.2500000000E-01\n", ""),
    ("named unknown", ["-e", "A*X=B", "-v", "A=2", "-v", "X=2", "-u", "B"], 0,
     "4.0000000000E+00\n", ""),
    ("pi", ["-e", "X=2*PI", "-r", "0:10"], 0, "6.2831853072E+00\n", ""),
    # Values as constant expressions, and ends with signed powers of ten.
    ("expression values", ["-e", "X=T*A", "-v", "T=2*PI", "-v", "A=1/3", "-r", "0:10"], 0,
     "2.0943951024E+00\n", ""),
    ("prompt numbers in an expression",
     ["-e", "F=G*M/R^2", "-v", "G=6.674E-11", "-v", "M=5.97E24", "-v", "F=9.8", "-r", "1E6:1E7"],
     0, "6.3762777831E+06\n", ""),
    ("constant from an expression", ["-e", "X=K", "-v", "K=6.674E-11*5.97E24",
                                     "-r", "0:1E15"], 0, "3.9843780000E+14\n", ""),
    ("range of expressions", ["-e", "SIN(X)=0", "-r", "-PI/2:PI/2+1"], 0,
     "0.0000000000E+00\n", ""),
    ("signed powers of ten", ["-e", "X=0.0005", "-r", "-1E-3:1E-3"], 0,
     "5.0000000000E-04\n", ""),
    ("value without a value", ["-e", "A*X=1", "-v", "A=1/0"], 2, "",
     refused("-v A=1/0: Number in Error: " + NO_VALUE, usage=False)),
    ("logarithm without a value", ["-e", "X=1", "-r", "LNE(-1):1"], 2, "",
     refused("-r LNE(-1):1: Amount is not a valid Number: LOW: " + NO_VALUE, usage=False)),
    ("variable in a value", ["-e", "A*X=1", "-v", "A=2*B"], 2, "",
     refused("-v A=2*B: Number in Error: B is a variable; only PI may be named",
             usage=False)),
    ("value that does not compile", ["-e", "A*X=1", "-v", "A=SQRT(2)"], 2, "",
     refused("-v A=SQRT(2): Number in Error: SQRT(  Unknown operation or function",
             usage=False)),
    ("no solution", ["-e", "X^2+1=0"], 1, "", ""),
    ("no solution in range", ["-e", "X=5", "-r", "-1:1"], 1, "", ""),
    ("too many possible solutions", ["-e", "X-X=0", "-d"], 3, "",
     "tarnwhistle: Equation has too many possible solutions."
     " Please decrease the width of the range.\n"),
    ("more than 20", ["-e", "SIN(PI*X)=0", "-r", "0.5:21.5", "-d"], 3,
     "".join("%.10E\n" % n for n in range(1, 21)),
     "tarnwhistle: The list is full: more may lie in the range.\n"),
    ("thorough, more than 20", ["-e", "SIN(PI*X)=0", "-r", "0.5:30.5", "-a"], 3,
     "".join("%.10E\n" % n for n in range(1, 21)),
     "tarnwhistle: More solutions lie in the range: the lowest 20 are listed.\n"),
    ("thorough, a flat root", ["-e", "EXP((X-3)^5)-1", "-r", "2.6:4.6", "-a"], 0,
     "3.0003906250E+00 +/- 4.2E-03\n", ""),
    ("thorough, holds on an interval", ["-e", "INT(X)=2", "-r", "0:5", "-a"], 4, "",
     "tarnwhistle: Equation holds everywhere from  2.0000000000E+00 to  3.0000000000E+00;"
     " its solutions are not separate points.\n"),
    ("records dropped", ["-e", "SIN(60*X)=1.5", "-d"], 3, "",
     "tarnwhistle: Not every possible solution could be examined.\n"),
    ("a solution may have been missed",
     ["-e", "X^2+A=0", "-v", "A=1E-7", "-r", "-10:10.1", "-d"], 3, "",
     "tarnwhistle: A solution may have been missed.\n"),
    ("thorough, holds on a narrow range", ["-e", "X-X=0", "-a", "-r", "-0.001:0.001"], 4, "",
     "tarnwhistle: Equation holds everywhere from -1.0000000000E-03 to  1.0000000000E-03;"
     " its solutions are not separate points.\n"),
    # Refused by the compiler or the values: status 2, the program's words.
    ("compile error", ["-e", "(X=1"], 2, "",
     "tarnwhistle: Unbalanced number of parenthesis\n"),
    ("bad value", ["-e", "A*X=1", "-v", "A=5."], 2, "",
     refused("-v A=5.: Number in Error: 5.  Incorrect Constant", usage=False)),
    ("bad range", ["-e", "X=1", "-r", "1:1E39"], 2, "",
     refused("-r 1:1E39: Amount is not a valid Number: HIGH: 1E39  Incorrect Constant",
             usage=False)),
    ("unknown variable", ["-e", "A*X=1", "-v", "C=1"], 2, "",
     refused("-v C=1: no variable C in the equation", usage=False)),
    ("two left", ["-e", "A*X=1"], 2, "",
     refused("Can only have one Unknown variable: A and X have no value;"
             " give all but one of them a value with -v", usage=False)),
    ("none left", ["-e", "X=1", "-v", "X=1"], 2, "",
     refused("Need to have one Unknown variable: every one has a value", usage=False)),
    ("unknown with a value", ["-e", "A*X=1", "-v", "A=1", "-u", "A"], 2, "",
     refused("-u A: A has a value from -v", usage=False)),
    ("pi has its value", ["-e", "X=PI", "-v", "PI=3"], 2, "",
     refused("-v PI=3: PI always has the value of pi", usage=False)),
    # Refusals of form: the line naming it, then the usage.
    ("upper-case switch", ["/T"], 2, "", refused("unknown switch '/T'")),
    ("misspelt option", ["--hepl"], 2, "", refused("unknown option '--hepl'")),
    ("stray argument", ["x^2=2"], 2, "", refused("unexpected argument 'x^2=2'")),
    ("second argument", ["/t", "x"], 2, "", refused("unexpected argument 'x'")),
    ("missing argument", ["-e"], 2, "", refused("option -e needs an argument")),
    ("twice", ["-e", "x=1", "-e", "x=2"], 2, "", refused("-e given twice")),
    ("value without name", ["-e", "x=1", "-v", "1"], 2, "",
     refused("-v needs NAME=VALUE, not '1'")),
    ("range without colon", ["-e", "x=1", "-r", "5"], 2, "",
     refused("-r needs LOW:HIGH, not '5'")),
    ("value without equation", ["-v", "A=1"], 2, "", refused("-v needs -e or --batch")),
    # The usual rules: long names, --name=value, bundles, "--", and an
    # argument that begins with a minus sign only where a value may.
    ("long names", ["--equation", "A*X+B=0", "--value", "A=2", "--value=B=3",
                    "--unknown", "x", "--range", "-10:10", "--thorough"], 0,
     "-1.5000000000E+00\n", ""),
    ("name=value", ["--equation=X=-2", "--range=-5:5", "--default-search"], 0,
     "-2.0000000000E+00\n", ""),
    ("unique start of a name", ["--equ", "X=1", "--ra", "0:2"], 0, "1.0000000000E+00\n", ""),
    ("bundled", ["-deX^2=4", "-r", "-5:5"], 0, "-2.0000000000E+00\n2.0000000000E+00\n", ""),
    ("negative range", ["-e", "X=-3", "-r", "-5:5"], 0, "-3.0000000000E+00\n", ""),
    # Refused, and answered in JSON all the same: --json was asked for.
    ("option for a name", ["-e", "A*X=1", "-u", "--json"], 2,
     '{"version":1,"status":"error","equation":"A*X=1",'
     '"message":"option -u needs NAME, not \'--json\'","exit":2}\n',
     refused("option -u needs NAME, not '--json'")),
    ("option for an equation", ["-e", "--trace"], 2, "",
     refused("option -e needs EQUATION, not '--trace'")),
    ("after --", ["--", "-e", "X=1"], 2, "", refused("unexpected argument '-e'")),
    ("ambiguous", ["--t"], 2, "", refused("option '--t' is ambiguous: --thorough, --trace")),
    ("flag with a value", ["-e", "X=1", "--json=1"], 2, "",
     refused("option --json takes no argument")),
    ("unknown in a bundle", ["-dx"], 2, "", refused("unknown option '-x' in '-dx'")),
    ("long switch with equation", ["-e", "x=1", "--graph"], 2, "",
     refused("--graph works in the dialogue only, not with -e")),
    ("batch and equation", ["--batch", "-", "-e", "x=1"], 2, "",
     refused("-e and --batch do not go together")),
    ("batch file missing", ["--batch", "/nonexistent/problems"], 2, "",
     "tarnwhistle: --batch /nonexistent/problems: No such file or directory\n"),
    ("trace with equation", ["/t", "-e", "x=1"], 2, "",
     refused("/t works in the dialogue only, not with -e")),
    ("graph with equation", ["-e", "x=1", "/g"], 2, "",
     refused("/g works in the dialogue only, not with -e")),
    # Whatever a script passes on, a message cannot act on the terminal
    # (clear it, set its title) nor flood it.
    ("control characters quoted", ["-e", "x=1", "-v", "A=\x1b[2J"], 2, "",
     refused("-v A=\\e[2J: Number in Error: holds a control character", usage=False)),
    ("title code quoted", ["-e", "A*X=1", "-v", "\x1b]0;t\a=1"], 2, "",
     refused("-v \\e]0;t\\x07=1: no variable \\e]0;T\\x07 in the equation", usage=False)),
    ("control characters in the unknown", ["-e", "A*X=1", "-v", "A=1", "-u", "\r\x1b[K"], 2,
     "", refused("-u \\r\\e[K: no variable \\r\\e[K in the equation", usage=False)),
    ("C1 control quoted", ["--\u009b31m"], 2, "", refused("unknown option '--\\x9b31m'")),
    ("C1 control byte quoted", [b"/\x9b"], 2, "", refused("unknown switch '/\\x9b'")),
    ("C1 control in the equation", ["-e", "X=1\u009b2J"], 2, "",
     refused("Equation holds a control character", usage=False)),
    # Nor can bytes that are no UTF-8, nor an invisible character that
    # hides or turns round the rest of the line.
    ("invalid UTF-8 quoted", ["-e", "A*X=1", "-v", b"A\xff=1"], 2, "",
     refused("-v A\\xff=1: no variable A\\xff in the equation", usage=False)),
    ("reversing character quoted", ["-e", "A*X=1", "-v", "A=1", "-u", "X\u202e1"], 2, "",
     refused("-u X\\u{202e}1: no variable X\\u{202e}1 in the equation", usage=False)),
    ("zero-width space quoted in the refusal too", ["-e", "X=1", "-r", "\u200b1:2"], 2, "",
     refused("-r \\u{200b}1:2: Amount is not a valid Number: LOW: \\u{200b}1  Incorrect "
             "Constant", usage=False)),
    ("long argument cut", ["x" * 100000], 2, "",
     refused("unexpected argument '" + "x" * 61 + "...'")),
]

def proven(value):
    """A thorough root that changes sign and is proven unique."""
    return {"value": value, "kind": "sign change", "unique": True}


# name, arguments, exit status, the object on standard output, standard
# error; --json is added to the arguments.
JSON_CASES = [
    ("json solved", ["-e", "x^2-2=0", "-r", "0:2*PI"], 0,
     {"version": 1, "equation": "x^2-2=0", "unknown": "X",
      "range": {"low": 0, "high": 6.28318530718},
      "status": "solved", "roots": [proven(1.414213562373)], "proof": "complete"}, ""),
    ("json none", ["-e", "X^2+1=0"], 1,
     {"version": 1, "equation": "X^2+1=0", "unknown": "X", "range": {"low": -10, "high": 10},
      "status": "none", "roots": [], "proof": "complete"}, ""),
    ("json incomplete", ["-e", "SIN(PI*X)=0", "-r", "0.5:21.5"], 3,
     {"version": 1, "equation": "SIN(PI*X)=0", "unknown": "X", "range": {"low": 0.5, "high": 21.5},
      "status": "incomplete", "roots": [proven(n) for n in range(1, 21)], "proof": "complete",
      "reason": "More solutions lie in the range: the lowest 20 are listed."}, ""),
    ("json holds", ["-e", "INT(X)=2", "-r", "0:5"], 4,
     {"version": 1, "equation": "INT(X)=2", "unknown": "X", "range": {"low": 0, "high": 5},
      "status": "holds", "roots": [], "holds": {"low": 2, "high": 2.999999999996}}, ""),
    ("json default search", ["-e", "SIN(X)=0", "-r", "-1:1", "-d"], 0,
     {"version": 1, "equation": "SIN(X)=0", "unknown": "X", "range": {"low": -1, "high": 1},
      "status": "solved", "roots": [{"value": 0}]}, ""),
    ("json escapes", ["-e", 'X"\\=2'], 0,
     {"version": 1, "equation": 'X"\\=2', "unknown": 'X"\\', "range": {"low": -10, "high": 10},
      "status": "solved", "roots": [proven(2)], "proof": "complete"}, ""),
    ("json compile error", ["-e", "(X=1"], 2,
     {"version": 1, "status": "error", "equation": "(X=1",
      "message": "Unbalanced number of parenthesis", "exit": 2},
     "tarnwhistle: Unbalanced number of parenthesis\n"),
    ("json bad value", ["-e", "A*X=1", "-v", "A=1/0"], 2,
     {"version": 1, "status": "error", "equation": "A*X=1",
      "message": "-v A=1/0: Number in Error: " + NO_VALUE, "exit": 2},
     refused("-v A=1/0: Number in Error: " + NO_VALUE, usage=False)),
    ("json usage error", ["-e", "X=1", "-r", "5"], 2,
     {"version": 1, "status": "error", "equation": "X=1",
      "message": "-r needs LOW:HIGH, not '5'", "exit": 2},
     refused("-r needs LOW:HIGH, not '5'")),
]

# The dialogue's switches, in plain mode: x^2-2=0 on the first range, then Q.
DIALOGUE_INPUT = "\nx^2-2=0\n0\n0\nq\n"
DIALOGUE_CASES = [[], ["/a"], ["-a"], ["/g"], ["/g", "/a"], ["/a", "/t", "/g"]]


def run(binary, arguments, stdin=""):
    return subprocess.run([binary] + arguments, input=stdin, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True, timeout=60)


def one_case(binary, arguments, status, output, errors):
    result = run(binary, arguments)
    assert result.stdout == output, "stdout %r, expected %r" % (result.stdout, output)
    assert result.stderr == errors, "stderr %r, expected %r" % (result.stderr, errors)
    assert result.returncode == status, "status %d" % result.returncode


def one_json_case(binary, arguments, status, expected, errors):
    result = run(binary, arguments + ["--json"])
    read = subprocess.run([sys.executable, "-m", "json.tool"], input=result.stdout,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=60)
    assert read.returncode == 0, "json.tool: %s on %r" % (read.stderr, result.stdout)
    assert result.stdout.count("\n") == 1, "stdout %r" % result.stdout
    assert json.loads(read.stdout) == expected, "stdout %r, expected %r" % (result.stdout,
                                                                            expected)
    assert result.stderr == errors, "stderr %r, expected %r" % (result.stderr, errors)
    assert result.returncode == status, "status %d" % result.returncode


# A batch: one problem per line, with -v K=2 -v Q=5 shared (Q is in no
# equation); the answers, each with its line, in order.
BATCH_PROBLEMS = [
    ('{"equation": "A*X+B=0", "values": {"A": 2, "B": "3"}}',
     {"status": "solved", "roots": [proven(-1.5)], "unknown": "X"}),
    ('{"equation": "X=K*2", "range": [0, "2*PI"]}',
     {"status": "solved", "roots": [proven(4)], "range": {"low": 0, "high": 6.28318530718}}),
    ('{"equation": "X=K", "values": {"K": 7}, "search": "default"}',
     {"status": "solved", "roots": [{"value": 7}]}),
    ('{"equation": "X^2+1=0"}', {"status": "none", "roots": []}),
    ('{"equation": "SIN(PI*X)=0", "range": [0.5, 21.5]}', {"status": "incomplete"}),
    ('{"equation": "INT(X)=2", "range": [0, 5]}',
     {"status": "holds", "holds": {"low": 2, "high": 2.999999999996}}),
    ('{"equation": "(X-2)/LNE(X/2)=2", "range": [1.5, 3]}', {"status": "undecided"}),
    ("", None),
    ('{"equation": "(X=1"}',
     {"status": "error", "message": "Unbalanced number of parenthesis", "exit": 2}),
    ("not a problem",
     {"status": "error", "equation": None, "message": "not JSON: a value expected at byte 1",
      "exit": 2}),
    ('{"equation": "X=1", "valeus": {}}',
     {"status": "error", "message": 'unknown member "valeus"', "exit": 2}),
    ('{"equation": "X=3"}', {"status": "solved", "roots": [proven(3)]}),
]


def batch_of_problems(binary):
    text = "".join(line + "\n" for line, _ in BATCH_PROBLEMS)
    with tempfile.NamedTemporaryFile("w", suffix=".jsonl") as problems:
        problems.write(text)
        problems.flush()
        for source, stdin in ((problems.name, ""), ("-", text)):
            result = run(binary, ["--batch", source, "-v", "K=2", "-v", "Q=5"], stdin)
            lines = result.stdout.splitlines()
            expected = [(number, answer) for number, (_, answer) in
                        enumerate(BATCH_PROBLEMS, start=1) if answer is not None]
            assert len(lines) == len(expected), result.stdout
            for line, (number, answer) in zip(lines, expected):
                read = subprocess.run([sys.executable, "-m", "json.tool"], input=line,
                                      stdout=subprocess.PIPE, text=True, timeout=60)
                assert read.returncode == 0, line
                got = json.loads(read.stdout)
                assert got["version"] == 1 and got["line"] == number, line
                for key, value in answer.items():
                    assert got[key] == value, "line %d: %s is %r, expected %r" % (
                        number, key, got.get(key), value)
            assert result.stderr == "", result.stderr
            # A line that is no problem makes the status 2.
            assert result.returncode == 2, "status %d" % result.returncode
    good = "".join(line + "\n" for line, answer in BATCH_PROBLEMS
                   if answer is None or answer.get("exit") is None)
    result = run(binary, ["--batch", "-", "-v", "K=2", "-v", "Q=5"], good)
    assert result.returncode == 0, "status %d: %s" % (result.returncode, result.stdout)


def dialogue_switches(binary):
    for arguments in DIALOGUE_CASES:
        result = run(binary, arguments, DIALOGUE_INPUT)
        assert result.returncode == 0, "%s: status %d" % (arguments, result.returncode)
        assert "Solutions found :" in result.stdout, "%s: %s" % (arguments, result.stdout)
        assert result.stderr == "", "%s: %r" % (arguments, result.stderr)


def thorough_search_in_a_small_stack(binary):
    """/a keeps its sample table off the stack: a pass runs with 128 KiB."""
    def small_stack():
        resource.setrlimit(resource.RLIMIT_STACK, (128 * 1024, 128 * 1024))
    result = subprocess.run([binary, "/a"], input=DIALOGUE_INPUT, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True, timeout=60,
                            preexec_fn=small_stack)
    assert result.returncode == 0, "status %d" % result.returncode
    assert "1.414213562" in result.stdout, result.stdout


def output_that_fails(binary):
    with open("/dev/full", "w") as full:
        result = subprocess.run([binary, "-e", "x=1"], stdout=full, stderr=subprocess.PIPE,
                                text=True, timeout=60)
    assert result.returncode == 101, "status %d" % result.returncode
    assert result.stderr == ("tarnwhistle: standard output could not be written: "
                             "No space left on device\n"), result.stderr


def one_shot_in_a_terminal(binary):
    """On a terminal too, the solutions alone: no screen drawn, the terminal
    left as it was."""
    with Terminal([binary, "-e", "x^2-2=0"]) as term:
        assert term.wait_exit() == 0
        rows = term.screen()
        assert rows[:3] == ["-1.4142135624E+00", "1.4142135624E+00", ""], rows
        assert terminal_restored(term.stty_after()), "terminal modes changed"


def section(text, name):
    """The text of section `name` of the rendered manual."""
    match = re.search(r"^%s\n(.*?)(?=^[A-Z][A-Z ]+\n)" % re.escape(name), text,
                      re.MULTILINE | re.DOTALL)
    assert match, "no section " + name
    return match.group(1)


def documents_agree(installed):
    """The help, the manual and the README list the same switches, options
    and one-shot exit statuses."""
    manual = subprocess.run(["man", "-l", installed.manual], stdout=subprocess.PIPE,
                            text=True, env=dict(os.environ, MANWIDTH="80"),
                            check=True).stdout
    manual = re.sub(".\b", "", manual)
    with open(README) as f:
        readme = f.read()
    options = section(manual, "OPTIONS")
    exit_status = section(manual, "EXIT STATUS")
    for word in ("/t", "/n", "/a", "/g", "-e", "-v", "-u", "-r", "-d", "-a", "--json",
                 "--help", "-h", "--version", "--equation", "--value", "--unknown", "--range",
                 "--default-search", "--thorough", "--graph", "--trace", "--single-step",
                 "--batch"):
        assert word in help_text(), word + " not in --help"
        assert re.search(r"^ {7}(\S+, )*%s(?![\w-])" % re.escape(word), options, re.MULTILINE), \
            word + " not in the manual's OPTIONS"
        assert "`" + word in readme, word + " not in the README"
    for line in USAGE.splitlines():
        usage = line.replace("Usage:", "").strip()
        assert usage in readme, "README lacks " + usage
        assert " ".join(usage.split()) in " ".join(section(manual, "SYNOPSIS").split()), \
            "SYNOPSIS lacks " + usage
    for code in (0, 1, 2, 3, 4, 5):
        assert re.search(r"^ +%d +\S" % code, exit_status, re.MULTILINE), code
        assert "| %d |" % code in readme, "README lacks status %d" % code
        assert " %d " % code in " ".join(help_text().split()), "--help lacks status %d" % code


def main():
    results = Results()
    with Installed(sys.argv[1]) as installed:
        for name, arguments, status, output, errors in CASES:
            results.run(name, one_case, installed.binary, arguments, status, output, errors)
        for name, arguments, status, expected, errors in JSON_CASES:
            results.run(name, one_json_case, installed.binary, arguments, status, expected,
                        errors)
        for test in (batch_of_problems, dialogue_switches, thorough_search_in_a_small_stack,
                     output_that_fails, one_shot_in_a_terminal):
            results.run(test.__name__, test, installed.binary)
        results.run("documents_agree", documents_agree, installed)
    return results.finish()


if __name__ == "__main__":
    sys.exit(main())
