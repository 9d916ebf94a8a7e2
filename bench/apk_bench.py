#!/usr/bin/env python3
"""APK extraction side by side with tar and lz4.

Makes two payloads (about 256 MB in 1,000 files, and 100 files of about 2.5 MB)
of mixed text, binary and random content, packs each as a tar, a tar compressed
with lz4 -9, and stored and compressed APK archives (setuptool apk create), then
extracts them in rotated rounds into the same folder of the same file system:

    tar -xf payload.tar
    lz4 -dc payload.tar.lz4 | tar -x
    apk_extract stored.apk / compressed.apk              (32 KiB blocks)
    apk_extract_block1m stored.apk / compressed.apk      (the same code, 1 MiB blocks)

and prints the ratios of the median times (each with its goal),
the spread of each row, the sizes, the peak memory of our extraction, and the
system calls of one compressed extraction. Three more
references run in the same rounds: dd copying the stored archive with 32 KiB
and with 1 MiB blocks (what the block size costs a plain copy loop on this file
system), and our unpacking alone (the first half of a compressed extraction,
which writes the temporary stored archive).

Text comes from the text files of this machine (headers, documentation), binary
content from its shared libraries and programs, each taken in order without
overlap; random content from a seeded generator. So the payload repeats only
what real files repeat.

    bench/apk_bench.py --setuptool S --extract E --extract-block1m E1 --work DIR
(or: cmake --build BUILD --target apk_bench in a tree configured with -DSETUP_BENCH=ON)
"""
import argparse
import hashlib
import os
import random
import shutil
import statistics
import subprocess
import sys
import time

MB = 1 << 20
TEXT_ROOTS = ["/usr/include", "/usr/share/doc", "/usr/i686-w64-mingw32/include", "/usr/share/mingw-w64"]
TEXT_EXTENSIONS = (".h", ".hpp", ".txt", ".c", ".py", ".html", ".htm", ".md", ".rst", ".xml", ".css", ".js")
BINARY_ROOTS = ["/usr/lib/x86_64-linux-gnu", "/usr/bin"]


def pool_files(roots, want):
    for root in roots:
        for base, dirs, files in os.walk(root):
            dirs.sort()
            for name in sorted(files):
                path = os.path.join(base, name)
                if os.path.islink(path) or not os.path.isfile(path):
                    continue
                if want(path):
                    yield path


def is_text(path):
    return path.endswith(TEXT_EXTENSIONS) or os.path.basename(path) in ("copyright", "README", "NEWS")


def is_elf(path):
    try:
        with open(path, "rb") as f:
            return f.read(4) == b"\x7fELF"
    except OSError:
        return False


class Pool:
    """The machine's files of one kind as one stream, taken in order."""

    def __init__(self, files):
        self.files = files
        self.index = 0
        self.pieces = []
        self.held = 0

    def take(self, size):
        while self.held < size:
            if self.index >= len(self.files):
                self.index = 0  # around again only if the machine has too little
            with open(self.files[self.index], "rb") as f:
                piece = f.read()
            self.pieces.append(piece)
            self.held += len(piece)
            self.index += 1
        joined = b"".join(self.pieces)
        self.pieces = [joined[size:]]
        self.held = len(joined) - size
        return joined[:size]


def make_payload(folder, sizes, seed, pools):
    rng = random.Random(seed)
    kinds = ["text", "binary", "random"]
    for i, size in enumerate(sizes):
        kind = kinds[rng.randrange(3)]
        package = "pkg%02d" % (i % 20)
        path = os.path.join(folder, package, "%s%04d.%s" % (kind, i, {"text": "txt", "binary": "bin", "random": "dat"}[kind]))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        data = rng.randbytes(size) if kind == "random" else pools[kind].take(size)
        with open(path, "wb") as f:
            f.write(data)
        os.utime(path, (1000000000 + i, 1100000000 + i))


def payload_sizes(name):
    rng = random.Random(name)
    if name == "1000files":
        # Log-uniform from 4 KiB to 2 MiB, scaled to 256 MB in all.
        raw = [4096 * (512 ** rng.random()) for _ in range(1000)]
        scale = 256e6 / sum(raw)
        return [max(1, int(r * scale)) for r in raw]
    if name == "100files":
        return [int(2.5e6 * (0.9 + 0.2 * rng.random())) for _ in range(100)]
    if name == "small":
        return [int(80e3 * (0.5 + rng.random())) for _ in range(100)]
    raise ValueError(name)


def run_timed(command, shell=False):
    """Wall time and peak resident memory (KiB) of one run. GNU time reports the
    memory: the rusage of a child forked from this (large) process would count
    the pages it had before its exec."""
    argv = ["/usr/bin/time", "-f", "%M"] + (["sh", "-c", command] if shell else command)
    start = time.perf_counter()
    done = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    error = done.stderr.decode(errors="replace")
    if done.returncode != 0:
        sys.exit("failed (%d): %s\n%s" % (done.returncode, command, error))
    return elapsed, int(error.strip().splitlines()[-1])


def tree_digest(folder):
    digest = hashlib.sha256()
    for base, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(base, name)
            digest.update(os.path.relpath(path, folder).encode())
            with open(path, "rb") as f:
                digest.update(hashlib.sha256(f.read()).digest())
            digest.update(str(int(os.stat(path).st_mtime)).encode())
    return digest.hexdigest()


def prepare(args, name, pools):
    work = os.path.join(args.work, name)
    done = os.path.join(work, "ready")
    if os.path.exists(done) and not args.remake:
        return work
    shutil.rmtree(work, ignore_errors=True)
    payload = os.path.join(work, "payload")
    os.makedirs(payload)
    print("making payload %s ..." % name, flush=True)
    make_payload(payload, payload_sizes(name), name, pools)
    subprocess.run(["tar", "-cf", os.path.join(work, "payload.tar"), "-C", payload, "."], check=True)
    subprocess.run(["lz4", "-9", "-q", "-f", os.path.join(work, "payload.tar"), os.path.join(work, "payload.tar.lz4")],
                   check=True)
    started = time.perf_counter()
    subprocess.run([args.setuptool, "apk", "create", os.path.join(work, "stored.apk"), payload], check=True)
    stored_seconds = time.perf_counter() - started
    started = time.perf_counter()
    subprocess.run([args.setuptool, "apk", "create", "--compressed", os.path.join(work, "compressed.apk"), payload],
                   check=True)
    print("  setuptool apk create: stored %.1f s, compressed %.1f s" % (stored_seconds, time.perf_counter() - started))
    with open(done, "w") as f:
        f.write("ok\n")
    return work


def extraction_commands(args, files, target):
    """The extraction rows: the references and ours, each a label, its command and
    whether it runs in a shell. The first six must reproduce the payload."""
    copy = os.path.join(target, "copy")
    return [
        ("tar -xf", ["tar", "-xf", files["payload.tar"], "-C", target], False),
        ("lz4 -dc | tar -x", "lz4 -dc '%s' | tar -xf - -C '%s'" % (files["payload.tar.lz4"], target), True),
        ("ours stored", [args.extract, files["stored.apk"], target], False),
        ("ours compressed", [args.extract, files["compressed.apk"], target], False),
        ("ours stored 1M", [args.extract_block1m, files["stored.apk"], target], False),
        ("ours compressed 1M", [args.extract_block1m, files["compressed.apk"], target], False),
        ("ours unpack only", [args.extract, "--unpack", files["compressed.apk"], copy], False),
        ("dd bs=32k", ["dd", "if=" + files["stored.apk"], "of=" + copy, "bs=32k", "status=none"], False),
        ("dd bs=1M", ["dd", "if=" + files["stored.apk"], "of=" + copy, "bs=1M", "status=none"], False),
        # Reading an archive whole without writing: setuptool apk test.
        ("apk test stored", [args.setuptool, "apk", "test", files["stored.apk"]], False),
        ("apk test compressed", [args.setuptool, "apk", "test", files["compressed.apk"]], False),
        ("lz4 -dc > /dev/null", "lz4 -dc '%s' > /dev/null" % files["payload.tar.lz4"], True),
    ]


EXTRACTION_CHECKED = 6  # the first rows of extraction_commands that extract the payload


def extraction_ratios(median, size):
    """The extraction's ratios of medians, with their goals: the three that are set first."""
    return [
        ("stored / tar -xf", median["ours stored"] / median["tar -xf"], "<= 0.5"),
        ("compressed / lz4 -dc | tar -x", median["ours compressed"] / median["lz4 -dc | tar -x"], "<= 0.6"),
        ("compressed / stored", median["ours compressed"] / median["ours stored"], "<= 2.0"),
        ("stored 32K / stored 1M", median["ours stored"] / median["ours stored 1M"], "<= 1.15"),
        ("compressed 32K / compressed 1M", median["ours compressed"] / median["ours compressed 1M"], "<= 1.15"),
        ("reference: dd bs=32k / dd bs=1M", median["dd bs=32k"] / median["dd bs=1M"], "the floor of the two above"),
        ("reference: (stored + unpack only) / stored",
         (median["ours stored"] + median["ours unpack only"]) / median["ours stored"], "what compressed / stored adds up to"),
        ("reference: (stored + dd bs=32k) / stored", (median["ours stored"] + median["dd bs=32k"]) / median["ours stored"],
         "the floor of compressed / stored with its temporary archive"),
        ("apk test compressed / lz4 -dc > /dev/null",
         median["apk test compressed"] / median["lz4 -dc > /dev/null"], "a decoder's pace, nothing written"),
        ("size compressed.apk / payload.tar.lz4 (lz4 -9)", size["compressed.apk"] / size["payload.tar.lz4"],
         "<= 1.10"),
    ]


def check_extractions(commands, target, expected):
    """Every extraction must give the payload itself: names, bytes and times."""
    for label, command, shell in commands:
        shutil.rmtree(target, ignore_errors=True)
        os.makedirs(target)
        run_timed(command, shell)
        if tree_digest(target) != expected:
            sys.exit("%s did not reproduce the payload" % label)


def run_rounds(commands, target, rounds):
    """Times of every command, in rounds that each start with another command, so
    that a drift of the machine's speed falls on all of them alike."""
    times = {label: [] for label, _, _ in commands}
    memory = {label: 0 for label, _, _ in commands}
    for round_index in range(rounds):
        shift = round_index % len(commands)
        for label, command, shell in commands[shift:] + commands[:shift]:
            shutil.rmtree(target, ignore_errors=True)
            os.makedirs(target)
            os.sync()  # each run starts without the dirty pages of the one before
            elapsed, rss = run_timed(command, shell)
            times[label].append(elapsed)
            memory[label] = max(memory[label], rss)
    shutil.rmtree(target, ignore_errors=True)
    return times, memory


def measure(args, name, pools):
    work = prepare(args, name, pools)
    target = os.path.join(args.work, "x")
    files = {k: os.path.join(work, k) for k in ("payload.tar", "payload.tar.lz4", "stored.apk", "compressed.apk")}
    commands = extraction_commands(args, files, target)
    check_extractions(commands[:EXTRACTION_CHECKED], target, tree_digest(os.path.join(work, "payload")))
    times, memory = run_rounds(commands, target, args.rounds)

    median = {label: statistics.median(values) for label, values in times.items()}
    payload_bytes = os.path.getsize(files["stored.apk"])
    size = {k: os.path.getsize(v) for k, v in files.items()}
    print("\n== payload %s: %d files, %.1f MB (%d rounds, medians; the spread is min..max)" %
          (name, len(payload_sizes(name)), payload_bytes / 1e6, args.rounds))
    for label in median:
        print("  %-20s %7.1f ms  %5.2f GB/s  peak %6.1f MiB  spread %6.1f..%6.1f ms" %
              (label, median[label] * 1e3, payload_bytes / median[label] / 1e9, memory[label] / 1024,
               min(times[label]) * 1e3, max(times[label]) * 1e3))
    for label, value, goal in extraction_ratios(median, size):
        print("  ratio %-48s %5.3f  (%s)" % (label, value, goal if not goal.startswith("<") else "goal " + goal))
    print("  sizes: tar %.1f MB, lz4 -9 %.1f MB, stored.apk %.1f MB, compressed.apk %.1f MB" %
          (size["payload.tar"] / 1e6, size["payload.tar.lz4"] / 1e6, size["stored.apk"] / 1e6,
           size["compressed.apk"] / 1e6))
    return work, memory


def syscalls(args, work):
    """The reads, positioned reads, seeks and writes of one compressed extraction."""
    if not shutil.which("strace"):
        return
    target = os.path.join(args.work, "x")
    shutil.rmtree(target, ignore_errors=True)
    os.makedirs(target)
    summary = os.path.join(args.work, "strace.txt")
    subprocess.run(["strace", "-f", "-c", "-o", summary, "-e", "trace=read,pread64,write,pwrite64,lseek",
                    args.extract, os.path.join(work, "compressed.apk"), target], check=True)
    shutil.rmtree(target, ignore_errors=True)
    counts = {}
    with open(summary) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 5 and parts[-1] in ("read", "pread64", "write", "pwrite64", "lseek"):
                counts[parts[-1]] = int(parts[3])
    print("  system calls of one compressed extraction: " +
          ", ".join("%s %d" % (k, counts.get(k, 0)) for k in ("read", "pread64", "write", "pwrite64", "lseek")))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--setuptool", required=True)
    parser.add_argument("--extract", required=True)
    parser.add_argument("--extract-block1m", required=True)
    parser.add_argument("--work", required=True, help="a folder on the file system to measure")
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--remake", action="store_true", help="make the payloads again")
    parser.add_argument("--payloads", default="1000files,100files,small")
    args = parser.parse_args()
    for tool in ("lz4", "tar"):
        if not shutil.which(tool):
            sys.exit("%s is needed" % tool)
    args.work = os.path.abspath(args.work)
    os.makedirs(args.work, exist_ok=True)
    pools = {"text": Pool(list(pool_files(TEXT_ROOTS, is_text))),
             "binary": Pool(list(pool_files(BINARY_ROOTS, is_elf)))}
    peak, tested = {}, {}
    for name in args.payloads.split(","):
        work, memory = measure(args, name, pools)
        peak[name] = memory["ours compressed"], memory["ours stored"]
        tested[name] = memory["apk test compressed"], memory["apk test stored"]
        if name == "1000files":
            syscalls(args, work)
    print("\npeak memory of our extraction (compressed, stored), by payload: " +
          ", ".join("%s %.1f/%.1f MiB" % (k, v[0] / 1024, v[1] / 1024) for k, v in peak.items()))
    # apk test streams: its peak stays the same whatever the payload's size.
    print("peak memory of apk test (compressed, stored), by payload: " +
          ", ".join("%s %.1f/%.1f MiB" % (k, v[0] / 1024, v[1] / 1024) for k, v in tested.items()))


if __name__ == "__main__":
    main()
