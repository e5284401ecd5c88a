#!/usr/bin/env python3
"""Many equations solved without the dialogue: N problems through one
process with --batch, against N runs of -e, on the same problems.

    bench/batch_mode.py [path/to/tarnwhistle] [--count N] [--seed S]
                        [--repeat R] [--search thorough|default]

Reports the CPU time (user + system, of the program's processes alone) and
the wall time of each way, and the ratio of their CPU times, taken within
one run, the two ways alternated R times (the median of each). Wall time
is shown but not compared: on a shared host it swings far more than CPU
time does. Pin it (taskset -c 2 ...) for figures worth keeping. The answers
are checked so far as both ways must give the same roots for every
problem: a batch that answered something else would measure nothing.
It is run by hand, not by the tests.
"""

import argparse
import json
import os
import random
import resource
import statistics
import subprocess
import sys
import time


def number(value):
    return float(f"{value:.4g}")


# The equations of whole_program.py, with their values by name.
def problem(rnd):
    a, b, c = (rnd.uniform(-5, 5) for _ in range(3))
    p = rnd.uniform(0.5, 9)
    kinds = [
        ("X^2-" + str(number(p)) + "=0", {}),
        ("A*X+B=0", {"A": number(a or 1), "B": number(b)}),
        ("A*SIN(X)=B", {"A": number(a), "B": number(b)}),
        ("X^3-A*X=B", {"A": number(a), "B": number(b)}),
        ("EXP(X/10)=A", {"A": number(abs(a) + 0.1)}),
        ("LNE(X)=A", {"A": number(a / 2)}),
        ("COS(X)=X*A", {"A": number(a)}),
        ("SQR(X*PI)=A", {"A": number(abs(a))}),
        ("(X-A)*(X-B)*(X-C)=0", {"A": number(a), "B": number(b), "C": number(c)}),
        ("TAN(X)=A", {"A": number(a)}),
        ("ATN(X)+ASN(X/10)=A", {"A": number(a / 4)}),
        ("2^X-3*X=A", {"A": number(a)}),
    ]
    equation, values = rnd.choice(kinds)
    low = number(rnd.uniform(-10, 0))
    high = number(low + rnd.uniform(1, 20))
    return {"equation": equation, "values": values, "unknown": "X", "range": [low, high]}


def arguments(item):
    words = ["-e", item["equation"], "-u", "X", "-r", "%r:%r" % tuple(item["range"])]
    for name, value in item["values"].items():
        words += ["-v", "%s=%r" % (name, value)]
    return words


def child_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def roots(line):
    answer = json.loads(line)
    return answer["status"], [root["value"] for root in answer.get("roots", [])]


def run_batch(binary, items, search):
    text = "".join(json.dumps(item) + "\n" for item in items)
    cpu, wall = child_cpu(), time.perf_counter()
    result = subprocess.run([binary, "--batch", "-", "--" + search], input=text,
                            stdout=subprocess.PIPE, text=True, check=False)
    cpu, wall = child_cpu() - cpu, time.perf_counter() - wall
    lines = result.stdout.splitlines()
    assert result.returncode == 0 and len(lines) == len(items), (result.returncode, len(lines))
    return cpu, wall, [roots(line) for line in lines]


def run_one_by_one(binary, items, search):
    answers = []
    cpu, wall = child_cpu(), time.perf_counter()
    for item in items:
        result = subprocess.run([binary, "--json", "--" + search] + arguments(item),
                                stdout=subprocess.PIPE, text=True, check=False)
        answers.append(roots(result.stdout))
    return child_cpu() - cpu, time.perf_counter() - wall, answers


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("binary", nargs="?",
                        default=os.path.join(here, "..", "build-release", "tarnwhistle"))
    parser.add_argument("--count", type=int, default=10000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--search", choices=["thorough", "default-search"], default="thorough")
    args = parser.parse_args()

    rnd = random.Random(args.seed)
    items = [problem(rnd) for _ in range(args.count)]
    batch, single = [], []
    for _ in range(args.repeat):
        cpu, wall, batch_answers = run_batch(args.binary, items, args.search)
        batch.append((cpu, wall))
        cpu, wall, single_answers = run_one_by_one(args.binary, items, args.search)
        single.append((cpu, wall))
        if batch_answers != single_answers:
            bad = next(k for k, (a, b) in enumerate(zip(batch_answers, single_answers)) if a != b)
            print("the answers differ at problem %d: %r" % (bad + 1, items[bad]), file=sys.stderr)
            return 1

    def show(name, runs):
        cpu = statistics.median(run[0] for run in runs)
        wall = statistics.median(run[1] for run in runs)
        print(f"{name}: {args.count} problems in {cpu:.3f} s CPU ({wall:.3f} s wall), "
              f"{cpu / args.count * 1e6:.0f} us CPU per problem")
        return cpu

    batch_cpu = show("--batch, one process", batch)
    single_cpu = show("-e, one process each", single)
    print(f"--batch takes 1/{single_cpu / batch_cpu:.1f} of the CPU time of -e runs "
          f"(median of {args.repeat})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
