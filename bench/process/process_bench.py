#!/usr/bin/env python3
"""Whole-process benchmarks: each figure runs a command of ours and its
yardstick alternately, as a user or a script runs them, and reports the
ratio of each pair (ours / yardstick): its minimum and median, and the
median times. Inputs are made here, in a scratch folder on the disk of the
repository (the disk being measured).

    process_bench.py BINDIR [--rounds N] [--only NAME[,NAME]] [--scratch DIR]

BINDIR is a build folder holding setup/app/lexinstall/lexinstall,
tools/lexmachine/lexmachine, tools/lexkit/lexkit and bench/kit/kit_bench.
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# A fresh prefix's system.reg holds about 9,000 keys in 1.7 MB.
HIVE_KEYS = 9000


def generate_hive(keys):
    """Keys and values in the proportions of a fresh prefix (as the in-process
    registry benchmark makes them)."""
    out = ["WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n"]
    for k in range(keys):
        out.append("\n[Software\\\\Classes\\\\Group%03d\\\\Key%05d] 1700000000\n#time=1d9f6a0d1c8a%03x\n"
                   % (k // 100, k, k % 4096))
        kind = k % 4
        if kind == 0:
            out.append("@=\"Description of the registered component number %d\"\n\"ThreadingModel\"=\"Both\"\n" % k)
        elif kind == 1:
            out.append("\"Flags\"=dword:%08x\n\"Path\"=\"C:\\\\windows\\\\system32\\\\lib%d.dll\"\n" % (k, k))
        elif kind == 2:
            out.append("\"Data\"=hex:%02x,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,\\\n  14,15,16\n"
                       % (k & 0xFF))
        if kind != 3:
            out.append("\"InstallLocation\"=\"C:\\\\Program Files\\\\Common Files\\\\Component %05d\"\n" % k)
    return "".join(out)


def write_payloads(folder, count, size, seed):
    """`count` files of `size` bytes of dictionary-like text."""
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(seed)
    syllables = ["ka", "zi", "vu", "de", "lo", "mi", "ne", "ta", "ru", "so"]
    words = []
    while sum(len(w) for w in words) < 65536:
        words.append("".join(rng.choice(syllables) for _ in range(rng.randint(2, 5))) + "\r\n")
    block = "".join(words).encode()
    names = []
    for i in range(count):
        name = "F%05d.LEX" % i
        data = (block * (size // len(block) + 1))[:size]
        # Each file a little different, so that no file system shares blocks.
        data = ("%08d" % i).encode() + data[8:]
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
        names.append(name)
    return names


def manifest(path, payload_dir, names, word_keys=0):
    """A one-disk kit: package Spelling installs every file to %TOOLDIR% and
    registers `word_keys` keys naming its engine and dictionary. (The kit
    has a "Network" package, so that a workstation run installs the tools
    on the machine instead of using them from the medium.)"""
    import json
    files = [{"name": n, "destination": "%TOOLDIR%", "source": os.path.join(payload_dir, n)} for n in names]
    keys = [{"key": "HKEY_LOCAL_MACHINE\\SOFTWARE\\Bench\\Spelling\\%d\\Normal" % (1024 + i),
             "engine": names[0], "dictionary": names[-1]} for i in range(word_keys)]
    kit = {"name": "Bench", "value": 0, "disks": ["Disk 1"],
           "packages": [{"name": "Spelling", "files": files, "wordKeys": keys}, {"name": "Network"}]}
    with open(path, "w") as f:
        json.dump(kit, f)


def spawn(argv, env=None):
    """Runs argv directly (no shell), output to /dev/null; (seconds, exit code)."""
    devnull = os.open(os.devnull, os.O_WRONLY)
    try:
        actions = [(os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)]
        start = time.perf_counter_ns()
        pid = os.posix_spawn(argv[0], argv, env if env is not None else os.environ, file_actions=actions)
        _, status = os.waitpid(pid, 0)
        end = time.perf_counter_ns()
    finally:
        os.close(devnull)
    return (end - start) / 1e9, os.waitstatus_to_exitcode(status)


class Side:
    """One command of a pair: argv, the exit code it must give, and what to do
    (untimed) before each run."""

    def __init__(self, argv, code=0, prepare=None, env=None):
        self.argv = argv
        self.code = code
        self.prepare = prepare
        self.env = env

    def run(self):
        if self.prepare:
            self.prepare()
        seconds, code = spawn(self.argv, self.env)
        if code != self.code:
            sys.exit("process_bench: %s gave exit code %d, not %d" % (" ".join(self.argv), code, self.code))
        return seconds


def compare(ours, base, rounds):
    """Alternates the two (in both orders), warm-up pair first."""
    ours.run()
    base.run()
    ratios, a, b = [], [], []
    for i in range(rounds):
        if i % 2 == 0:
            ta = ours.run()
            tb = base.run()
        else:
            tb = base.run()
            ta = ours.run()
        a.append(ta)
        b.append(tb)
        ratios.append(ta / tb)
    return min(ratios), statistics.median(ratios), statistics.median(a), statistics.median(b)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bindir")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--only", default="")
    parser.add_argument("--scratch", default="")
    args = parser.parse_args()
    bindir = os.path.abspath(args.bindir)
    lexinstall = os.path.join(bindir, "setup/app/lexinstall/lexinstall")
    lexmachine = os.path.join(bindir, "tools/lexmachine/lexmachine")
    lexkit = os.path.join(bindir, "tools/lexkit/lexkit")
    kit_bench = os.path.join(bindir, "bench/kit/kit_bench")
    only = set(filter(None, args.only.split(",")))
    cp = shutil.which("cp")
    cat = shutil.which("cat")

    scratch = os.path.abspath(tempfile.mkdtemp(prefix="process-bench-", dir=args.scratch or None))
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    env["XDG_DATA_HOME"] = os.path.join(scratch, "xdg")

    def path(*parts):
        return os.path.join(scratch, *parts)

    def quiet(*argv):
        subprocess.run(argv, check=True, stdout=subprocess.DEVNULL, env=env)

    def fresh_copy(src, dst):
        def prepare():
            shutil.rmtree(dst, ignore_errors=True)
            subprocess.run([cp, "-a", src, dst], check=True)
        return prepare

    def remove(folder):
        return lambda: shutil.rmtree(folder, ignore_errors=True)

    rows = []

    def row(name, title, goal, ours, base, rounds=None):
        if only and name not in only:
            return
        low, mid, ta, tb = compare(ours, base, rounds or args.rounds)
        rows.append((title, low, mid, ta, tb, goal))
        print("%-58s %6.2f %6.2f %9.1f %9.1f %6s" % (title, low, mid, ta * 1000, tb * 1000, goal), flush=True)

    print("%-58s %6s %6s %9s %9s %6s" % ("ours vs yardstick (ratio: min, median; ms: medians)", "min", "median",
                                         "ours ms", "base ms", "goal"))
    try:
        quiet(lexmachine, "init", path("zezivi"), "--zezivi")
        quiet(lexmachine, "init", path("plain"))

        # The registry on a hive of fresh-prefix size.
        if not only or only & {"reg-set", "reg-query"}:
            quiet(lexmachine, "init", path("big"))
            with open(path("big.reg"), "w") as f:
                f.write(generate_hive(HIVE_KEYS))
            hive = path("big", "system.reg")
            restore = lambda: shutil.copyfile(path("big.reg"), hive)
            restore()
            row("reg-set", "lexmachine reg set, 1.7 MB hive vs cp of the hive", "2",
                Side([lexmachine, "--machine", path("big"), "reg", "set",
                      "HKLM\\Software\\Classes\\Group045\\Key04501", "Flags", "7", "--type", "dword"],
                     prepare=restore, env=env),
                Side([cp, hive, path("hive-copy")]))
            row("reg-query", "lexmachine reg query, 1.7 MB hive vs cp of the hive", "1.5",
                Side([lexmachine, "--machine", path("big"), "reg", "query",
                      "HKLM\\Software\\Classes\\Group045\\Key04501"], env=env),
                Side([cp, hive, path("hive-copy")]))

        # A kit of 65,535 entries.
        if not only or only & {"kit-load", "kit-dump", "kit-dump-json"}:
            os.makedirs(path("bigkit"))
            quiet(kit_bench, path("bigkit", "SETUP.KIT"), "1")
            kit = path("bigkit", "SETUP.KIT")
            row("kit-load", "kit load, 65,535 entries (up to the Zezivi check) vs cat", "3",
                Side([lexinstall, "--machine", path("plain"), "--source", path("bigkit"), "--unattended"],
                     code=11, env=env),
                Side([cat, kit]))
            row("kit-dump", "lexkit dump of that kit vs cat", "5",
                Side([lexkit, "dump", kit], env=env), Side([cat, kit]))
            row("kit-dump-json", "lexkit dump --json of that kit vs cat", "5",
                Side([lexkit, "dump", kit, "--json"], env=env), Side([cat, kit]))

        def install_row(name, title, goal, count, size, rounds):
            if only and name not in only:
                return
            names = write_payloads(path(name + "-payload"), count, size, 7)
            manifest(path(name + ".json"), path(name + "-payload"), names)
            quiet(lexkit, "build", path(name + ".json"), "-o", path(name + "-medium"))
            shutil.rmtree(path(name + "-payload"))
            row(name, title, goal,
                Side([lexinstall, "--machine", path("image"), "--source", path(name + "-medium"), "--unattended"],
                     prepare=fresh_copy(path("zezivi"), path("image")), env=env),
                Side([cp, "-r", path(name + "-medium"), path("cp-copy")], prepare=remove(path("cp-copy"))),
                rounds)
            shutil.rmtree(path(name + "-medium"))
            shutil.rmtree(path("image"), ignore_errors=True)
            shutil.rmtree(path("cp-copy"), ignore_errors=True)

        install_row("install-large", "unattended install, 2,000 files / 500 MB plain vs cp -r", "1.15",
                    2000, 500 * 1024 * 1024 // 2000, max(5, args.rounds // 3))
        install_row("install-small", "unattended install, 20,000 files of 4 KiB vs cp -r", "1.3",
                    20000, 4096, max(5, args.rounds // 3))

        # The same small kit with and without 1,000 word keys.
        if not only or "word-keys" in only:
            names = write_payloads(path("keys-payload"), 2, 4096, 3)
            for keys in (0, 1000):
                manifest(path("keys%d.json" % keys), path("keys-payload"), names, keys)
                quiet(lexkit, "build", path("keys%d.json" % keys), "-o", path("keys%d-medium" % keys))
            row("word-keys", "registering 1,000 word keys vs none (same kit otherwise)", "2",
                Side([lexinstall, "--machine", path("image"), "--source", path("keys1000-medium"), "--unattended"],
                     prepare=fresh_copy(path("zezivi"), path("image")), env=env),
                Side([lexinstall, "--machine", path("image"), "--source", path("keys0-medium"), "--unattended"],
                     prepare=fresh_copy(path("zezivi"), path("image")), env=env),
                max(5, args.rounds // 2))

        row("start-up", "unattended start-up, no kit vs lexmachine reg query", "1.2",
            Side([lexinstall, "--machine", path("zezivi"), "--source", path("none"), "--unattended"], code=10,
                 env=env),
            Side([lexmachine, "--machine", path("zezivi"), "reg", "query", "HKLM\\Software"], env=env))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
