#!/usr/bin/env python3
"""Checks that every header under a folder compiles on its own.

Each header is compiled (syntax only) from a generated source that includes
only that header, with the compile command the build gives its probe source.
Fails, listing each header that does not compile with the compiler's words,
when one does not.

Two things keep it cheap:
- The standard headers most headers include anyway are parsed once, into
  precompiled headers of nested tiers. A header is compiled with the largest
  tier whose files all lie among the files the header includes by itself, so
  the tier gives it nothing it would not have had alone.
- A header that compiled is remembered with the contents of every file it
  included; while none of those changes, and the command stays the same, it
  is not compiled again.

  check_headers_alone.py --source-dir <dir> --compile-commands <json>
                         --probe <source> --work-dir <dir> [--tier-min-headers <n>] [--forget]
Compiles on as many cores as the process may run on.
"""
import argparse
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# Nested tiers: each adds to the one before it. Ordered by how many of the
# tree's headers include the tier anyway.
TIERS = [
    ["string"],
    ["vector", "memory", "array"],
    ["optional", "unordered_map", "functional"],
    ["mutex", "atomic", "condition_variable", "chrono"],
]
CACHE_VERSION = 1


def probe_command(compile_commands, probe):
    """The probe's compile arguments without its source, output and -c."""
    with open(compile_commands, encoding="utf-8") as f:
        entries = json.load(f)
    for entry in entries:
        if os.path.realpath(entry["file"]) == os.path.realpath(probe):
            args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
            kept = []
            skip = False
            for arg in args:
                if skip:
                    skip = False
                elif arg in ("-o", "-MF", "-MT", "-MQ"):
                    skip = True
                elif arg in ("-c", "-MD", "-MMD") or arg == entry["file"]:
                    continue
                else:
                    kept.append(arg)
            return kept, entry["directory"]
    sys.exit(f"check_headers_alone: {compile_commands} has no entry for the probe {probe}")


def parse_depfile(text):
    """The files a make rule from -M lists after its target."""
    text = text.replace("\\\n", " ")
    _, _, deps = text.partition(": ")
    return [d.replace("\\ ", " ") for d in re.split(r"(?<!\\)\s+", deps) if d]


class Hashes:
    """Content digests of files, each file read once."""

    def __init__(self):
        self.known = {}

    def of(self, path):
        if path not in self.known:
            try:
                with open(path, "rb") as f:
                    self.known[path] = hashlib.blake2b(f.read(), digest_size=16).hexdigest()
            except OSError:
                self.known[path] = None
        return self.known[path]


def write_if_changed(path, text):
    """Writes the file unless it holds the text already; returns its path."""
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return path
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def load_passed(path, signature):
    """The headers that passed under this signature: header -> (digest, files it includes)."""
    try:
        with open(path, encoding="utf-8") as f:
            stored = json.load(f)
        if stored.get("signature") != signature:
            return {}
        files = stored["files"]
        return {h: (digest, [files[i] for i in deps]) for h, (digest, deps) in stored["headers"].items()}
    except (OSError, ValueError, KeyError, IndexError, TypeError):
        return {}  # none yet, or one this version cannot read: every header compiles


def save_passed(path, signature, passed):
    """Writes what load_passed reads, each included file's name stored once."""
    kept = {h: entry for h, entry in passed.items() if entry[0] is not None}
    files = sorted({dep for _, deps in kept.values() for dep in deps})
    index_of = {name: i for i, name in enumerate(files)}
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".new", "w", encoding="utf-8") as f:
        json.dump({"signature": signature, "files": files,
                   "headers": {h: [d, [index_of[dep] for dep in deps]] for h, (d, deps) in kept.items()}}, f)
    os.replace(path + ".new", path)


def run(command, cwd):
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--compile-commands", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--work-dir", required=True)
    # A tier needed by fewer headers costs more to precompile than it saves.
    parser.add_argument("--tier-min-headers", type=int, default=4)
    parser.add_argument("--forget", action="store_true", help="compile every header, whatever passed before")
    options = parser.parse_args()

    source_dir = os.path.realpath(options.source_dir)
    work = os.path.realpath(options.work_dir)
    shown = os.path.basename(source_dir)
    base, directory = probe_command(options.compile_commands, options.probe)
    # Nothing is generated, so no debug information (which would only fill the tiers).
    base = base + ["-g0", "-I" + source_dir]
    jobs = len(os.sched_getaffinity(0))

    headers = []
    for root, _, files in os.walk(source_dir):
        headers += [os.path.relpath(os.path.join(root, name), source_dir)
                    for name in files if name.endswith((".h", ".hpp"))]
    headers.sort()

    compiler = os.path.realpath(base[0])
    stat = os.stat(compiler)
    signature = json.dumps([CACHE_VERSION, base, compiler, stat.st_size, stat.st_mtime_ns, TIERS])
    cache_path = os.path.join(work, "passed.json")
    cache = {} if options.forget else load_passed(cache_path, signature)

    hashes = Hashes()

    def digest(deps):
        parts = [signature]
        for dep in deps:
            content = hashes.of(dep)
            if content is None:
                return None
            parts.append(dep + "\0" + content)
        return hashlib.blake2b("\n".join(parts).encode(), digest_size=16).hexdigest()

    def source_of(header):
        return write_if_changed(os.path.join(work, "sources", header + ".cpp"), f'#include "{header}"\n')

    passed = {}
    todo = []
    for header in headers:
        entry = cache.get(header)
        if entry and digest(entry[1]) == entry[0]:
            passed[header] = entry
        else:
            todo.append(header)

    tier_headers = []
    for index in range(len(TIERS)):
        names = [name for tier in TIERS[:index + 1] for name in tier]
        tier_headers.append(write_if_changed(os.path.join(work, "tiers", f"tier{index}.h"),
                                             "".join(f"#include <{name}>\n" for name in names)))

    def dependencies(source):
        code, output = run(base + ["-M", source], directory)
        return (parse_depfile(output) if code == 0 else None), output

    # The files each tier includes, and each header to compile.
    with ThreadPoolExecutor(jobs) as pool:
        tier_deps = list(pool.map(dependencies, tier_headers))
        found = dict(zip(todo, pool.map(lambda header: dependencies(source_of(header)), todo)))
    for path, (deps, output) in zip(tier_headers, tier_deps):
        if deps is None:
            sys.exit(f"check_headers_alone: the standard headers of {path} do not preprocess:\n{output}")

    # The largest tier each header includes anyway (its first file is the tier itself).
    failed = {}
    best = {}
    for header in todo:
        deps, output = found[header]
        if deps is None:
            failed[header] = output  # an include it names is missing
            continue
        have = set(deps)
        best[header] = -1
        for index, (tier, _) in enumerate(tier_deps):
            if set(tier[1:]) <= have:
                best[header] = index
    built = -1
    while built + 1 < len(TIERS) and sum(1 for b in best.values() if b > built) >= options.tier_min_headers:
        built += 1
    use = {header: min(b, built) for header, b in best.items()}

    def precompile(index):
        path = tier_headers[index]
        code, output = run(base + ["-x", "c++-header", path, "-o", path + ".gch"], directory)
        if code != 0:
            sys.exit(f"check_headers_alone: the standard headers of {path} do not compile:\n{output}")

    def compile_alone(header):
        tier = use[header]
        extra = ["-include", tier_headers[tier]] if tier >= 0 else []
        return run(base + extra + ["-fsyntax-only", source_of(header)], directory)

    with ThreadPoolExecutor(jobs) as pool:
        list(pool.map(precompile, range(built + 1)))
        results = dict(zip(use, pool.map(compile_alone, use)))

    for header, (code, output) in results.items():
        if code != 0:
            failed[header] = output
        else:
            deps = found[header][0]
            passed[header] = (digest(deps), deps)

    save_passed(cache_path, signature, passed)

    for header in sorted(failed):
        print(f"{shown}/{header} does not compile on its own:")
        print(failed[header].rstrip())
    compiled = (f"{len(todo)} compiled, {sum(1 for tier in use.values() if tier >= 0)} of them"
                f" over precompiled standard headers; {len(headers) - len(todo)} unchanged since they last did")
    if failed:
        print(f"{len(failed)} of {len(headers)} header(s) under {shown}/ do not compile on their own,"
              f" listed above ({compiled})")
        return 1
    print(f"all {len(headers)} headers under {shown}/ compile on their own ({compiled})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
