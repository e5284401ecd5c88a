#!/usr/bin/env python3
"""The whole program at work: 1,000 equations with their answers piped
through one process in plain mode.

    bench/whole_program.py [path/to/tarnwhistle ...] [--count N] [--seed S]
                           [--pipe] [--repeat R]

Reports equations per second of CPU time (user + system), the wall time
beside it, and the peak memory (resident set) of the process. The transcript goes to a file, or with --pipe through a pipe that
this script reads. It is run by hand, not by the tests. The answers are checked only
so far as every equation must reach its search: a script that falls out of
step with the dialogue would measure something else.

Given several programs (a change and a build of the code before it, say),
it runs them in turn R times on the same script, so that they share the
machine's moods, and reports each one's median against the first's, in CPU
time: on a shared machine wall time swings with the other work, CPU time
far less. Each run is pinned to one processor (--cpu) with taskset where
it is installed.
"""

import argparse
import os
import random
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TIME = "/usr/bin/time"


def number(value):
    return f"{value:.4g}"


# Each kind: the equation, then a function that gives the answers to the
# variable prompts in the order the variables first occur (the unknown is X).
def kinds(rnd):
    a, b, c = (rnd.uniform(-5, 5) for _ in range(3))
    p = rnd.uniform(0.5, 9)
    return [
        ("X^2-" + number(p) + "=0", []),
        ("A*X+B=0", [number(a or 1), "?", number(b)]),
        ("A*SIN(X)=B", [number(a), "?", number(b)]),
        ("X^3-A*X=B", ["?", number(a), number(b)]),
        ("EXP(X/10)=A", ["?", number(abs(a) + 0.1)]),
        ("LNE(X)=A", ["?", number(a / 2)]),
        ("COS(X)=X*A", ["?", number(a)]),
        ("SQR(X*PI)=A", ["?", number(abs(a))]),
        ("(X-A)*(X-B)*(X-C)=0", ["?", number(a), number(b), number(c)]),
        ("TAN(X)=A", ["?", number(a)]),
        ("ATN(X)+ASN(X/10)=A", ["?", number(a / 4)]),
        ("2^X-3*X=A", ["?", number(a)]),
    ]


def script(count, seed):
    rnd = random.Random(seed)
    lines = [""]  # the title screen
    for _ in range(count):
        equation, answers = rnd.choice(kinds(rnd))
        low = rnd.uniform(-10, 0)
        high = low + rnd.uniform(1, 20)
        lines += [equation, *answers, number(low), number(high), ""]
    lines.append("")  # an empty equation ends the run
    return "\n".join(lines) + "\n"


class Run:
    """One run of a program on the script: its time, peak memory and output."""

    def __init__(self, binary, script_path, scratch, pipe, cpu):
        output_path = os.path.join(scratch, "output.txt")
        rss_path = os.path.join(scratch, "rss.txt")
        if os.path.exists(rss_path):
            os.remove(rss_path)
        command = [binary]
        # The process forked from Python starts with Python's own pages,
        # which getrusage would count; time(1) forks a small process instead.
        if os.access(TIME, os.X_OK):
            command = [TIME, "-f", "%M", "-o", rss_path] + command
        if cpu is not None:
            command = ["taskset", "-c", str(cpu)] + command
        with open(script_path) as stdin, open(output_path, "w") as stdout:
            start = time.perf_counter()
            process = subprocess.Popen(command, stdin=stdin,
                                       stdout=subprocess.PIPE if pipe else stdout,
                                       stderr=subprocess.STDOUT)
            piped = process.stdout.read() if pipe else b""
            # wait4 gives the CPU time of the process and of the ones it
            # waited for: time(1) and the program (taskset execs the next).
            _, status, usage = os.wait4(process.pid, 0)
            self.elapsed = time.perf_counter() - start
            process.returncode = os.waitstatus_to_exitcode(status)
        self.cpu = usage.ru_utime + usage.ru_stime
        self.returncode = process.returncode
        if pipe:
            self.output = piped.decode("utf-8", "replace")
        else:
            with open(output_path) as f:
                self.output = f.read()
        if os.path.exists(rss_path):
            with open(rss_path) as f:
                self.peak_kib = int(f.read().split()[-1])
        else:
            self.peak_kib = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
            print("(no %s: the peak memory includes the fork of Python)" % TIME)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("binaries", nargs="*", metavar="binary",
                        default=[os.path.join(here, "..", "build", "tarnwhistle")])
    parser.add_argument("--count", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--pipe", action="store_true",
                        help="write the transcript to a pipe instead of a file")
    parser.add_argument("--repeat", type=int, default=1,
                        help="runs of each program, in turn")
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)),
                        help="the processor every run is pinned to")
    args = parser.parse_args()
    cpu = args.cpu if shutil.which("taskset") else None
    if cpu is None:
        print("(no taskset: the runs are not pinned)")

    text = script(args.count, args.seed)
    runs = {binary: [] for binary in args.binaries}
    with tempfile.TemporaryDirectory() as scratch:
        script_path = os.path.join(scratch, "script.txt")
        with open(script_path, "w") as f:
            f.write(text)
        for _ in range(args.repeat):
            for binary in args.binaries:
                run = Run(binary, script_path, scratch, args.pipe, cpu)
                searches = run.output.count("Looking for solutions")
                if run.returncode != 0 or searches != args.count:
                    print(f"{binary} out of step: exit code {run.returncode}, "
                          f"{searches} searches of {args.count}", file=sys.stderr)
                    print(run.output[-2000:], file=sys.stderr)
                    return 1
                runs[binary].append(run)

    first = None
    for binary, done in runs.items():
        cpu_time = statistics.median(run.cpu for run in done)
        elapsed = statistics.median(run.elapsed for run in done)
        first = first or (cpu_time, elapsed)
        print(f"{binary}: {args.count} equations in {cpu_time:.3f} s of CPU time, "
              f"{elapsed:.3f} s of wall time (medians of {len(done)}): "
              f"{args.count / cpu_time:.0f} equations per CPU second")
        print(f"  peak memory (max RSS): {max(run.peak_kib for run in done) / 1024:.1f} MiB")
        if len(runs) > 1:
            print(f"  {first[0] / cpu_time:.2f} times the first's speed in CPU time "
                  f"(wall time {first[1] / elapsed:.2f})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
