"""Measures quarlin against the machine's own floors and prints the figures.

Called by bench/run once the release program and the tools in bench/ are
built. For each format and size it generates one input, then times on it,
in the same run: `wc -l`, `cat` to a file, the floor of its format
(bench/copy_floor for DEF, bench/ent_floor for ENT), for ENT also the
read-and-parse floor, and the conversion to a named output. Two real files
of the corpus compare whole processes with `cat`, on standard output. A
generated tree of source files compares `-scan` of the tree with `-scan` of
the same bytes as one file and with `cat` of its files to one file. Sizes
are in MiB (2^20 bytes).
"""

import argparse
import os
import platform
import shutil
import statistics
import subprocess
import sys

MIB = 1 << 20

# The real files of the small-file figures, in the corpus.
SMALL_FILES = {
    "def": "def/gtkradiant-gamepacks/ZeroRadiant/installs/Q3Pack/install/baseq3/scripts/entities.def",
    "ent": "ent/trenchbroom/app/TrenchBroom/resources/games/Quake3/entities.ent",
}

# What each format's conversion is judged against.
FLOOR_OF = {"def": "copy", "ent": "floor"}


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="build directory")
    parser.add_argument("--program", help="the converter to measure (default: the one in --build),"
                        " e.g. an older build to compare with")
    parser.add_argument("--dir", default="/tmp/quarlin-bench", help="scratch directory")
    parser.add_argument("--sizes", default="1,10,100,1000",
                        help="input sizes in MiB; empty for none (nor the small real files)")
    parser.add_argument("--formats", default="def,ent")
    parser.add_argument("--runs", type=int, default=5, help="measured runs per figure")
    parser.add_argument("--small-runs", type=int, default=101,
                        help="measured runs of each small real file")
    parser.add_argument("--corpus",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                             "..", "..", "shared", "corpus"),
                        help="the corpus that holds the small real files")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--tree-sizes", default="20,100",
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
        """Generates an input and writes it out to the disk, so that its
        write-back does not fall on the turns measured on it."""
        path = os.path.join(self.dir, name)
        subprocess.run([self.tool("generate_input"), fmt, size, str(self.seed), path],
                       check=True)
        os.sync()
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
        """The seconds of each turn and the peak resident KiB of each command
        of `commands` (name: (command, stdout, written)). The commands take
        turns, so that a change in the machine's load falls on all of them
        alike, and the n-th turns of two commands can be divided. A turn of
        one run follows a round of turns that is not measured; a turn of
        several runs starts with one that is not."""
        samples = {name: [] for name in commands}
        peaks = {name: 0 for name in commands}
        warm_up = 0 if runs_per_turn == 1 else 1
        for round_number in range(turns + (1 if runs_per_turn == 1 else 0)):
            for name, (command, stdout, written) in commands.items():
                seconds, peak_kib = self.run_turn(command, stdout, written, runs_per_turn, warm_up)
                if round_number > 0 or runs_per_turn > 1:
                    samples[name].append(seconds)
                    peaks[name] = max(peaks[name], peak_kib)
        return samples, peaks

    def copy_command(self, path):
        copy = path + ".copy"
        return (["cat", path], copy, copy)

    def floor_command(self, tool, path):
        copy = path + ".copy"
        return ([self.tool(tool), path, copy], None, copy)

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
    factor = 1.1 if fmt == "def" else 2.5
    return factor * input_bytes + 16 * MIB


def milliseconds(seconds):
    return "%.1f ms" % (seconds * 1000) if seconds < 10 else "%.2f s" % seconds


def pairwise_ratio(samples, name, floor):
    """The median of the ratios of the n-th turns of `name` and `floor`."""
    return statistics.median(a / b for a, b in zip(samples[name], samples[floor]))


def measure_size(bench, fmt, mib, runs):
    path = bench.generate(fmt, "%dM" % mib, "input-%d.%s" % (mib, fmt))
    row = {"format": fmt, "mib": mib, "bytes": os.path.getsize(path)}
    commands = {"wc": (["wc", "-l", path], None, None), "cat": bench.copy_command(path)}
    if fmt == "def":
        commands["copy"] = bench.floor_command("copy_floor", path)
    else:
        commands["floor"] = bench.floor_command("ent_floor", path)
        commands["parse"] = ([bench.tool("ent_parse_floor"), path], None, None)
    commands["time"] = bench.conversion_command(path)
    samples, peaks = bench.measure_together(runs, commands)
    for name in commands:
        row[name] = statistics.median(samples[name])
        if name != "time":
            row["× " + name] = pairwise_ratio(samples, "time", name)
    row["kib"] = peaks["time"]
    os.remove(path)
    return row


def print_size_table(rows):
    print("| input | conversion | MiB/s | peak RSS (limit) | wc -l | cat > file | "
          "copy or ENT floor | parse floor | × wc -l | × cat | × floor | × parse |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|")
    for row in rows:
        rss = row["kib"] * 1024
        limit = memory_limit(row["format"], row["bytes"])
        floor = FLOOR_OF[row["format"]]
        parse = row.get("parse")
        print("| %s %d MiB | %s | %.0f | %.0f MiB (%.0f) | %s | %s | %s | %s | %.2f | %.2f | %.2f | %s |"
              % (row["format"].upper(), row["mib"], milliseconds(row["time"]),
                 row["bytes"] / MIB / row["time"], rss / MIB, limit / MIB,
                 milliseconds(row["wc"]), milliseconds(row["cat"]), milliseconds(row[floor]),
                 milliseconds(parse) if parse else "–",
                 row["× wc"], row["× cat"], row["× " + floor],
                 "%.2f" % row["× parse"] if parse else "–"))


def print_growth(rows):
    by_size = {(row["format"], row["mib"]): row for row in rows}
    for (fmt, mib), big in sorted(by_size.items()):
        small = by_size.get((fmt, mib // 10))
        if mib < 10 or small is None:
            continue
        floor = FLOOR_OF[fmt]
        print("%s growth from %d to %d MiB: time × %.2f, memory × %.2f, ratio to the floor × %.2f"
              % (fmt.upper(), mib // 10, mib, big["time"] / small["time"],
                 big["kib"] / small["kib"], big["× " + floor] / small["× " + floor]))


def measure_small(bench, fmt, path, runs):
    # Turns of many runs: a process of a millisecond is best timed in a row.
    turns = 10
    output = os.path.join(bench.dir, "small-output")
    samples, peaks = bench.measure_together(
        turns, {"cat": (["cat", path], output, output),
                "time": ([bench.quarlin, path], output, output)},
        runs_per_turn=max(1, runs // turns))
    return {"format": fmt, "name": os.path.basename(path), "bytes": os.path.getsize(path),
            "cat": statistics.median(samples["cat"]), "time": statistics.median(samples["time"]),
            "× cat": pairwise_ratio(samples, "time", "cat"), "kib": peaks["time"]}


def print_small_table(rows):
    print("| real file, to standard output | conversion process | cat process | × cat | peak RSS |")
    print("|---|---|---|---|---|")
    for row in rows:
        print("| %s %s (%d KiB) | %.2f ms | %.2f ms | %.2f | %.1f MiB |" % (
            row["format"].upper(), row["name"], row["bytes"] // 1024, row["time"] * 1000,
            row["cat"] * 1000, row["× cat"], row["kib"] / 1024))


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
    # The same bytes as one file, in the order in which the scan reads them.
    whole = directory + ".c"
    with open(whole, "wb") as joined:
        for path in paths:
            with open(path, "rb") as part:
                shutil.copyfileobj(part, joined)
    os.sync()
    output = directory + ".fgd"
    copy = directory + ".copy"
    commands = {"cat": (["cat"] + paths, copy, copy),
                "one": ([bench.quarlin, "-scan", whole, output], None, output),
                "time": ([bench.quarlin, "-scan", directory, output], None, output)}
    samples, peaks = bench.measure_together(runs, commands)
    # The text that the scan holds until it writes: its output, less the header.
    subprocess.run([bench.quarlin, "-scan", directory, output], check=True, capture_output=True)
    row = {"mib": mib, "files": len(paths), "bytes": sum(os.path.getsize(path) for path in paths),
           "largest": max(os.path.getsize(path) for path in paths),
           "fgd": os.path.getsize(output), "cat": statistics.median(samples["cat"]),
           "one": statistics.median(samples["one"]), "time": statistics.median(samples["time"]),
           "× cat": pairwise_ratio(samples, "time", "cat"),
           "× one": pairwise_ratio(samples, "time", "one"), "kib": peaks["time"]}
    os.remove(output)
    os.remove(whole)
    shutil.rmtree(directory)
    return row


def print_tree_table(rows):
    print("| source tree | files | -scan | -scan of one file of the same bytes | cat > file | "
          "× one file | × cat | peak RSS | largest file | FGD text |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for row in rows:
        print("| %.1f MiB | %d | %s | %s | %s | %.2f | %.2f | %.1f MiB | %.0f KiB | %.1f MiB |" % (
            row["bytes"] / MIB, row["files"], milliseconds(row["time"]), milliseconds(row["one"]),
            milliseconds(row["cat"]), row["× one"], row["× cat"], row["kib"] / 1024,
            row["largest"] / 1024, row["fgd"] / MIB))


def print_targets(rows, small_rows, tree_rows):
    """One line per target: the figure it is judged by, and whether it is met."""
    by_size = {(row["format"], row["mib"]): row for row in rows}
    checks = []  # (target, measured figure, met)
    ratio = lambda name, value, limit: (name, "%.2f" % value, value <= limit)
    for (fmt, mib), row in sorted(by_size.items()):
        if mib == 100 and fmt == "def":
            checks.append(ratio("DEF 100 MiB: time ≤ 1.25 × copy floor", row["× copy"], 1.25))
        if mib == 100 and fmt == "ent":
            checks.append(ratio("ENT 100 MiB: time ≤ 1.15 × ENT floor", row["× floor"], 1.15))
        small = by_size.get((fmt, mib // 10))
        if mib == 1000 and small is not None:
            floor = FLOOR_OF[fmt]
            checks.append(ratio("%s: ratio to the floor at 1000 MiB ≤ 1.1 × the one at 100 MiB"
                                % fmt.upper(), row["× " + floor] / small["× " + floor], 1.1))
        if mib >= 100:
            factor = 1.1 if fmt == "def" else 2.5
            rss = row["kib"] * 1024
            checks.append(("%s %d MiB: peak RSS ≤ %.1f × input + 16 MiB" % (fmt.upper(), mib, factor),
                           "%.2f × input" % (rss / row["bytes"]),
                           rss <= memory_limit(fmt, row["bytes"])))
    for row in small_rows:
        limit = 1.1 if row["format"] == "def" else 1.15
        checks.append(ratio("%s %s: process ≤ %.2f × cat process" % (
            row["format"].upper(), row["name"], limit), row["× cat"], limit))
    for row in tree_rows:
        if row["mib"] == 100:
            checks.append(ratio("-scan of a tree of %d files, 100 MiB: ≤ 1.2 × -scan of the same "
                                "bytes as one file" % row["files"], row["× one"], 1.2))
    print("| target | measured | met |")
    print("|---|---|---|")
    for name, measured, met in checks:
        print("| %s | %s | %s |" % (name, measured, "yes" if met else "no"))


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
    small_rows = []
    for fmt in formats if sizes else []:
        path = os.path.join(arguments.corpus, SMALL_FILES[fmt])
        if not os.path.exists(path):
            print("%s not found: no small-file figure for %s" % (path, fmt.upper()),
                  file=sys.stderr)
            continue
        print("measuring %s" % path, file=sys.stderr, flush=True)
        small_rows.append(measure_small(bench, fmt, path, arguments.small_runs))
    tree_rows = []
    for mib in [int(size) for size in arguments.tree_sizes.split(",") if size]:
        print("measuring -scan of a %d MiB tree" % mib, file=sys.stderr, flush=True)
        tree_rows.append(measure_tree(bench, mib, arguments.tree_files, arguments.runs))
    shutil.rmtree(arguments.dir, ignore_errors=True)

    if sizes:
        print("Median of %d runs, the commands of one input taking turns; MiB/s: MiB per "
              "second; each ratio is the median of the ratios of the conversion's turns to "
              "the same turns of a floor." % arguments.runs)
        print()
        print_size_table(rows)
        print()
        print_growth(rows)
        print()
        print("Each whole process, output to a file through standard output, the two taking "
              "turns of %d runs ten times; the median of those turns' medians, and of their "
              "ratios:" % max(1, arguments.small_runs // 10))
        print()
        print_small_table(small_rows)
        print()
    if tree_rows:
        print("-scan of a generated tree of source files against -scan of the same bytes as "
              "one file and cat of its files to one file, taking turns; median of %d runs:"
              % arguments.runs)
        print()
        print_tree_table(tree_rows)
        print()
    print_targets(rows, small_rows, tree_rows)


if __name__ == "__main__":
    main()
