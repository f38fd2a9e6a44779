"""Measures quarlin against the machine's own floors and prints the figures.

Called by bench/run once the release program and the tools in bench/ are
built. For each format and size it generates one input, then times
`wc -l` of it, `cat` of it to a file, for ENT the read-and-parse floor,
and the conversion, all on the same file in the same run. A 100 KiB input
compares whole-process times with `cat`. A generated tree of source files
compares `-scan` of the tree with `cat` of its files to one file. Sizes are
in MiB (2^20 bytes).
"""

import argparse
import os
import platform
import shutil
import statistics
import subprocess
import sys

MIB = 1 << 20


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="build directory")
    parser.add_argument("--program", help="the converter to measure (default: the one in --build),"
                        " e.g. an older build to compare with")
    parser.add_argument("--dir", default="/tmp/quarlin-bench", help="scratch directory")
    parser.add_argument("--sizes", default="1,10,100,1000",
                        help="input sizes in MiB; empty for none (nor the 100 KiB input)")
    parser.add_argument("--formats", default="def,ent")
    parser.add_argument("--runs", type=int, default=5, help="measured runs per figure")
    parser.add_argument("--small-runs", type=int, default=101,
                        help="measured runs for the 100 KiB input")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--tree-sizes", default="20",
                        help="total sizes in MiB of the source trees that -scan reads; empty for none")
    parser.add_argument("--tree-files", type=int, default=600, help="files in each source tree")
    return parser.parse_args()


class Bench:
    def __init__(self, arguments):
        self.build = arguments.build
        self.dir = arguments.dir
        self.seed = arguments.seed
        self.quarlin = arguments.program or os.path.join(self.build, "quarlin")
        self.tool = lambda name: os.path.join(self.build, "bench", name)

    def generate(self, fmt, size, name):
        path = os.path.join(self.dir, name)
        subprocess.run([self.tool("generate_input"), fmt, size, str(self.seed), path],
                       check=True)
        return path

    def run_turn(self, command, stdout, written, runs, warm_up):
        """Median seconds and peak resident KiB of `runs` runs of `command`,
        after `warm_up` runs that are not measured. Its standard output goes
        to `stdout` (or /dev/null); the file it writes, `written`, is removed
        before each run and after the last."""
        options = ["-n", str(runs), "-w", str(warm_up)]
        if stdout is not None:
            options += ["-o", stdout]
        if written is not None:
            options += ["-r", written]
        result = subprocess.run([self.tool("measure")] + options + ["--"] + command,
                                check=True, capture_output=True, text=True)
        if written is not None and os.path.exists(written):
            os.remove(written)
        seconds, peak_kib = result.stdout.split()
        return float(seconds), int(peak_kib)

    def measure_together(self, turns, commands, runs_per_turn=1):
        """The median seconds and the peak resident KiB of each command of
        `commands` (name: (command, stdout, written)). The commands take
        turns, so that a change in the machine's load falls on all of them
        alike. A turn of one run follows a round of turns that is not
        measured; a turn of several runs starts with one that is not."""
        samples = {name: [] for name in commands}
        peaks = {name: 0 for name in commands}
        warm_up = 0 if runs_per_turn == 1 else 1
        for round_number in range(turns + (1 if runs_per_turn == 1 else 0)):
            for name, (command, stdout, written) in commands.items():
                seconds, peak_kib = self.run_turn(command, stdout, written, runs_per_turn, warm_up)
                if round_number > 0 or runs_per_turn > 1:
                    samples[name].append(seconds)
                    peaks[name] = max(peaks[name], peak_kib)
        return {name: (statistics.median(times), peaks[name]) for name, times in samples.items()}

    def copy_command(self, path):
        copy = path + ".copy"
        return (["cat", path], copy, copy)

    def conversion_command(self, path):
        output = path + ".fgd"
        return ([self.quarlin, path, output], None, output)

    def ent_available(self):
        path = os.path.join(self.dir, "probe.ent")
        with open(path, "w") as probe:
            probe.write('<classes><point name="a"/></classes>\n')
        result = subprocess.run([self.quarlin, path, "-"], capture_output=True)
        os.remove(path)
        return result.returncode == 0


def memory_limit(fmt, input_bytes):
    factor = 2.5 if fmt == "def" else 4.0
    return factor * input_bytes + 16 * MIB


def milliseconds(seconds):
    return "%.1f ms" % (seconds * 1000) if seconds < 10 else "%.2f s" % seconds


def measure_size(bench, fmt, mib, runs):
    path = bench.generate(fmt, "%dM" % mib, "input-%d.%s" % (mib, fmt))
    row = {"format": fmt, "mib": mib, "bytes": os.path.getsize(path)}
    commands = {"wc": (["wc", "-l", path], None, None), "cat": bench.copy_command(path)}
    if fmt == "ent":
        commands["parse"] = ([bench.tool("ent_parse_floor"), path], None, None)
    commands["time"] = bench.conversion_command(path)
    for name, (seconds, peak_kib) in bench.measure_together(runs, commands).items():
        row[name] = seconds
        if name == "time":
            row["kib"] = peak_kib
    os.remove(path)
    return row


def print_size_table(rows):
    print("| input | conversion | MiB/s | peak RSS (limit) | wc -l | cat > file | "
          "parse floor | × wc -l | × cat | × parse |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for row in rows:
        rss = row["kib"] * 1024
        limit = memory_limit(row["format"], row["bytes"])
        parse = row.get("parse")
        print("| %s %d MiB | %s | %.0f | %.0f MiB (%.0f) | %s | %s | %s | %.2f | %.2f | %s |" % (
            row["format"].upper(), row["mib"], milliseconds(row["time"]),
            row["bytes"] / MIB / row["time"], rss / MIB, limit / MIB,
            milliseconds(row["wc"]), milliseconds(row["cat"]),
            milliseconds(parse) if parse else "–",
            row["time"] / row["wc"], row["time"] / row["cat"],
            "%.2f" % (row["time"] / parse) if parse else "–"))


def print_growth(rows):
    by_size = {(row["format"], row["mib"]): row for row in rows}
    for (fmt, mib), big in sorted(by_size.items()):
        small = by_size.get((fmt, mib // 10))
        if mib < 10 or small is None:
            continue
        print("%s growth from %d to %d MiB: time × %.2f, memory × %.2f (limit 11)" % (
            fmt.upper(), mib // 10, mib, big["time"] / small["time"],
            big["kib"] / small["kib"]))


def measure_small(bench, fmt, runs):
    path = bench.generate(fmt, "100K", "small." + fmt)
    # Turns of many runs: a process of a millisecond is best timed in a row.
    turns = 10
    figures = bench.measure_together(
        turns, {"cat": bench.copy_command(path), "time": bench.conversion_command(path)},
        runs_per_turn=max(1, runs // turns))
    os.remove(path)
    return {"format": fmt, "cat": figures["cat"][0], "time": figures["time"][0],
            "kib": figures["time"][1]}


def print_small_table(rows):
    print("| 100 KiB input | conversion process | cat process | × cat | peak RSS |")
    print("|---|---|---|---|---|")
    for row in rows:
        print("| %s | %.2f ms | %.2f ms | %.2f | %.1f MiB |" % (
            row["format"].upper(), row["time"] * 1000, row["cat"] * 1000,
            row["time"] / row["cat"], row["kib"] / 1024))


def tree_files(directory):
    """The files below `directory`, in the byte order of their paths."""
    paths = []
    for root, _, names in os.walk(directory):
        paths += [os.path.join(root, name) for name in names]
    return sorted(paths, key=lambda path: path.encode())


def measure_tree(bench, mib, files, runs):
    directory = os.path.join(bench.dir, "tree-%d" % mib)
    subprocess.run([bench.tool("generate_input"), "tree", "%dM" % mib, str(bench.seed), directory,
                    str(files)], check=True)
    paths = tree_files(directory)
    output = directory + ".fgd"
    copy = directory + ".copy"
    commands = {"cat": (["cat"] + paths, copy, copy),
                "time": ([bench.quarlin, "-scan", directory, output], None, output)}
    figures = bench.measure_together(runs, commands)
    # The text that the scan holds until it writes: its output, less the header.
    subprocess.run([bench.quarlin, "-scan", directory, output], check=True, capture_output=True)
    row = {"mib": mib, "files": len(paths), "bytes": sum(os.path.getsize(path) for path in paths),
           "largest": max(os.path.getsize(path) for path in paths),
           "fgd": os.path.getsize(output), "cat": figures["cat"][0], "time": figures["time"][0],
           "kib": figures["time"][1]}
    os.remove(output)
    shutil.rmtree(directory)
    return row


def print_tree_table(rows):
    print("| source tree | files | -scan | cat > file | × cat | peak RSS | largest file | FGD text |")
    print("|---|---|---|---|---|---|---|---|")
    for row in rows:
        print("| %.1f MiB | %d | %s | %s | %.2f | %.1f MiB | %.0f KiB | %.1f MiB |" % (
            row["bytes"] / MIB, row["files"], milliseconds(row["time"]), milliseconds(row["cat"]),
            row["time"] / row["cat"], row["kib"] / 1024, row["largest"] / 1024, row["fgd"] / MIB))


def print_targets(rows, small_rows):
    """One line per target: the figure it is judged by, and whether it is met."""
    by_size = {(row["format"], row["mib"]): row for row in rows}
    checks = []
    for (fmt, mib), row in sorted(by_size.items()):
        if mib in (100, 1000) and fmt == "ent":
            checks.append(("ENT %d MiB: time ≤ 1.5 × parse floor" % mib,
                           row["time"] / row["parse"], 1.5))
        if mib in (100, 1000) and fmt == "def":
            checks.append(("DEF %d MiB: time ≤ 3 × cat > file" % mib, row["time"] / row["cat"], 3))
        limit = memory_limit(fmt, row["bytes"])
        checks.append(("%s %d MiB: peak RSS ≤ limit (%.0f MiB)" % (fmt.upper(), mib, limit / MIB),
                       row["kib"] * 1024 / limit, 1))
        small = by_size.get((fmt, mib // 10))
        if mib == 1000 and small is not None:
            checks.append(("%s 100 → 1000 MiB: time × ≤ 11" % fmt.upper(),
                           row["time"] / small["time"], 11))
            checks.append(("%s 100 → 1000 MiB: memory × ≤ 11" % fmt.upper(),
                           row["kib"] / small["kib"], 11))
    for row in small_rows:
        checks.append(("%s 100 KiB: process ≤ 1.5 × cat process" % row["format"].upper(),
                       row["time"] / row["cat"], 1.5))
    print("| target | measured | met |")
    print("|---|---|---|")
    for name, value, limit in checks:
        print("| %s | %.2f | %s |" % (name, value, "yes" if value <= limit else "no"))


def print_machine():
    model = ""
    try:
        with open("/proc/cpuinfo") as cpuinfo:
            for line in cpuinfo:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    print("Machine: %d cores%s, Linux %s" % (
        os.cpu_count(), ", " + model if model else "", platform.release()))


def main():
    arguments = parse_arguments()
    os.makedirs(arguments.dir, exist_ok=True)
    bench = Bench(arguments)
    formats = arguments.formats.split(",")
    if "ent" in formats and not bench.ent_available():
        print("ENT input is not supported by this build: measuring DEF only", file=sys.stderr)
        formats.remove("ent")
    sizes = [int(size) for size in arguments.sizes.split(",") if size]

    print_machine()
    rows = []
    for fmt in formats:
        for mib in sizes:
            print("measuring %s %d MiB" % (fmt.upper(), mib), file=sys.stderr, flush=True)
            rows.append(measure_size(bench, fmt, mib, arguments.runs))
    small_rows = [measure_small(bench, fmt, arguments.small_runs) for fmt in formats if sizes]
    tree_rows = []
    for mib in [int(size) for size in arguments.tree_sizes.split(",") if size]:
        print("measuring -scan of a %d MiB tree" % mib, file=sys.stderr, flush=True)
        tree_rows.append(measure_tree(bench, mib, arguments.tree_files, arguments.runs))
    shutil.rmtree(arguments.dir, ignore_errors=True)

    if sizes:
        print("Median of %d runs, the commands of one input taking turns; MiB/s: MiB per "
              "second; the ratios divide the conversion time by each floor." % arguments.runs)
        print()
        print_size_table(rows)
        print()
        print_growth(rows)
        print()
        print("Each whole process, the two taking turns of %d runs ten times; the median of "
              "those turns' medians:" % max(1, arguments.small_runs // 10))
        print()
        print_small_table(small_rows)
        print()
        print_targets(rows, small_rows)
    if tree_rows:
        print()
        print("-scan of a generated tree of source files against cat of its files to one file, "
              "taking turns; median of %d runs:" % arguments.runs)
        print()
        print_tree_table(tree_rows)


if __name__ == "__main__":
    main()
