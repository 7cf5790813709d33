#!/usr/bin/env python3
# tests/ownership.py -- writes to program-wide state outside its owner fail: planted in files compiled
# against the real headers (the compiler refuses them), and planted in small trees for tools/check-style.
#   tests/ownership.py CXX SOURCE_DIR
import os
import subprocess
import sys
import tempfile

CXX, ROOT = sys.argv[1], os.path.abspath(sys.argv[2])
failed = []

# Each plant is compiled as a .cpp of the reader that is not the owner of what it touches; None reads
# only and must compile, so that a refusal is the write's and not a broken set-up.
READS = """
#include "reader/content.h"
#include "reader/navigation.h"
#include "reader/pointer.h"
int Reads() { return TopLine + ButtonTable[1].Glow + int(ScrollText.size()) + LineColour[1][1]; }
"""
PLANTS = [
    ("reads only", None, READS),
    ("assignment", "", "void Plant() { TopLine = 3; }"),
    ("assignment split over two lines", "", "void Plant() { TopLine\n    = 3; }"),
    ("increment", "", "void Plant() { ++SubLineOffset; }"),
    ("through a reference", "", "void Plant() { auto& t = TopLine; t = 3; }"),
    ("through a pointer", "", "void Plant() { int* p = &TopLine; *p = 3; }"),
    ("through a C cast", "", "void Plant() { (int&)TopLine = 3; }"),
    ("std::swap", "#include <utility>\n", "void Plant() { int x = 0; std::swap(TopLine, x); }"),
    ("memset", "#include <cstring>\n", "void Plant() { std::memset(&LineColour[0][0], 0, 4); }"),
    ("std::fill", "#include <algorithm>\n", "void Plant() { std::fill(&LineColour[0][0], &LineColour[0][0] + 4, 0); }"),
    ("a member of a table's entry", "", "void Plant() { ButtonTable[1].Glow = 3; }"),
    ("a string's operation", "", "void Plant() { ScrollText.clear(); }"),
    ("in a header", "#include \"planted.h\"\n", "void Plant() { Bump(); }"),
]
HEADER = '#pragma once\n#include "reader/navigation.h"\ninline void Bump() { TopLine += 1; }\n'

with tempfile.TemporaryDirectory() as work:
    with open(os.path.join(work, "planted.h"), "w") as f:
        f.write(HEADER)
    for name, head, body in PLANTS:
        path = os.path.join(work, "plant.cpp")
        with open(path, "w") as f:
            f.write(READS + (head or "") + body + "\n" if head is not None else body)
        r = subprocess.run([CXX, "-std=c++20", "-Wall", "-Wextra", "-Wcast-qual", "-Werror", "-fsyntax-only",
                            "-I", ROOT, "-I", work, path], capture_output=True, text=True)
        if head is None and r.returncode != 0:
            failed.append(f"compile, {name}: refused\n{r.stderr}")
        elif head is not None and r.returncode == 0:
            failed.append(f"compile, {name}: the write compiled")

# tools/check-style on trees of a few lines: an owner, a view, a reader, and one plant each.
OWNER = {
    "reader/navigation.h": "#pragma once\nextern const int& TopLine;\nvoid ScrollDown();\n",
    "reader/navigation.cpp": '#include "reader/navigation.h"\nnamespace Owned {\nint TopLine = 1;\n'
                             "}  // namespace Owned\nconst int& TopLine = Owned::TopLine;\n"
                             "void ScrollDown() { Owned::TopLine += 1; }\n",
    "reader/page.cpp": '#include "reader/navigation.h"\n// Owned::TopLine is the owner\'s\n'
                       'int Shown() { return TopLine + sizeof "Owned::TopLine = 1"; }\n',
    "tests/page_test.cpp": '#include "tests/owned_state.h"\nvoid SetUp() { Owned::TopLine = 5; }\n',
    "tests/owned_state.h": "#pragma once\nnamespace Owned {\nextern int TopLine;\n}\n",
}
STYLE = [
    ("the tree as it should be", {}, None),
    ("a writable view", {"reader/navigation.h": "extern int TopLine;\n"}, "reader/navigation.h:4: extern int TopLine"),
    ("a pointer the view can move", {"reader/pointer.h": "extern const char* Name;\n"}, "reader/pointer.h:1:"),
    ("two names on one line", {"reader/pointer.h": "extern const int &A, &B;\n"}, "reader/pointer.h:1: one name"),
    ("a declaration over two lines", {"reader/pointer.h": "extern int\n    Glow;\n"}, "reader/pointer.h:1: extern int Glow"),
    ("a write in a header", {"reader/page.h": "inline void Bump() { ++Owned::TopLine; }\n"},
     "reader/page.h:1: writes TopLine, which reader/navigation.cpp owns"),
    ("the owner's variable declared in a header", {"reader/page.h": "namespace Owned { extern int TopLine; }\n"},
     "reader/page.h:1: the owners' variables are declared only in tests/owned_state.h"),
    ("a write split over two lines", {"reader/status.cpp": "void Plant() {\n    Owned::\n        TopLine = 3; }\n"},
     "reader/status.cpp:2: writes TopLine"),
    ("a write through a reference", {"intro/intro.cpp": "void Plant() { int& t = Owned::TopLine; t = 1; }\n"},
     "intro/intro.cpp:1: writes TopLine"),
    ("a const_cast", {"reader/status.cpp": "void Plant() { const_cast<int&>(TopLine) = 3; }\n"},
     "reader/status.cpp:1: no const_cast"),
    ("a using of Owned", {"reader/status.cpp": "using namespace Owned;\n"}, "reader/status.cpp:1: no using of Owned"),
    ("the tests' header in the program", {"music/music.cpp": '#include "tests/owned_state.h"\n'},
     "music/music.cpp:1: tests/owned_state.h is for tests"),
    ("extern in a .cpp", {"music/music.cpp": "extern int TopLine;\n"}, "music/music.cpp:1: declare state extern"),
]


def write(tree, files):
    for rel, text in files.items():
        path = os.path.join(tree, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "a") as f:
            f.write(text)


for name, plant, finding in STYLE:
    with tempfile.TemporaryDirectory() as tree:
        write(tree, OWNER)
        write(tree, plant)
        r = subprocess.run([os.path.join(ROOT, "tools", "check-style"), tree], capture_output=True, text=True)
        if finding is None and r.returncode != 0:
            failed.append(f"check-style, {name}: refused\n{r.stdout}{r.stderr}")
        elif finding is not None and (r.returncode == 0 or finding not in r.stdout):
            failed.append(f"check-style, {name}: wanted \"{finding}\", got status {r.returncode}\n{r.stdout}")

for f in failed:
    print("FAILED", f)
print(f"{len(PLANTS) + len(STYLE) - len(failed)} passed, {len(failed)} failed")
sys.exit(1 if failed else 0)
