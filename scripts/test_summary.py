#!/usr/bin/env python3
"""The end of make test: one line per suite of every build's ctest run, the
skipped tests with the reason each gave, and the run's whole time.

    test_summary.py START-SECONDS NAME=JUNIT.xml...

A suite is the first word of a test's name (numbers, compiler, ..., e2e,
fuzz); JUNIT.xml is what ctest --output-junit wrote for the build NAME.
"""

import os
import re
import sys
import time
import xml.etree.ElementTree as ElementTree


def read_runs(junit_path):
    """(suite, test, status, seconds, output) for each test in the file."""
    runs = []
    for case in ElementTree.parse(junit_path).getroot().iter("testcase"):
        name = case.get("name")
        status = case.get("status")
        if case.find("skipped") is not None:
            status = "skipped"
        elif status == "run":
            status = "passed"
        elif status == "fail":
            status = "failed"
        output = case.findtext("system-out") or ""
        runs.append((name.split(".")[0], name, status, float(case.get("time") or 0), output))
    return runs


def skip_reason(output):
    """What a skipped gtest case said after "Skipped"; else its last line."""
    match = re.search(r"Skipped\n(.+)", output)
    if match:
        return match.group(1).strip()
    lines = [line for line in output.splitlines() if line.strip()]
    return lines[-1].strip() if lines else "no reason given"


def counts(runs):
    """"40 passed" with the failed and skipped, when there are any."""
    parts = []
    for status in ("passed", "failed", "skipped"):
        n = sum(1 for run in runs if run[2] == status)
        if n or status == "passed":
            parts.append("%d %s" % (n, status))
    return ", ".join(parts)


def main():
    start = float(sys.argv[1])
    builds = [argument.split("=", 1) for argument in sys.argv[2:]]
    # A build that failed before its tests ran left no file.
    missing = [build for build, path in builds if not os.path.exists(path)]
    runs = {build: [] if build in missing else read_runs(path) for build, path in builds}
    suites = sorted({run[0] for build_runs in runs.values() for run in build_runs})
    print()
    print("Summary (test seconds summed)")
    for suite in suites:
        cells = []
        for build, _ in builds:
            mine = [run for run in runs[build] if run[0] == suite]
            if mine:
                cells.append("%s: %s in %.1f s" % (build, counts(mine), sum(r[3] for r in mine)))
        print("  %-10s %s" % (suite, "; ".join(cells)))
    for build, _ in builds:
        for run in runs[build]:
            if run[2] == "skipped":
                print("  skipped in %s: %s: %s" % (build, run[1], skip_reason(run[4])))
    for build in missing:
        print("  %s: no results (it failed before its tests ran)" % build)
    every = [run for build_runs in runs.values() for run in build_runs]
    minutes, seconds = divmod(int(time.time() - start), 60)
    print("make test: %s, in %d min %02d s" % (counts(every), minutes, seconds))


if __name__ == "__main__":
    main()
