"""Finds the names that the code asks of the content and that the packed content lacks.

Reads the sources under src/ for lookups whose name is a literal, or a constant that holds one
(a plain format, as in "Battle_BurstCover_{:02}", stands for every name that it can make), and
looks each name up in the packed content: clips, children, sprites, effects, battle staging
scripts and the script values that the code reads from them, the objects that scripts find by
name, string keys, and tables. A clip or a
child that a class asks for must also be in a template that binds that class, where one does.
A lookup whose name is made at run time is counted and skipped.

Usage: check_names.py SOURCE_DIR PACKED_CONTENT_DIR [--list-skipped]
"""

import os
import re
import sys
import xml.etree.ElementTree as ET
from collections import defaultdict

# A string constant: `constexpr std::string_view NAME = "text";` and the like.
CONSTANT = re.compile(
    r'(?:constexpr|const)\s+(?:static\s+)?(?:std::string_view|std::string|char\s+const\s*\*|'
    r'const\s+char\s*\*|char)\s+(\w+)(?:\[\])?\s*=\s*((?:"[^"\n]*"\s*)+);')
# Where a member function's body begins, in a source file.
DECLARATION = re.compile(r'^\s*(?:class|struct)\s+(\w+)\b[^;]*\{', re.M)
# The field that a lookup is made on: `m_anim->play(...)`.
RECEIVER = re.compile(r'\b(m_\w+)\s*(?:->|\.)?\s*$')
SETTER = re.compile(r'\b(?:setValue|setInt|setFloat|setString|setBool|setObject|setVector)\(([^;]*?)[;{]')
DEFINITION = re.compile(r'^[\w:<>,\s\*&~]*?\b(\w+)::~?\w+\([^;]*$')
LITERAL = re.compile(r'"([^"\n]*)"')
IDENTIFIER = re.compile(r'\b([A-Za-z_]\w*)\b')

# Each kind: its calls, and whether a class's own templates must hold the name.
CALLS = {
    'clip': (re.compile(r'(?:->|\.)(?:play|replay|playQueued)\(([^;{}]*?)\)\s*[;)|&]'), True),
    'child': (re.compile(r'(?:findChild|findDescendant)\(([^;{}()]*)\)'), True),
    'sprite': (re.compile(r'(?:set_spriteName|setSprite)\(([^;{}]*?)\)\s*;'), False),
    'effect': (re.compile(r'(?:playEffect|createEffect2D|createEffect3D)\(([^;{}(),]*)'), False),
    'script value': (re.compile(r'(?:\.|->)getValue(?:<\w+>)?\(\s*((?:\w+::)?(?:[A-Z][A-Z0-9_]*|k\w+)|"[^"]*")\)'), False),
}
STRING_KEY = re.compile(
    r'(?:StrTable::format|StrTable::getString|getString|format)\(\s*StrTable::([A-Z_]+),\s*'
    r'(\d+),\s*(\d+)\s*[,)]')
TABLE_FILE = re.compile(r'"(Container/[\w/]+\.csv)"')
# A script's own lookup of an object by name or path: `SceneObject spot Find panel "NumSpot"`.
SCRIPT_FIND = re.compile(r'\bFind\s+(?:\w+\s+)?"([^"]+)"')
SCRIPT_NAME = re.compile(r'static constexpr std::string_view (DIRECT_\w+_FILE_PATH(?:_FMT)?)\s*=\s*\n?\s*"([^"]+)"')
FORMAT_FIELD = re.compile(r'\{[^{}]*\}')


def read(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return f.read()


def pattern_of(name):
    """A regular expression for the names that a format can make, or None for a plain name."""
    if not FORMAT_FIELD.search(name):
        return None
    parts = FORMAT_FIELD.split(name)
    return re.compile('^' + r'\w+'.join(re.escape(p) for p in parts) + '$')


class Content:
    """What the packed content holds, by kind."""

    def __init__(self, root):
        self.root = root
        self.sprites = set()
        self.clips = set()
        self.names = set()
        self.templates = {}  # path without extension -> parsed template
        self.texts = set()
        self.files = set()
        self.scripts = []
        for folder, _, files in os.walk(root):
            for file in files:
                path = os.path.join(folder, file)
                rel = os.path.relpath(path, root)
                self.files.add(rel.split('/', 1)[1] if '/' in rel else rel)
                if file.endswith('.atlas'):
                    self.read_atlas(path)
                elif file.endswith('.xml'):
                    self.read_xml(path)
                elif file.endswith('.csv') and 'str_table' in file:
                    self.read_texts(path)
                elif '/script/' in path and file.endswith('.txt'):
                    self.scripts.append(rel)
        self.script_words = set()
        for rel in self.scripts:
            self.script_words.update(IDENTIFIER.findall(read(os.path.join(root, rel))))
        self.defines = defaultdict(list)
        for tree in self.templates.values():
            for define in tree.iter('Define'):
                for tag in define.get('tag', '').split():
                    self.defines[tag].append(define)
        # The words that templates bind fields with: ids, attribute names and references.
        self.bound = set()
        for tree in self.templates.values():
            for element in tree.iter():
                self.bound.update(element.get('id', '').split())
                self.bound.update(element.keys())
        self.by_component = defaultdict(set)
        for path, tree in self.templates.items():
            for element in tree.iter():
                for component in element.get('component', '').split() + [element.tag]:
                    self.by_component[component].add(path)

    def read_atlas(self, path):
        for line in read(path).splitlines()[1:]:
            if line:
                self.sprites.add(line.split(' ', 1)[0])

    def read_xml(self, path):
        try:
            tree = ET.parse(path).getroot()
        except ET.ParseError:
            return
        rel = os.path.relpath(path, self.root)
        key = rel.split('/', 1)[1][:-4] if '/' in rel else rel[:-4]
        self.templates[key] = tree
        for element in tree.iter():
            if element.tag == 'Clip' and element.get('name'):
                self.clips.add(element.get('name'))
            for attribute in ('name', 'id'):
                for name in element.get(attribute, '').split():
                    self.names.add(name)

    def read_texts(self, path):
        for line in read(path).splitlines():
            fields = line.split(',', 3)
            if len(fields) == 4 and all(f.strip().lstrip('-').isdigit() for f in fields[:3]):
                self.texts.add(tuple(int(f) for f in fields[:3]))

    @staticmethod
    def has_name(name, names):
        """Whether an object of that name is among these, which may hold patterns."""
        if name in names:
            return True
        return any('{' in n and len(FORMAT_FIELD.sub('', n)) >= 3 and pattern_of(n).match(name)
                   for n in names)

    def template_named(self, name):
        for path in self.templates:
            if path.rsplit('/', 1)[-1] == name or path.endswith('/' + name):
                return path
        return None

    def scope(self, path, seen=None):
        """The clips and object names of a template, with those of the templates it includes."""
        seen = set() if seen is None else seen
        clips, names = set(), set()
        if path in seen or path not in self.templates:
            return clips, names
        seen.add(path)
        return self.scope_of_element(self.templates[path], seen)

    def scope_of_element(self, root, seen):
        clips, names = set(), set()
        for element in root.iter():
            if element.tag == 'Clip' and element.get('name'):
                clips.add(element.get('name'))
            for entry in element.get('clips', '').split():
                clips.add(entry.split('=', 1)[0])
            for attribute in ('name', 'id'):
                names.update(element.get(attribute, '').split())
            names.add(element.tag)
            # A tag of the skin brings the children of its definition.
            for define in self.defines.get(element.tag, []):
                if id(define) not in seen:
                    seen.add(id(define))
                    more_clips, more_names = self.scope_of_element(define, seen)
                    clips |= more_clips
                    names |= more_names
            included = element.get('template')
            if element.tag == 'Include' and included:
                more_clips, more_names = self.scope(included, seen)
                clips |= more_clips
                names |= more_names
        return clips, names


class Sources:
    """The lookups in the code, each with its file, line, class and name."""

    def __init__(self, root):
        self.files = {}
        for folder, _, files in os.walk(root):
            for file in files:
                if file.endswith(('.h', '.cpp')):
                    path = os.path.join(folder, file)
                    self.files[os.path.relpath(path, os.path.dirname(root))] = read(path)
        self.constants = defaultdict(list)  # name -> [(file, class, value)]
        for path, text in self.files.items():
            declared = [(m.start(), m.group(1)) for m in DECLARATION.finditer(text)]
            for match in CONSTANT.finditer(text):
                owner = next((c for at, c in reversed(declared) if at < match.start()), None)
                value = ''.join(LITERAL.findall(match.group(2)))
                self.constants[match.group(1)].append((path, owner, value))
        # The script values that the code sets itself, which it may read back.
        self.set_values = set()
        for path, text in self.files.items():
            for match in SETTER.finditer(text):
                for word in LITERAL.findall(match.group(1)):
                    self.set_values.add(word)
                for word in IDENTIFIER.findall(LITERAL.sub('', match.group(1))):
                    if (value := self.resolve(path, word)) is not None:
                        self.set_values.add(value)

    def resolve(self, path, identifier, owner=None):
        """The value of a string constant as the file and class see it, or None."""
        found = self.constants.get(identifier, [])
        stem = path.rsplit('.', 1)[0]
        near = [(c, v) for f, c, v in found if f in (path, stem + '.h')]
        for cls, value in near:
            if cls == owner:
                return value
        if near:
            return near[0][1]
        values = {value for _, _, value in found}
        return values.pop() if len(values) == 1 else None

    @staticmethod
    def line_of(text, offset):
        return text.count('\n', 0, offset) + 1

    @staticmethod
    def classes_by_line(text):
        """The class whose member function each line of a source file lies in."""
        owners, owner = [], None
        for line in text.splitlines():
            match = DEFINITION.match(line)
            if match and not line.startswith((' ', '\t', '#', '//')):
                owner = match.group(1)
            owners.append(owner)
        return owners

    def lookups(self):
        for path, text in self.files.items():
            owners = self.classes_by_line(text) if path.endswith('.cpp') else []
            for kind, (call, scoped) in CALLS.items():
                for match in call.finditer(text):
                    line = self.line_of(text, match.start())
                    owner = owners[line - 1] if owners else None
                    # A model's nodes are its figure's, which this check does not read.
                    before = text[max(0, match.start() - 24):match.start()]
                    if kind == 'child' and 'model' in before.lower():
                        continue
                    receiver = RECEIVER.search(before)
                    field = receiver.group(1) if receiver else None
                    for found in self.names_in(path, line, kind, owner, match.group(1)):
                        if found[4] is not None:
                            found = (*found[:5], field)
                        yield found if scoped else (*found[:3], None, *found[4:])

    def names_in(self, path, line, kind, owner, argument):
        """The names that an argument can be: its literals and constants, or None when made."""
        literals = LITERAL.findall(argument)
        # A constant of another class is named with its class: `Global::UI_CAMERA_NAME`.
        stripped = re.sub(r'\b(?!std::)\w+::', '', LITERAL.sub('', argument))
        identifiers = [i for i in IDENTIFIER.findall(stripped)
                       if i not in ('is_in', 'true', 'false', 'std', 'string_view', 'fmt', 'runtime',
                                    'format')]
        resolved = [self.resolve(path, i, owner) for i in identifiers]
        names = literals + [r for r in resolved if r is not None]
        plain = not stripped.strip() or all(r is not None or not (i.isupper() or i.startswith('k'))
                                            for i, r in zip(identifiers, resolved))
        # A name put together from pieces, or from a value that is not a constant, is made at run
        # time.
        made = not names or '+' in argument or not plain or (
            not literals and any(r is None for r in resolved) and
            not any(c in argument for c in '?'))
        if made and not (names and '?' in argument) or '+' in argument:
            yield (path, line, kind, owner, None, None)
            return
        for name in names:
            if name:
                yield (path, line, kind, owner, name, None)


def check(source_root, content_root, list_skipped):
    content = Content(content_root)
    sources = Sources(source_root)
    problems, skipped, unbound = [], [], []

    def missing(path, line, what):
        problems.append(f'{path}:{line}: {what}')

    def exists(kind, name):
        pool = {'clip': content.clips, 'child': content.names, 'object': content.names,
                'sprite': content.sprites, 'script value': content.script_words}.get(kind)
        if kind == 'effect':
            pool = {f.rsplit('/', 1)[-1].split('.', 1)[0] for f in content.files
                    if 'Effect' in f or 'effect' in f}
        if kind == 'script value':
            pool = pool | sources.set_values
        if kind == 'child':
            return all(content.has_name(part, content.names) for part in name.split('/'))
        regex = pattern_of(name)
        return any(regex.match(n) for n in pool) if regex else name in pool

    seen = set()
    for path, line, kind, owner, name, field in sources.lookups():
        if (path, line, kind, name) in seen:
            continue
        seen.add((path, line, kind, name))
        if name is None:
            skipped.append(f'{path}:{line}: a {kind} whose name is made at run time')
            continue
        is_bound = not field or field in content.bound or field[2:] in content.bound
        if not exists(kind, name) and not is_bound:
            unbound.append(f'{path}:{line}: the {kind} "{name}" is asked of {field}, which no '
                           'template binds')
            continue
        if not exists(kind, name):
            missing(path, line, f'the {kind} "{name}" is in no packed content')
            continue
        # Only an object of the class's own template: one that it makes or is given may be any.
        templates = content.by_component.get(owner, set()) if owner and field else set()
        if templates and not pattern_of(name):
            scopes = [content.scope(t) for t in templates]
            if kind == 'clip':
                found = any(name in clips for clips, _ in scopes)
            else:
                found = any(all(content.has_name(part, names) for part in name.split('/'))
                            for _, names in scopes)
            if not found:
                missing(path, line, f'the {kind} "{name}" of {owner} is in none of its templates '
                        f'({", ".join(sorted(templates))})')

    groups = string_groups(sources)
    script_stems = {s.rsplit('/', 1)[-1][:-4] for s in content.scripts}
    for path, text in sources.files.items():
        for match in STRING_KEY.finditer(text):
            group, sub, ident = match.groups()
            if group not in groups:
                continue
            key = (groups[group], int(sub), int(ident))
            if key not in content.texts:
                missing(path, sources.line_of(text, match.start()),
                        f'the text {group} {sub} {ident} is in no string table')
        for match in TABLE_FILE.finditer(text):
            if match.group(1) not in content.files:
                missing(path, sources.line_of(text, match.start()),
                        f'the table "{match.group(1)}" is not packed')
        for match in SCRIPT_NAME.finditer(text):
            name = match.group(2)
            # One for each buff or id of the data is made at run time.
            if pattern_of(name):
                skipped.append(f'{path}:{sources.line_of(text, match.start())}: a staging script '
                               'whose name is made at run time')
                continue
            constant = match.group(1)
            if not any(constant in t for p, t in sources.files.items() if p.endswith('.cpp')):
                continue
            if name not in script_stems:
                missing(path, sources.line_of(text, match.start()),
                        f'the staging script "{name}" is in no script folder')

    for rel in content.scripts:
        text = read(os.path.join(content_root, rel))
        for match in SCRIPT_FIND.finditer(text):
            name = match.group(1).strip('/')
            if not all(content.has_name(part, content.names) for part in name.split('/')):
                missing(rel, sources.line_of(text, match.start()),
                        f'the object "{name}" that the script finds is in no packed content')

    for problem in sorted(problems):
        print(problem)
    # Never looked up until a template binds the field; they stand here so as not to be forgotten.
    for each in sorted(unbound):
        print(f'note: {each}', file=sys.stderr)
    if list_skipped:
        for each in skipped:
            print(each)
    print(f'{len(seen) - len(skipped)} names looked up, {len(problems)} missing; '
          f'{len(skipped)} lookups name what is made at run time, and were skipped'
          + ('' if list_skipped else ' (--list-skipped lists them)'), file=sys.stderr)
    return 1 if problems else 0


def string_groups(sources):
    """The string tables' group numbers by name, from their enumeration."""
    text = next((t for p, t in sources.files.items() if p.endswith('shared/text/str_table.h')), '')
    body = re.search(r'NAMED_ENUM\(MAIN_ID,\s*int32_t,([^;]*)\);', text)
    groups, value = {}, -1
    for entry in (body.group(1).split(',') if body else []):
        name, _, number = entry.partition('=')
        value = int(number) if number.strip() else value + 1
        groups[name.strip()] = value
    return groups


if __name__ == '__main__':
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(check(sys.argv[1], sys.argv[2], '--list-skipped' in sys.argv[3:]))
