#!/usr/bin/env python3
"""Changing the number in content/issue.txt changes it everywhere: builds a copy of the tree with the
next number and looks for the old one in what the program carries, its menu entry, manual page and
package metadata. Run: issue_number.py SOURCE_DIR"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

source = os.path.abspath(sys.argv[1])
failures = []

with open(os.path.join(source, "content", "issue.txt"), encoding="utf-8") as f:
    issue = f.read()
old = re.search(r"^number:\s*(\d+)", issue, re.M).group(1)
new = str(int(old) + 1)

# What states the issue's number: the title and the words around it, not every figure that happens
# to be the same digits.
OLD = re.compile(r"(quorvane|issue)\s+%s\b" % old, re.I)
NEW = re.compile(r"(quorvane|issue)\s+%s\b" % new, re.I)


def run(*args, **kw):
    r = subprocess.run(args, capture_output=True, text=True, **kw)
    if r.returncode != 0:
        sys.exit("%s failed (%d):\n%s%s" % (" ".join(args), r.returncode, r.stdout[-3000:], r.stderr[-3000:]))
    return r.stdout


def look(name, text, want_new=True):
    for m in OLD.finditer(text):
        failures.append("%s still says %r" % (name, m.group(0)))
    if want_new and not NEW.search(text):
        failures.append("%s never says issue %s" % (name, new))


with tempfile.TemporaryDirectory(prefix="quorvane-number-") as tmp:
    tree = os.path.join(tmp, "tree")
    skip = shutil.ignore_patterns(".git", "build*", "node_modules")
    shutil.copytree(source, tree, ignore=skip, symlinks=True)
    path = os.path.join(tree, "content", "issue.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write(re.sub(r"^number:\s*\d+", "number: " + new, issue, count=1, flags=re.M))

    build = os.path.join(tmp, "build")
    run("cmake", "-S", tree, "-B", build, "-G", "Ninja", "-DQUORVANE_TESTS=OFF", "-DQUORVANE_BENCH=OFF")
    run("cmake", "--build", build, "-j4", "--target", "quorvane", "quorvane-replay", "quorvane-docs",
        "text-edition")

    dump = os.path.join(tmp, "dump")
    run(os.path.join(build, "quorvane-replay"), "--dump", dump)
    for name in sorted(os.listdir(dump)):
        if name.endswith(".txt"):
            with open(os.path.join(dump, name), encoding="latin-1") as f:
                look("the dump's " + name, f.read(), name in ("title.txt", "intro.txt", "scroll.txt"))

    edition = os.path.join(build, "quorvane-%s.html" % new)
    if os.path.exists(edition):
        with open(edition, encoding="utf-8") as f:
            look("the text edition", f.read())
    else:
        failures.append("the text edition is not named quorvane-%s.html" % new)
    with open(os.path.join(build, "packaging", "quorvane.desktop"), encoding="utf-8") as f:
        look("the menu entry", f.read())
    with open(os.path.join(build, "packaging", "quorvane.6"), encoding="utf-8") as f:
        look("the manual page", f.read())
    with open(os.path.join(build, "packaging", "invalid.quorvane.Quorvane.metainfo.xml"), encoding="utf-8") as f:
        look("the AppStream metainfo", f.read())
    with open(os.path.join(build, "CPackConfig.cmake"), encoding="utf-8") as f:
        cpack = f.read()
    look("the package metadata", cpack)
    if 'set(CPACK_PACKAGE_VERSION "%s.0")' % new not in cpack:
        failures.append("the package version is not %s.0" % new)
    version = run(os.path.join(build, "quorvane"), "--version")
    if not version.startswith("quorvane %s.0\n" % new):
        failures.append("--version says %r" % version)

for f in failures:
    print("FAIL", f)
print("issue %s -> %s: %d place%s still name the old number" % (old, new, len(failures),
                                                               "" if len(failures) == 1 else "s"))
sys.exit(1 if failures else 0)
