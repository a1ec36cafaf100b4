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
  the tier gives it nothing it would not have had alone. What a header
  includes is read from the tree's #include lines, scanned once: those of the
  header and of the tree's headers it includes, outside any #if block and
  comment, each outside header (a standard or a library one) counted with the
  files it includes alone. A scan can only miss an include (one named by a
  macro, one under #if), never invent one, so it never gives a header a tier
  it would not have earned.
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
CACHE_VERSION = 2
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
OPENS_BLOCK = re.compile(r"^\s*#\s*if")
CLOSES_BLOCK = re.compile(r"^\s*#\s*endif\b")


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


def unconditional_includes(path):
    """The #include lines of a file outside comments and #if blocks: (quoted, name) pairs.

    None when its blocks do not pair up (a comment mark inside a string, say),
    so that nothing it includes is counted."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return None
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group().count("\n"), text, flags=re.S)
    depth = 0
    found = []
    for line in text.splitlines():
        if OPENS_BLOCK.match(line):
            depth += 1
        elif CLOSES_BLOCK.match(line):
            depth -= 1
            if depth < 0:
                return None
        elif depth == 0:
            match = INCLUDE.match(line)
            if match:
                found.append((match.group(1) == '"', match.group(2)))
    return found if depth == 0 else None


class IncludeGraph:
    """Which files a header of the tree includes whatever the macros, from its
    #include lines and those of the tree's headers it reaches. An include found
    outside the tree stands for the files the compiler lists for it alone."""

    def __init__(self, source_dir, include_dirs, outside_files):
        self.source_dir = source_dir
        self.include_dirs = include_dirs
        self.outside_files = outside_files  # (quoted, name) -> files, or None if unknown yet
        self.direct = {}

    def resolve(self, includer, quoted, name):
        """The tree's file an include names, or None for one outside the tree."""
        dirs = ([os.path.dirname(includer)] if quoted else []) + self.include_dirs
        for directory in dirs:
            path = os.path.realpath(os.path.join(directory, name))
            if os.path.isfile(path):
                return path if path.startswith(self.source_dir + os.sep) else None
        return None

    def edges(self, path):
        """The tree's files and the outside includes that path names unconditionally."""
        if path not in self.direct:
            inside, outside = [], []
            for quoted, name in unconditional_includes(path) or []:
                target = self.resolve(path, quoted, name)
                if target:
                    inside.append(target)
                else:
                    outside.append((quoted, name))
                    self.outside_files.setdefault((quoted, name), None)
            self.direct[path] = (inside, outside)
        return self.direct[path]

    def outside_includes(self, path):
        """Every outside include path reaches through the tree's headers."""
        seen, todo, found = {path}, [path], set()
        while todo:
            inside, outside = self.edges(todo.pop())
            found.update(outside)
            for target in inside:
                if target not in seen:
                    seen.add(target)
                    todo.append(target)
        return seen, found

    def files(self, path):
        """The files path includes for certain, itself among them."""
        inside, outside = self.outside_includes(path)
        files = set(inside)
        for include in outside:
            files.update(self.outside_files.get(include) or ())
        return files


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

    # The include graph of the headers to compile, and the files each outside include brings.
    include_dirs = []
    for index, arg in enumerate(base):
        if arg == "-I" and index + 1 < len(base):
            include_dirs.append(base[index + 1])
        elif arg.startswith("-I") and len(arg) > 2:
            include_dirs.append(arg[2:])
    include_dirs = [os.path.realpath(os.path.join(directory, d)) for d in include_dirs]
    outside_files = {}
    graph = IncludeGraph(source_dir, include_dirs, outside_files)
    for header in todo:
        graph.outside_includes(os.path.join(source_dir, header))

    def outside_alone(include):
        quoted, name = include
        line = f'#include "{name}"\n' if quoted else f"#include <{name}>\n"
        digest_of = hashlib.blake2b(line.encode(), digest_size=8).hexdigest()
        deps, _ = dependencies(write_if_changed(os.path.join(work, "outside", digest_of + ".cpp"), line))
        return deps[1:] if deps else ()  # its first file is the source

    # The files each tier includes (its first file is the tier itself).
    with ThreadPoolExecutor(jobs) as pool:
        tier_deps = list(pool.map(dependencies, tier_headers))
        includes = sorted(outside_files)
        outside_files.update(zip(includes, pool.map(outside_alone, includes)))
    for path, (deps, output) in zip(tier_headers, tier_deps):
        if deps is None:
            sys.exit(f"check_headers_alone: the standard headers of {path} do not preprocess:\n{output}")
    tier_files = [set(deps[1:]) for deps, _ in tier_deps]

    # The largest tier each header includes anyway.
    failed = {}
    best = {}
    for header in todo:
        have = graph.files(os.path.join(source_dir, header))
        best[header] = -1
        for index, files in enumerate(tier_files):
            if files <= have:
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
        """Its status, the compiler's words and the files it included (with its tier's)."""
        tier = use[header]
        extra = ["-include", tier_headers[tier]] if tier >= 0 else []
        depfile = os.path.join(work, "deps", header + ".d")
        os.makedirs(os.path.dirname(depfile), exist_ok=True)
        code, output = run(base + extra + ["-fsyntax-only", "-MD", "-MF", depfile, source_of(header)], directory)
        deps = []
        if code == 0:
            with open(depfile, encoding="utf-8") as f:
                deps = parse_depfile(f.read())
            if tier >= 0:
                deps = sorted(set(deps) | set(tier_deps[tier][0]))
        return code, output, deps

    with ThreadPoolExecutor(jobs) as pool:
        list(pool.map(precompile, range(built + 1)))
        results = dict(zip(use, pool.map(compile_alone, use)))

    for header, (code, output, deps) in results.items():
        if code != 0:
            failed[header] = output
        else:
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
