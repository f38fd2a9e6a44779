"""Measures quarlin against the machine's own floors and prints the figures.

Called by bench/run once the release program and the tools in bench/ are
built. The program measured ("now") and the programs it is compared with
(--compare, e.g. earlier releases) take turns with the floors on the same
inputs, so that a change in the machine's load falls on all of them alike:

- generated DEF and ENT inputs of each size, converted to a named output,
  against `wc -l`, `cat` to a file, the streaming floor (bench/stream_floor:
  256 KiB reads, each written to a temporary file, then a rename), for DEF
  the copy floor and for ENT the ENT floor (read, whole-document RapidXML
  parse, write) and the parse floor; and, at one size, the conversion with
  each option against the same conversion without it;
- two real files of the corpus, as whole processes writing to standard
  output, against `cat` of the same file;
- generated trees of source files, `-scan` of the tree against `-scan` of
  the same bytes as one file and `cat` of its files to one file;
- the peak memory of inputs made to be hard on it: one class of very many
  keys, one line of 100 MiB, comments between the classes, `-scan` of one
  large file, standard output.

Sizes are in MiB (2^20 bytes). Each ratio is the median of the ratios of
the n-th turns of the two commands.
"""

import argparse
import os
import platform
import shutil
import statistics
import subprocess
import sys

MIB = 1 << 20
REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The real files of the small-file figures, in the project's corpus; in
# another corpus, the largest file of the format.
SMALL_FILES = {
    "def": "def/gtkradiant-gamepacks/ZeroRadiant/installs/Q3Pack/install/baseq3/scripts/entities.def",
    "ent": "ent/trenchbroom/app/TrenchBroom/resources/games/Quake3/entities.ent",
}

# The floor that each format's conversion is judged against.
FLOOR_OF = {"def": "stream", "ent": "ent floor"}
FLOOR_TITLE = {"stream": "streaming floor", "ent floor": "ENT floor"}

# The options timed against the same conversion without them, by format.
OPTIONS_OF = {"def": ["-portable", "-quote-names", "-bob"], "ent": ["-portable", "-rich"]}

# The memory cases: (name, generator kind, size, options, output). The output
# is "file" (a named file) or "stdout"; -scan holds the FGD text whatever the
# output, standard output always.
MEMORY_CASES = [
    ("DEF, one class of 4.3 MB of keys", "def-keys", "4300K", [], "file"),
    ("ENT, one class of 178 MB of keys", "ent-keys", "178M", [], "file"),
    ("ENT, 60 MiB, a comment between each two classes", "ent-comments", "60M", [], "file"),
    ("DEF, one line of 100 MiB", "def-line", "100M", [], "file"),
    ("DEF, one line of 100 MiB, -portable", "def-line", "100M", ["-portable"], "file"),
    ("DEF 100 MiB to standard output", "def", "100M", [], "stdout"),
    ("-scan of one DEF of 200 MiB", "def", "200M", ["-scan"], "file"),
]


def default_corpus():
    """The folder that QUARLIN_CORPUS names; None when it names none."""
    named = os.environ.get("QUARLIN_CORPUS")
    return named if named and os.path.isdir(named) else None


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, help="build directory")
    parser.add_argument("--program", help="the converter to measure (default: the one in --build)")
    parser.add_argument("--compare", action="append", default=[], metavar="NAME=PROGRAM",
                        help="another converter to measure in the same turns, e.g. "
                             "1.2=/opt/quarlin-1.2/quarlin; repeatable")
    parser.add_argument("--dir", default="/tmp/quarlin-bench", help="scratch directory")
    parser.add_argument("--sizes", default="1,10,100,1000",
                        help="input sizes in MiB; empty for none (nor the small real files)")
    parser.add_argument("--formats", default="def,ent")
    parser.add_argument("--runs", type=int, default=5, help="measured runs per figure")
    parser.add_argument("--small-runs", type=int, default=101,
                        help="measured runs of each small real file")
    parser.add_argument("--corpus", default=default_corpus(),
                        help="the folder of real .def and .ent files (default: QUARLIN_CORPUS)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--options-size", type=int, default=100,
                        help="the size in MiB at which the options are timed; 0 for none")
    parser.add_argument("--tree-sizes", default="20,100",
                        help="total sizes in MiB of the source trees that -scan reads; empty for none")
    parser.add_argument("--tree-files", type=int, default=600, help="files in each source tree")
    parser.add_argument("--scan-tree", action="append", default=[], metavar="DIRECTORY",
                        help="a source tree of your own that -scan reads; repeatable")
    parser.add_argument("--memory", default=",".join(kind for _, kind, _, _, _ in MEMORY_CASES),
                        help="the memory cases to measure, by generator kind; empty for none")
    return parser.parse_args()


class Bench:
    def __init__(self, arguments):
        self.build = arguments.build
        self.dir = arguments.dir
        self.seed = arguments.seed
        self.tool = lambda name: os.path.join(self.build, "bench", name)
        # The programs measured, by name, "now" last.
        self.programs = {}
        for entry in arguments.compare:
            name, _, path = entry.partition("=")
            if not path:
                sys.exit("--compare needs NAME=PROGRAM, not %s" % entry)
            self.programs[name] = path
        self.programs["now"] = arguments.program or os.path.join(self.build, "quarlin")

    def generate(self, kind, size, name):
        """Generates an input and writes it out to the disk, so that its
        write-back does not fall on the turns measured on it. Returns its
        path and the size of its largest class."""
        path = os.path.join(self.dir, name)
        result = subprocess.run([self.tool("generate_input"), kind, size, str(self.seed), path],
                                check=True, capture_output=True, text=True)
        os.sync()
        return path, int(result.stdout)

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
        turns, so that the n-th turns of two commands can be divided. A turn
        of one run follows a round of turns that is not measured; a turn of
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

    def conversion_command(self, program, path, options=()):
        output = path + ".fgd"
        return ([program] + list(options) + [path, output], None, output)

    def accepts(self, program, fmt, options):
        """True when `program` converts a small input of `fmt` with `options`."""
        path = os.path.join(self.dir, "probe." + fmt)
        with open(path, "w") as probe:
            probe.write('<classes><point name="a"/></classes>\n' if fmt == "ent"
                        else "/*QUAKED a (1 0 0) ?\n*/\n")
        result = subprocess.run([program] + list(options) + [path, "-"], capture_output=True)
        os.remove(path)
        return result.returncode == 0


def milliseconds(seconds):
    return "%.1f ms" % (seconds * 1000) if seconds < 10 else "%.2f s" % seconds


def mib_text(kib):
    return "%.1f MiB" % (kib / 1024)


def pairwise_ratio(samples, name, floor):
    """The median of the ratios of the n-th turns of `name` and `floor`."""
    return statistics.median(a / b for a, b in zip(samples[name], samples[floor]))


def measure_size(bench, fmt, mib, runs, options_size):
    path, _ = bench.generate(fmt, "%dM" % mib, "input-%d.%s" % (mib, fmt))
    commands = {"wc -l": (["wc", "-l", path], None, None), "cat": bench.copy_command(path),
                "stream": bench.floor_command("stream_floor", path)}
    if fmt == "def":
        commands["copy"] = bench.floor_command("copy_floor", path)
    else:
        commands["ent floor"] = bench.floor_command("ent_floor", path)
        commands["parse"] = ([bench.tool("ent_parse_floor"), path], None, None)
    for name, program in bench.programs.items():
        commands[name] = bench.conversion_command(program, path)
    options = []
    if mib == options_size:
        now = bench.programs["now"]
        options = [option for option in OPTIONS_OF[fmt] if bench.accepts(now, fmt, [option])]
        for option in options:
            commands["now " + option] = bench.conversion_command(now, path, [option])
    samples, peaks = bench.measure_together(runs, commands)
    row = {"format": fmt, "mib": mib, "bytes": os.path.getsize(path), "options": options,
           "samples": samples, "peaks": peaks,
           "time": {name: statistics.median(samples[name]) for name in commands}}
    os.remove(path)
    return row


def print_size_tables(rows, programs):
    print("| input | wc -l | cat > file | streaming floor | copy floor | ENT floor | parse floor | "
          + " | ".join(programs) + " | now: MiB/s | now: peak RSS |")
    print("|---|---|---|---|---|---|---|" + "---|" * len(programs) + "---|---|")
    for row in rows:
        time = row["time"]
        cell = lambda name: milliseconds(time[name]) if name in time else "–"
        print("| %s %d MiB | %s | %.0f | %s |" % (
            row["format"].upper(), row["mib"],
            " | ".join(cell(name) for name in ["wc -l", "cat", "stream", "copy", "ent floor",
                                               "parse"] + list(programs)),
            row["bytes"] / MIB / time["now"], mib_text(row["peaks"]["now"])))
    print()
    print("Each program's time as a multiple of its format's floor (DEF: the streaming floor, "
          "ENT: the ENT floor), and of the streaming floor:")
    print()
    print("| input | floor | " + " | ".join("%s × floor" % name for name in programs) + " | "
          + " | ".join("%s × streaming" % name for name in programs) + " |")
    print("|---|---|" + "---|" * (2 * len(programs)))
    for row in rows:
        floor = FLOOR_OF[row["format"]]
        print("| %s %d MiB | %s | %s | %s |" % (
            row["format"].upper(), row["mib"], FLOOR_TITLE[floor],
            " | ".join("%.2f" % pairwise_ratio(row["samples"], name, floor) for name in programs),
            " | ".join("%.2f" % pairwise_ratio(row["samples"], name, "stream")
                       for name in programs)))


def print_growth(rows):
    by_size = {(row["format"], row["mib"]): row for row in rows}
    for (fmt, mib), big in sorted(by_size.items()):
        small = by_size.get((fmt, mib // 10))
        if mib < 10 or small is None:
            continue
        floor = FLOOR_OF[fmt]
        print("%s growth from %d to %d MiB: time × %.2f, memory × %.2f, ratio to the %s × %.2f"
              % (fmt.upper(), mib // 10, mib, big["time"]["now"] / small["time"]["now"],
                 big["peaks"]["now"] / small["peaks"]["now"], FLOOR_TITLE[floor],
                 growth_of_ratio(small, big)))


def growth_of_ratio(small, big):
    floor = FLOOR_OF[small["format"]]
    return (pairwise_ratio(big["samples"], "now", floor) /
            pairwise_ratio(small["samples"], "now", floor))


def print_option_table(rows):
    option_rows = [row for row in rows if row["options"]]
    if not option_rows:
        return
    print("Each option against the same conversion without it (now), in the same turns:")
    print()
    print("| input | option | without | with | × without |")
    print("|---|---|---|---|---|")
    for row in option_rows:
        for option in row["options"]:
            name = "now " + option
            print("| %s %d MiB | `%s` | %s | %s | %.2f |" % (
                row["format"].upper(), row["mib"], option, milliseconds(row["time"]["now"]),
                milliseconds(row["time"][name]), pairwise_ratio(row["samples"], name, "now")))
    print()


def small_file(corpus, fmt):
    """The real file of the small-file figure of `fmt` in `corpus`: the named
    one, or else the largest file of the format; None when there is none."""
    named = os.path.join(corpus, SMALL_FILES[fmt])
    if os.path.isfile(named):
        return named
    found = []
    for root, _, names in os.walk(corpus):
        found += [os.path.join(root, name) for name in names
                  if name.lower().endswith("." + fmt)]
    return max(found, key=os.path.getsize) if found else None


def measure_small(bench, fmt, path, runs):
    # Turns of many runs: a process of a millisecond is best timed in a row.
    turns = 10
    output = os.path.join(bench.dir, "small-output")
    commands = {"cat": (["cat", path], output, output)}
    for name, program in bench.programs.items():
        commands[name] = ([program, path], output, output)
    samples, peaks = bench.measure_together(turns, commands, runs_per_turn=max(1, runs // turns))
    return {"format": fmt, "name": os.path.basename(path), "bytes": os.path.getsize(path),
            "samples": samples, "peaks": peaks,
            "time": {name: statistics.median(samples[name]) for name in commands}}


def print_small_table(rows, programs):
    print("| real file, to standard output | cat | " + " | ".join(programs) + " | "
          + " | ".join("%s × cat" % name for name in programs) + " | now: peak RSS |")
    print("|---|---|" + "---|" * (2 * len(programs)) + "---|")
    for row in rows:
        print("| %s %s (%d KiB) | %s | %s | %s | %s |" % (
            row["format"].upper(), row["name"], row["bytes"] // 1024,
            "%.2f ms" % (row["time"]["cat"] * 1000),
            " | ".join("%.2f ms" % (row["time"][name] * 1000) for name in programs),
            " | ".join("%.2f" % pairwise_ratio(row["samples"], name, "cat") for name in programs),
            mib_text(row["peaks"]["now"])))


def tree_files(directory):
    """The source files below `directory`, in the byte order of their paths."""
    paths = []
    for root, directories, names in os.walk(directory):
        directories[:] = [name for name in directories if not name.startswith(".")]
        paths += [os.path.join(root, name) for name in names
                  if os.path.splitext(name)[1].lower() in SOURCE_EXTENSIONS]
    return sorted(paths, key=lambda path: path.encode())


SOURCE_EXTENSIONS = {".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".qc", ".qh", ".hc", ".def"}


def measure_tree(bench, directory, name, runs):
    paths = tree_files(directory)
    # The same bytes as one file, in the order in which the scan reads them.
    whole = os.path.join(bench.dir, "tree-whole.c")
    with open(whole, "wb") as joined:
        for path in paths:
            with open(path, "rb") as part:
                shutil.copyfileobj(part, joined)
    os.sync()
    output = os.path.join(bench.dir, "tree.fgd")
    copy = os.path.join(bench.dir, "tree.copy")
    commands = {"cat": (["cat"] + paths, copy, copy),
                "one file": ([bench.programs["now"], "-scan", whole, output], None, output)}
    for program_name, program in bench.programs.items():
        commands[program_name] = ([program, "-scan", directory, output], None, output)
    samples, peaks = bench.measure_together(runs, commands)
    # The text that the scan holds until it writes: its output, less the header.
    subprocess.run([bench.programs["now"], "-scan", directory, output], check=True,
                   capture_output=True)
    row = {"name": name, "files": len(paths), "bytes": sum(os.path.getsize(p) for p in paths),
           "largest": max(os.path.getsize(p) for p in paths), "fgd": os.path.getsize(output),
           "samples": samples, "peaks": peaks,
           "time": {command: statistics.median(samples[command]) for command in commands}}
    os.remove(output)
    os.remove(whole)
    return row


def measure_generated_tree(bench, mib, files, runs):
    directory = os.path.join(bench.dir, "tree-%d" % mib)
    subprocess.run([bench.tool("generate_input"), "tree", "%dM" % mib, str(bench.seed), directory,
                    str(files)], check=True)
    row = measure_tree(bench, directory, "generated", runs)
    row["mib"] = mib
    shutil.rmtree(directory)
    return row


def print_tree_table(rows, programs):
    against = [name for name in programs if name != "1.1"] if "1.1" in programs else []
    print("| source tree | files | cat > file | now: -scan of one file of the same bytes | "
          + "".join("%s: -scan | " % name for name in programs)
          + "".join("%s × 1.1 | " % name for name in against)
          + "now × one file | now: peak RSS | largest file | FGD text |")
    print("|---|---|---|---|" + "---|" * (len(programs) + len(against)) + "---|---|---|---|")
    for row in rows:
        print("| %s, %.1f MiB | %d | %s | %s | %s%s%.2f | %s | %.0f KiB | %.1f MiB |" % (
            row["name"], row["bytes"] / MIB, row["files"], milliseconds(row["time"]["cat"]),
            milliseconds(row["time"]["one file"]),
            "".join("%s | " % milliseconds(row["time"][name]) for name in programs),
            "".join("%.2f | " % pairwise_ratio(row["samples"], name, "1.1") for name in against),
            pairwise_ratio(row["samples"], "now", "one file"), mib_text(row["peaks"]["now"]),
            row["largest"] / 1024, row["fgd"] / MIB))


def measure_memory(bench, cases):
    """The peak resident memory of each program on each case, with the
    limit that the case allows: 16 MiB and three times the largest class's
    text, and the FGD text where it is held (-scan, standard output)."""
    rows = []
    for name, kind, size, options, output in cases:
        print("measuring memory: %s" % name, file=sys.stderr, flush=True)
        fmt = "ent" if kind.startswith("ent") else "def"
        path, largest = bench.generate(kind, size, "memory-%s.%s" % (kind, fmt))
        fgd = path + ".fgd"
        row = {"name": name, "bytes": os.path.getsize(path), "largest": largest, "peaks": {}}
        for program_name, program in bench.programs.items():
            if not bench.accepts(program, fmt, options):
                continue
            if output == "stdout":
                command = ([program] + options + [path], fgd, fgd)
            else:
                command = ([program] + options + [path, fgd], None, fgd)
            _, peak = bench.run_turn(*command, runs=1, warm_up=0)
            row["peaks"][program_name] = peak
        subprocess.run([bench.programs["now"]] + options + [path, fgd], check=True,
                       capture_output=True)
        held = os.path.getsize(fgd) if output == "stdout" or "-scan" in options else 0
        row["held"] = held
        row["limit"] = 16 * MIB + 3 * largest + held
        os.remove(fgd)
        os.remove(path)
        rows.append(row)
    return rows


def print_memory_table(rows, programs):
    print("| input | size | largest class | FGD text held | "
          + " | ".join("%s: peak RSS" % name for name in programs) + " | limit | met |")
    print("|---|---|---|---|" + "---|" * len(programs) + "---|---|")
    for row in rows:
        print("| %s | %.1f MiB | %.1f MiB | %s | %s | %s | %s |" % (
            row["name"], row["bytes"] / MIB, row["largest"] / MIB,
            "%.1f MiB" % (row["held"] / MIB) if row["held"] else "–",
            " | ".join(mib_text(row["peaks"][name]) if name in row["peaks"] else "–"
                       for name in programs),
            "%.1f MiB" % (row["limit"] / MIB),
            "yes" if row["peaks"]["now"] * 1024 <= row["limit"] else "no"))


def print_targets(rows, small_rows, tree_rows, memory_rows):
    """One line per target: the figure it is judged by, and whether it is met."""
    by_size = {(row["format"], row["mib"]): row for row in rows}
    checks = []  # (target, measured figure, met)
    ratio = lambda name, value, limit: (name, "%.2f" % value, value <= limit)
    for (fmt, mib), row in sorted(by_size.items()):
        if mib == 100 and fmt == "def":
            checks.append(ratio("DEF 100 MiB: time ≤ 1.5 × streaming floor",
                                pairwise_ratio(row["samples"], "now", "stream"), 1.5))
        if mib == 100 and fmt == "ent":
            checks.append(ratio("ENT 100 MiB: time ≤ 0.75 × ENT floor",
                                pairwise_ratio(row["samples"], "now", "ent floor"), 0.75))
        small = by_size.get((fmt, mib // 10))
        if mib == 1000 and small is not None:
            checks.append(ratio("%s: ratio to the floor at 1000 MiB ≤ 1.1 × the one at 100 MiB"
                                % fmt.upper(), growth_of_ratio(small, row), 1.1))
        for option in row["options"]:
            checks.append(ratio("%s %d MiB: `%s` ≤ 1.1 × without" % (fmt.upper(), mib, option),
                                pairwise_ratio(row["samples"], "now " + option, "now"), 1.1))
    for row in small_rows:
        checks.append(ratio("%s %s: process ≤ 1.10 × cat process" % (
            row["format"].upper(), row["name"]), pairwise_ratio(row["samples"], "now", "cat"), 1.1))
    for row in tree_rows:
        if "1.1" in row["samples"]:
            checks.append(ratio("-scan of %s, %.1f MiB (%d files): time ≤ 1.1's" % (
                row["name"], row["bytes"] / MIB, row["files"]),
                                pairwise_ratio(row["samples"], "now", "1.1"), 1.0))
    for row in memory_rows:
        checks.append(("memory: %s ≤ %.1f MiB" % (row["name"], row["limit"] / MIB),
                       mib_text(row["peaks"]["now"]), row["peaks"]["now"] * 1024 <= row["limit"]))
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
    programs = list(bench.programs)
    formats = arguments.formats.split(",")
    for name, program in bench.programs.items():
        if "ent" in formats and not bench.accepts(program, "ent", []):
            print("ENT input is not supported by %s: measuring DEF only" % name, file=sys.stderr)
            formats.remove("ent")
    sizes = [int(size) for size in arguments.sizes.split(",") if size]

    print_machine()
    rows = []
    for fmt in formats:
        for mib in sizes:
            print("measuring %s %d MiB" % (fmt.upper(), mib), file=sys.stderr, flush=True)
            rows.append(measure_size(bench, fmt, mib, arguments.runs, arguments.options_size))
    small_rows = []
    if sizes and arguments.corpus is None:
        print("real files skipped: no corpus (set QUARLIN_CORPUS to a folder of .def and .ent "
              "files)", file=sys.stderr)
    for fmt in formats if sizes and arguments.corpus is not None else []:
        path = small_file(arguments.corpus, fmt)
        if path is None:
            print("real %s file skipped: none in %s" % (fmt.upper(), arguments.corpus),
                  file=sys.stderr)
            continue
        print("measuring %s" % path, file=sys.stderr, flush=True)
        small_rows.append(measure_small(bench, fmt, path, arguments.small_runs))
    tree_rows = []
    for mib in [int(size) for size in arguments.tree_sizes.split(",") if size]:
        print("measuring -scan of a %d MiB tree" % mib, file=sys.stderr, flush=True)
        tree_rows.append(measure_generated_tree(bench, mib, arguments.tree_files, arguments.runs))
    for directory in arguments.scan_tree:
        print("measuring -scan of %s" % directory, file=sys.stderr, flush=True)
        tree_rows.append(measure_tree(bench, directory, os.path.basename(
            os.path.normpath(directory)), arguments.runs))
    kinds = [kind for kind in arguments.memory.split(",") if kind]
    memory_rows = measure_memory(bench, [case for case in MEMORY_CASES if case[1] in kinds])
    shutil.rmtree(arguments.dir, ignore_errors=True)

    if rows:
        print("Median of %d runs, the commands of one input taking turns; MiB/s: MiB per "
              "second; each ratio is the median of the ratios of the program's turns to "
              "the same turns of a floor." % arguments.runs)
        print()
        print_size_tables(rows, programs)
        print()
        print_growth(rows)
        print()
        print_option_table(rows)
    if small_rows:
        print("Each whole process, output to a file through standard output, the programs "
              "taking turns of %d runs ten times; the median of those turns' medians, and of "
              "their ratios:" % max(1, arguments.small_runs // 10))
        print()
        print_small_table(small_rows, programs)
        print()
    if tree_rows:
        print("-scan of trees of source files against -scan of the same bytes as one file and "
              "cat of its files to one file, taking turns; median of %d runs:" % arguments.runs)
        print()
        print_tree_table(tree_rows, programs)
        print()
    if memory_rows:
        print("Peak resident memory of one run of each program; the limit is 16 MiB and three "
              "times the largest class's text, and the FGD text where it is held until the "
              "end (-scan, standard output):")
        print()
        print_memory_table(memory_rows, programs)
        print()
    print_targets(rows, small_rows, tree_rows, memory_rows)


if __name__ == "__main__":
    main()
