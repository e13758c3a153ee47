#!/usr/bin/env python3
"""The layers of src/, checked: plain logic (src/core), the model
(src/model), the commands (src/commands) and the platform helpers
(src/platform) never reach up into the windows (src/ui) or the program's
assembly (src/app).

- src/core may include only src/core and the platform's file and handle
  helpers, never names the program's object, and calls no window, message
  box or dialog function;
- src/model holds what the program knows: it includes only what src/core
  may, and src/model;
- src/commands may include only those, the event log and src/commands, and
  calls no window function either: it tells the windows what changed through
  its Views interface;
- the program's object (app/AppState.h) includes only the model and the
  platform helpers: the objects that own windows are only declared there;
- src/platform includes only src/platform;
- the windows (src/ui) include nothing of src/app, the program's assembly
  on top of them;
- a function declared in a header is defined in that header's folder;
- no loop of files runs across folders (a file and its header count as one),
  printed with the names that tie it.

It also counts the files that name the one global, g_app: only the
program's assembly does.

Prints the include map between top-level folders (which folder includes
which, and how often), the upward includes, the files that name the global,
every loop with the names that tie it, then every violation; exits 1 when
there is one.
"""
import collections
import pathlib
import re
import sys

SRC = pathlib.Path(__file__).resolve().parent.parent / "src"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
WINDOW_CALLS = re.compile(
    r"\b(CreateWindow\w*|DestroyWindow|MessageBox\w*|GetDlgItem|SendMessage\w*|PostMessage\w*|SetWindowText\w*|"
    r"InvalidateRect|DialogBox\w*|TaskDialog\w*|GetOpenFileName\w*|GetSaveFileName\w*|ChooseColor\w*|"
    r"ChooseFont\w*|SetFocus|ShowWindow)\s*\(")
CORE_MAY_INCLUDE = ("core/", "platform/FileIo.h", "platform/WinHandles.h")
MODEL_MAY_INCLUDE = CORE_MAY_INCLUDE + ("model/",)
# The evening's log is written by the commands too (a failed save, an outside change).
COMMANDS_MAY_INCLUDE = MODEL_MAY_INCLUDE + ("commands/", "platform/EventLog.h")


def folder(path):
    """src/core/list/X.cpp -> core/list; src/ui/panel/X.cpp -> ui/panel; src/app/X.cpp -> app."""
    parts = path.relative_to(SRC).parts
    return "/".join(parts[:2]) if parts[0] in ("core", "ui") and len(parts) > 2 else parts[0]


# A declaration at the start of a line: a return type, then the name and "(".
DECLARATION = re.compile(r"^(?!return\b|if\b|else\b|case\b|namespace\b|using\b|typedef\b|static_assert\b|#)"
                         r"[A-Za-z_][\w:<>,*&\s]*?\b([A-Za-z_]\w*)\s*\(", re.M)
TYPE_NAME = re.compile(r"^(?:struct|class|enum class|enum)\s+([A-Za-z_]\w*)\b(?!;)", re.M)
CONSTANT = re.compile(r"^constexpr\s+[\w:<>\s]+?\b(k\w+)\b", re.M)


def unit(relative):
    """A file and its header are one unit: ui/panel/X.cpp and ui/panel/X.h -> ui/panel/X."""
    return relative.rsplit(".", 1)[0]


def unit_folder(name):
    parts = name.split("/")
    return "/".join(parts[:2]) if parts[0] in ("core", "ui") and len(parts) > 2 else parts[0]


def signatures(code, ending):
    """Names at the start of a line whose signature ends in `ending`: ";" for
    a declaration, "{" for a definition; a member (X::name) is not one."""
    names = set()
    for match in DECLARATION.finditer(code):
        if code[max(0, match.start(1) - 2):match.start(1)] == "::":
            continue
        rest = code[match.end():]
        end = min((i for i in (rest.find(";"), rest.find("{")) if i >= 0), default=-1)
        if end >= 0 and rest[end] == ending:
            names.add(match.group(1))
    return names


def declarations(code):
    """Functions declared in a header's code."""
    return signatures(code, ";")


def without_anonymous_namespaces(code):
    """The code outside "namespace {" blocks, whose functions no header declares."""
    kept, depth, i = [], 0, 0
    for match in re.finditer(r"namespace\s*\{|\{|\}", code):
        if depth == 0:
            kept.append(code[i:match.start()])
        token = match.group(0)
        if depth == 0 and token.startswith("namespace"):
            depth = 1
        elif depth > 0:
            depth += 1 if token == "{" else -1
        else:
            kept.append(token)
        i = match.end()
    if depth == 0:
        kept.append(code[i:])
    return "".join(kept)


def definitions(code):
    """Free functions defined in a source file, outside anonymous namespaces."""
    return signatures(without_anonymous_namespaces(code), "{")


def exported_names(code):
    return declarations(code) | set(TYPE_NAME.findall(code)) | set(CONSTANT.findall(code))


def loops(graph):
    """Strongly connected sets of units with more than one member (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            members = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                members.append(w)
                if w == v:
                    break
            if len(members) > 1:
                found.append(sorted(members))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def main():
    edges = collections.Counter()
    problems = []
    upward = []
    naming_global = []
    unit_graph = collections.defaultdict(set)
    codes = {}
    for path in sorted(SRC.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(SRC).as_posix()
        text = path.read_text(encoding="utf-8")
        code = strip_comments(text)
        codes[relative] = code
        if re.search(r"\bg_app\b", code):
            naming_global.append(relative)
        for included in INCLUDE.findall(text):
            target = SRC / included
            if target.exists():
                edges[(folder(path), folder(target))] += 1
                if unit(included) != unit(relative):
                    unit_graph[unit(relative)].add(unit(included))
            if relative.startswith("ui/") and included.startswith("app/"):
                upward.append(f"{relative} -> {included}")
                problems.append(f"{relative}: a window includes {included} of the program above it")
            if relative.startswith("core/") and not included.startswith(CORE_MAY_INCLUDE):
                problems.append(f"{relative}: plain logic includes {included}")
            if relative.startswith("model/") and not included.startswith(MODEL_MAY_INCLUDE):
                problems.append(f"{relative}: the model includes {included}")
            if relative.startswith("commands/") and not included.startswith(COMMANDS_MAY_INCLUDE):
                problems.append(f"{relative}: a command includes {included}")
            if relative == "app/AppState.h" and not included.startswith(MODEL_MAY_INCLUDE):
                problems.append(f"{relative}: the program's object includes {included}")
            if relative.startswith("platform/") and not included.startswith("platform/"):
                problems.append(f"{relative}: a platform helper includes {included}")
        if relative.startswith(("core/", "model/", "commands/")):
            if re.search(r"\b(g_app|AppState)\b", code):
                problems.append(f"{relative}: names the program's object")
            for call in sorted(set(WINDOW_CALLS.findall(code))):
                problems.append(f"{relative}: plain logic calls {call}")
        if relative.startswith("commands/"):
            for call in sorted(set(WINDOW_CALLS.findall(code))):
                problems.append(f"{relative}: a command calls {call}")

    # A function declared in a header is defined beside it.
    declared_in = collections.defaultdict(set)
    for relative, code in codes.items():
        if relative.endswith(".h"):
            for name in declarations(code):
                declared_in[name].add(folder(SRC / relative))
    for relative, code in codes.items():
        if relative.endswith(".cpp"):
            here = folder(SRC / relative)
            for name in sorted(definitions(code)):
                if declared_in.get(name) and here not in declared_in[name]:
                    where = ", ".join(sorted(declared_in[name]))
                    problems.append(f"{relative}: defines {name}, declared in {where}")

    print("include map (folder -> folder: includes):")
    for (source, target), count in sorted(edges.items()):
        if source != target:
            print(f"  {source} -> {target}: {count}")
    print(f"windows including the program above them: {len(upward)}")
    for line in upward:
        print(f"  {line}")
    by_folder = collections.Counter(folder(SRC / f) for f in naming_global)
    print(f"files naming the global g_app: {len(naming_global)} in src/ "
          f"({', '.join(f'{name} {count}' for name, count in sorted(by_folder.items()))})")

    found = [members for members in loops(unit_graph) if len({unit_folder(m) for m in members}) > 1]
    print(f"loops of files across folders: {len(found)}")
    for members in found:
        print(f"  {len(members)} files: {', '.join(members)}")
        problems.append("a loop of files across folders: " + ", ".join(members))
        inside = set(members)
        for source in members:
            for target in sorted(unit_graph.get(source, set()) & inside):
                if unit_folder(source) == unit_folder(target):
                    continue
                header = codes.get(target + ".h", "")
                ties = sorted(n for n in exported_names(header)
                              if re.search(r"\b" + n + r"\b", codes.get(source + ".cpp", "") + codes.get(source + ".h", "")))
                print(f"    {source} -> {target}: {', '.join(ties) or '(the include alone)'}")

    for problem in problems:
        print("layer check: " + problem, file=sys.stderr)
    if problems:
        return 1
    print("layer check: src/core, src/model, src/commands and src/platform reach no folder above them;\n"
          "             the windows include nothing of the program; no loop of files across folders")
    return 0


if __name__ == "__main__":
    sys.exit(main())
