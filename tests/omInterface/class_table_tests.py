#!/usr/bin/env python3
"""Checks the object model's class table against the class descriptions and
the readers of the extractor against small fixtures.

usage: class_table_tests.py TABLE DESCRIPTIONS_DIR
The comparison with the descriptions is skipped (exit 77) when DESCRIPTIONS_DIR is
absent; the fixture cases always run."""
import os
import re
import sys

sys.dont_write_bytecode = True  # the tree stays free of compiled caches
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'omtable'))
import omtable  # noqa: E402
import signatures  # noqa: E402
import descparse  # noqa: E402
import enumparse  # noqa: E402
import names  # noqa: E402
import sectionkeys  # noqa: E402

TABLE = DESCRIPTIONS = None
OMTABLE = os.path.join(HERE, '..', '..', 'tools', 'omtable')


class DescribedArguments(unittest.TestCase):
    CASES = [
        # text, place in a shared row, operations in the row, expected client types
        ('x, y, z: `double*` out / `double`', 0, 2, ['double*'] * 3),
        ('x, y, z: `double*` out / `double`', 1, 2, ['double'] * 3),
        ('index: long in; angle: double out / double in; found / done: bool out', 1, 2,
         ['long', 'double', 'bool*']),
        ('layer: `omString` out / in', 1, 2, ['const omString&']),
        ('colour: `omColor_c**` out / `omColor_c*` in', 0, 2, ['omColor_c**']),
        ('half: `omPolyLine_c*` out; done: bool out', 0, 1, ['omPolyLine_c**', 'bool*']),
        ('row: long, height: double out / height: double / row: long, height: double', 2, 3,
         ['long', 'double']),
        ('hyperlink: `omHyperLink_c**` out / `omHyperLink_c*` / none', 2, 3, []),
        ('-', 0, 1, []),
        ('address: out; subject: out; is: bool out', 0, 1, ['omString*', 'omString*', 'bool*']),
    ]

    def test_cases(self):
        for text, k, count, expected in self.CASES:
            with self.subTest(text=text, k=k):
                self.assertEqual(signatures.described_params(text, k, count), expected)


class ClientToInterface(unittest.TestCase):
    CASES = [
        ('omString const&', None, 'const QString&'),
        ('omString*', None, 'QString*'),
        ('omStringArray*', None, 'QList<QString*>*'),
        ('omDoubleArray const&', None, 'const QList<double>&'),
        ('omByteArray*', None, 'QList<unsigned char>*'),
        ('omObjectPtrArray*', 'omLayer', 'QList<omLayer*>*'),
        ('omObjectPtrArray*', None, 'QList<omObject*>*'),
        ('omObjectPtrArray const&', None, 'const QList<omObject*>&'),
        ('omColor_c**', None, 'omColor**'),
        ('omLineWeight_e*', None, 'omLineWeight_e*'),
    ]

    def test_cases(self):
        for client, element, expected in self.CASES:
            with self.subTest(client=client):
                self.assertEqual(signatures.client_to_interface(client, element), expected)


class SlotLines(unittest.TestCase):
    def test_backticked_list_with_isSame_in_the_heading(self):
        lines = ['- Slot order of `omFace` after the virtual destructor and `IsSame`: `get_Layer`, `put_Layer`, `Select`.']
        self.assertEqual(descparse.slot_lines(lines, ['omFace']),
                         {'omFace': ['IsSame', 'get_Layer', 'put_Layer', 'Select']})

    def test_a_sentence_is_not_a_slot_list(self):
        lines = ['Slot order of `omDocument` (after the virtual destructor). The rows marked B are elsewhere, the others below.']
        self.assertEqual(descparse.slot_lines(lines, ['omDocument']), {})

    def test_numbered_rows_three_across(self):
        header = ['#', 'Operation', '', '#', 'Operation', '', '#', 'Operation']
        row = ['1', '`IsSame`', '', '28', '`GetCommandOptionInt8`', '', '55', '`GetViewManager` B']
        names = [(e['num'], e['name']) for e in descparse.row_entries(header, row)]
        self.assertEqual(names, [(1, 'IsSame'), (28, 'GetCommandOptionInt8'), (55, 'GetViewManager')])

    def test_ranges_expand(self):
        self.assertEqual(descparse.expand_ranges('`GetVertex1Coordinate` ... `GetVertex4Coordinate`',
                                                 ['GetVertex1Coordinate', 'GetVertex4Coordinate']),
                         ['GetVertex%dCoordinate' % n for n in range(1, 5)])


class TableFile(unittest.TestCase):
    def test_all_classes_with_their_codes(self):
        classes = omtable.read(TABLE)
        self.assertEqual([c.code for c in classes], list(range(1, 122)))

    def test_slots_are_numbered_from_one_and_named_once(self):
        for cls in omtable.read(TABLE):
            with self.subTest(cls=cls.name):
                self.assertEqual([s.number for s in cls.slots], list(range(1, len(cls.slots) + 1)))
                names = [s.name for s in cls.slots]
                self.assertEqual(len(names), len(set(names)))

    def test_event_families_number_their_slots_and_ids_once(self):
        families = [c for c in omtable.read(TABLE) if c.events]
        self.assertEqual(sorted(c.name for c in families),
                         sorted(['omApplication', 'omDocument', 'omSelectionManager', 'omCommand',
                                 'omCustomPropertyControl', 'omTracker', 'omLispFunction']))
        for cls in families:
            with self.subTest(cls=cls.name):
                count = len(cls.events)
                self.assertEqual(sorted(e.slot for e in cls.events), list(range(1, count + 1)))
                self.assertEqual(sorted(e.ident for e in cls.events), list(range(1, count + 1)))

    def test_parameter_names_are_identifiers_once_per_operation(self):
        for cls in omtable.read(TABLE):
            for slot in cls.slots:
                given = [n for n in slot.names if n]
                with self.subTest(op='%s::%s' % (cls.name, slot.name)):
                    self.assertTrue(all(omtable.valid_name(n) for n in given))
                    self.assertEqual(len(set(slot.param_names())), len(slot.params))
                    self.assertFalse(slot.purpose and names.STRUCTURE.search(slot.purpose), slot.purpose)

    def test_every_parameter_kind_is_known(self):
        for cls in omtable.read(TABLE):
            for slot in cls.slots:
                for kind, ctype in slot.params:
                    self.assertIn(kind, omtable.KINDS, '%s::%s %s' % (cls.name, slot.name, ctype))
                    self.assertEqual(kind, omtable.kind_of(ctype, set()), '%s::%s' % (cls.name, slot.name))


class ParameterNames(unittest.TestCase):
    def test_phrases_become_identifiers(self):
        cases = [('command string', 'commandString'), ('out user command', 'userCommand'), ('UI state', 'uiState'),
                 ('API identifier', 'apiIdentifier'), ('identifier as CKrString', 'identifier'),
                 ('default', 'defaultValue'), ('new', 'newValue'), ('out', 'out'), ('the name', 'name'),
                 ('bool', None), ('OdString', None), ('1-based position', None), ('a = b', None),
                 ('four pointers to signed integers', None), ('as above', None), ('nullptr', None),
                 ('z of the point', None)]
        for phrase, expected in cases:
            with self.subTest(phrase=phrase):
                self.assertEqual(names.phrase_name(phrase), expected)

    def test_lists_name_every_parameter_or_none(self):
        cases = [
            (names.signature_names, ('omCommand* other',), ['other']),
            (names.signature_names, ('const QString& name, bool flag',), ['name', 'flag']),
            (names.signature_names, ('identifier, global name, out error, out command',),
             ['identifier', 'globalName', 'error', 'command']),
            (names.signature_names, ('const QString&, bool',), None),
            (names.signature_names, ('const QString& name, bool',), None),
            (names.signature_names, ('long long',), None),
            (names.signature_names, ('x, y, x',), ['x', 'y', 'x2']),
            (names.typed_arguments, ('`long` mask, `bool` repeat',), ['mask', 'repeat']),
            (names.typed_arguments, ('`omDocumentSaveError_e*` result, `bool` untitled-save flag',),
             ['result', 'untitledSaveFlag']),
            (names.typed_arguments, ('`const QString&` path, `bool`',), None),
            (names.arguments_cell, ('`bool` shown',), ['shown']),
            (names.arguments_cell, ('`QString*` out',), ['out']),
            (names.arguments_cell, ('x, y, z (doubles)',), ['x', 'y', 'z']),
            (names.arguments_cell, ('`bool`',), None),
            (names.arguments_cell, ('-',), []),
            (names.segment_names, ('x, y, z: `double*` out / `double`', 1, 2), ['x', 'y', 'z']),
            (names.segment_names, ('index: long in; angle: double out / double in; found / done: bool out', 1, 2),
             ['index', 'angle', 'done']),
            (names.segment_names, ('hyperlink: `omHyperLink_c**` out / `omHyperLink_c*` / none', 2, 3), []),
            (names.parameters_cell, ('prompt; default; out value; ok',), ['prompt', 'defaultValue', 'value', 'ok']),
            (names.parameters_cell, ('as `PromptForAngle`',), ('as', 'PromptForAngle')),
        ]
        for read, args, expected in cases:
            with self.subTest(read=read.__name__, args=args):
                self.assertEqual(read(*args), expected)

    def test_purposes_are_one_clause_without_references(self):
        cases = [('event sinks, Section 9.101', 'event sinks'), ('adds an event sink (Algorithms)', 'adds an event sink'),
                 ('see Algorithms', None), ('-', None), ('same', None),
                 ('the radius, in drawing units; `put_Radius` stores the absolute value', 'the radius, in drawing units'),
                 ('reads it (Sections 9.101 and 9.102).', 'reads it'), ('M × N vertices', 'M x N vertices')]
        for cell, expected in cases:
            with self.subTest(cell=cell):
                self.assertEqual(names.purpose_text(cell), expected)

    def test_a_rewrite_changes_only_names_and_purpose(self):
        line = 'slot omX 4 Put(str:const QString& old, value:long long, any:omObject*) client=none checks=2 # was\n'
        self.assertEqual(names.rewrite_line(line, ['text', 'count', 'object'], 'stores it'),
                         'slot omX 4 Put(str:const QString& text, value:long long count, any:omObject* object) '
                         'client=none checks=2 # stores it\n')
        bare = 'slot omX 4 Put(str:const QString&, value:long long, any:omObject*) client=none checks=2\n'
        self.assertEqual(names.rewrite_line(line, None, None), bare, 'what the descriptions do not give goes')
        self.assertEqual(names.rewrite_line(line, ['too', 'few'], None), bare)
        self.assertEqual(names.rewrite_line(bare, None, None), bare)

    def test_named_lines_read_back_as_written(self):
        import tempfile
        text = ('class omX 1 omObject 9 9.1\n'
                'slot omX 1 Put(str:const QString& text, value:long long, value:unsigned char small) lists=any # stores it\n')
        with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False) as handle:
            handle.write(text)
        self.addCleanup(os.remove, handle.name)
        slot = omtable.read(handle.name)[0].slots[0]
        self.assertEqual(slot.params, [('str', 'const QString&'), ('value', 'long long'),
                                       ('value', 'unsigned char small')])
        self.assertEqual(slot.param_names(), ['text', 'a1', 'a2'])
        self.assertEqual(slot.purpose, 'stores it')
        self.assertEqual(slot.line() + '\n', text.split('\n', 1)[1])


class DerivedNames(unittest.TestCase):
    """Names made from what an operation does, where no description names its parameters."""
    CASES = [
        ('get_Angle', [('value-out', 'double*')], ['angle']),
        ('put_Default', [('value', 'bool')], ['defaultValue']),
        ('IsSame', [('obj', 'omLine*')], ['other']),
        ('SetCenterPoint', [('value', 'double')] * 3, ['x', 'y', 'z']),
        ('GetBox', [('value-out', 'double*')] * 6, ['x1', 'y1', 'z1', 'x2', 'y2', 'z2']),
        ('InsertCircle', [('value', 'double')] * 4 + [('obj-out', 'omCircle**')], ['x', 'y', 'z', 'radius', 'circle']),
        ('GetClosestPointTo', [('obj', 'omMathPoint*'), ('obj-out', 'omMathPoint**')], ['point', 'point2']),
        ('SetCellTextColor', [('value', 'long'), ('value', 'long'), ('obj', 'omColor*')], ['row', 'column', 'color']),
        ('GetMenuItems', [('value', 'omUIState_e'), ('list-out', 'QList<omMenuItem*>*')], ['uiState', 'menuItems']),
        ('SetCommandOptionInt8', [('value', 'omCommandOptionInt8_e'), ('value', 'long'),
                                  ('value-out', 'omSetCommandOptionResult_e*')], ['option', 'value', 'result']),
        ('SaveAs', [('str', 'const QString&')], ['path']),
        ('Rotate', [('anylist', 'const QList<omObject*>&'), ('value', 'double')], ['objects', 'value']),
    ]

    def test_cases(self):
        import derived
        for op, params, expected in self.CASES:
            with self.subTest(op=op):
                self.assertEqual(derived.derive(op, params), expected)

    def test_given_names_are_kept_and_the_rest_made_unique(self):
        import derived
        params = [('value', 'double'), ('value', 'bool'), ('value', 'double')]
        self.assertEqual(derived.derive('Offset', params, ['distance', None, None]), ['distance', 'flag', 'value'])


class ClientHeaders(unittest.TestCase):
    def test_no_parameter_is_named_by_its_place(self):
        """Every parameter of the headers an add-in reads has a name of its own (never a0, a1 ...)."""
        import glob
        unnamed = re.compile(r'[\s(*&]a\d+\s*[,)]')
        folder = os.path.join(HERE, '..', '..', 'include', 'om')
        headers = sorted(glob.glob(os.path.join(folder, 'om*.h')))
        self.assertGreater(len(headers), 200)
        for path in headers:
            with self.subTest(header=os.path.basename(path)):
                text = open(path, encoding='utf-8').read()
                self.assertEqual([m.group(0) for m in unnamed.finditer(text)], [])

    def test_no_parameter_or_enumerator_is_named_by_a_number(self):
        """Names say what a parameter or member means: no value3, point2, x1, no Value1 members."""
        import glob
        numbered = re.compile(r'\b([A-Za-z_]\w*?\d+)\s*[,)]')
        member = re.compile(r'^\s*(\w*Value\d+)\s*=', re.M)
        folder = os.path.join(HERE, '..', '..', 'include', 'om')
        for path in sorted(glob.glob(os.path.join(folder, 'om*.h'))):
            text = open(path, encoding='utf-8').read()
            params = [m.group(1) for line in text.splitlines() if '(' in line and not line.lstrip().startswith('//')
                      for m in numbered.finditer(line[line.index('('):])]
            with self.subTest(header=os.path.basename(path)):
                self.assertEqual([p for p in params if not p.startswith('om')], [])
                self.assertEqual(member.findall(text), [])

    def test_every_slot_of_the_table_names_its_parameters(self):
        for cls in omtable.read(TABLE):
            for slot in cls.slots:
                with self.subTest(op='%s::%s' % (cls.name, slot.name)):
                    self.assertNotIn(None, slot.names)


class EnumerationLists(unittest.TestCase):
    CASES = [
        # text after the name, expected (value, meaning) pairs
        (': 1 top, 2 zero (centre line), 3 bottom (the kit\'s values 0, 1 and 2).',
         [(1, 'top'), (2, 'zero (centre line)'), (3, 'bottom (the kit\'s values 0, 1 and 2)')]),
        (', 55 values: 1 ATTDIA; 2 ATTREQ; 3 RASTERPREVIEW.', [(1, 'ATTDIA'), (2, 'ATTREQ'), (3, 'RASTERPREVIEW')]),
        (': 1 an explicit scale, held in DIMSCALE; 2 no explicit scale.',
         [(1, 'an explicit scale, held in DIMSCALE'), (2, 'no explicit scale')]),
        (': 0 minimized, 1 maximized, 2 normal. A full-screen window reads as 1.',
         [(0, 'minimized'), (1, 'maximized'), (2, 'normal')]),
        (' (angle unit format): AUNITS plus one: 1 decimal degrees, 2 grads', [(1, 'decimal degrees'), (2, 'grads')]),
        (': values 0 to 32, mapped onto the kit', []),
        (': 1 title, 1 header', []),
        (': 3 when the hatch is a gradient', []),
    ]

    def test_cases(self):
        for text, expected in self.CASES:
            with self.subTest(text=text):
                self.assertEqual(enumparse.value_list(text), expected)

    def test_members_are_named_after_their_meanings(self):
        cases = [('omAngleType', 'decimal degrees', 'omAngleTypeDecimalDegrees'),
                 ('omBitmapFormat', 'PNG', 'omBitmapFormat_PNG'),
                 ('omUIState', 'the start-up UI (no drawing open)', 'omUIStateStartUpUI'),
                 ('omSetCommandOptionResult', 'the value was refused by the validator', 'omSetCommandOptionResultValueRefusedByValidator'),
                 ('omX', '(nothing but brackets)', None)]
        for prefix, meaning, expected in cases:
            with self.subTest(meaning=meaning):
                self.assertEqual(enumparse.member_name(prefix, meaning), expected)

    def test_enumerator_tables_win_over_meanings(self):
        lines = ['`omFillKind_e`: 1 pattern, 2 solid.', '', '| enumerator | value | when |', '|---|---|---|',
                 '| `omFillKindPattern` | 1 | a pattern |', '| `omFillKindSolid` | 2 | solid |', '']
        self.assertEqual(enumparse.from_tables(lines, 'omFillKind_e'),
                         [('omFillKindPattern', 1), ('omFillKindSolid', 2)])
        self.assertEqual(enumparse.from_lists(lines, 'omFillKind_e'),
                         [('omFillKindPattern', 1), ('omFillKindSolid', 2)])


class SectionKeys(unittest.TestCase):
    def write(self, text):
        import tempfile
        handle = tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False)
        handle.write(text)
        handle.close()
        self.addCleanup(os.remove, handle.name)
        return handle.name

    def test_keys_are_read_by_kind(self):
        keys = sectionkeys.load(self.write('types 1.1\ncommon 1.2  # shared\nevents 1.3 omA\nevents 1.4\n'
                                           'extra omB 1.5\nextra omB 1.6\nhome omC 1.7\nchapters 1 2\n'))
        self.assertEqual(keys['types'], '1.1')
        self.assertEqual(keys['events'], [('1.3', 'omA'), ('1.4', None)])
        self.assertEqual(keys['extra'], {'omB': ['1.5', '1.6']})
        self.assertEqual(keys['home'], {'omC': '1.7'})
        self.assertEqual(keys['chapters'], ['1', '2'])

    def test_unreadable_or_incomplete_keys_are_refused(self):
        for text in ('types 1.1\ncommon 1.2\nchapters 1\nhome omC\n', 'types 1.1\ncommon 1.2\n',
                     'types 1.1 1.2\ncommon 1.2\nchapters 1\n', 'colour 1.1\n'):
            with self.subTest(text=text):
                with self.assertRaises(ValueError):
                    sectionkeys.load(self.write(text))

    def test_the_extractor_keeps_no_section_numbers(self):
        for name in sorted(os.listdir(OMTABLE)):
            if name.endswith('.py') or name in ('extract-table', 'extract-enums', 'generate'):
                text = open(os.path.join(OMTABLE, name), encoding='utf-8').read()
                with self.subTest(file=name):
                    self.assertIsNone(re.search(r'\b\d{2}\.\d{3}\b', text))


class AgainstDescriptions(unittest.TestCase):
    def test_slot_lists_equal_the_descriptions(self):
        if DESCRIPTIONS is None:
            self.skipTest('no class descriptions')
        described = descparse.extract(DESCRIPTIONS)
        table = {c.name: c for c in omtable.read(TABLE)}
        self.assertEqual(sorted(described), sorted(table))
        for name, info in described.items():
            with self.subTest(cls=name):
                self.assertEqual(table[name].code, info['code'])
                self.assertEqual([s.name for s in table[name].slots], info['ops'])


    def test_names_and_purposes_are_those_the_tool_writes(self):
        """Running tools/omtable/extract-names again changes nothing."""
        if DESCRIPTIONS is None:
            self.skipTest('no class descriptions')
        classes = omtable.read(TABLE)
        found = names.extract(DESCRIPTIONS, classes)
        named = 0
        for cls in classes:
            for slot in cls.slots:
                listed, purpose = found[(cls.name, slot.name)]
                with self.subTest(op='%s::%s' % (cls.name, slot.name)):
                    if listed is not None:
                        self.assertEqual(slot.names, listed)
                    if purpose is not None:
                        self.assertEqual(slot.purpose, purpose)
                named += listed is not None
        self.assertGreater(named, 1500)

    def test_signatures_equal_the_wrapper_lists(self):
        """Where a wrapper's description spells its whole slot list with
        signatures, the table's parameter types are those."""
        if DESCRIPTIONS is None:
            self.skipTest('no class descriptions')
        table = {c.name: c for c in omtable.read(TABLE)}
        compared = 0
        for name, lists in descparse.wrapper_signature_lists(DESCRIPTIONS).items():
            if name not in table:
                continue
            ours = [(s.name, [t for _, t in s.params]) for s in table[name].slots]
            for listed in lists:
                if [n for n, _ in listed] != [n for n, _ in ours]:
                    continue
                compared += 1
                for (op, types), (_, mine) in zip(listed, ours):
                    self.assertEqual(types, mine, '%s::%s' % (name, op))
        self.assertGreater(compared, 10)


    def test_enumeration_members_equal_the_descriptions(self):
        """The members file holds what the descriptions list, except where the
        hand file replaces an enumeration; every enumerator name is unique."""
        if DESCRIPTIONS is None:
            self.skipTest('no class descriptions')
        import emit_classes
        names = emit_classes.enum_names(omtable.read(TABLE))
        members = enumparse.read_members(os.path.join(OMTABLE, 'om-enums.txt'))
        hand = enumparse.read_members(os.path.join(OMTABLE, 'hand-enums.txt'))
        described = enumparse.extract(DESCRIPTIONS, names)
        self.assertLessEqual(set(members), set(names))
        for name in names:
            with self.subTest(enumeration=name):
                expected = hand.get(name, described.get(name))
                self.assertEqual(members.get(name), expected)
        every = [m for listed in members.values() for m, _ in listed]
        self.assertEqual(len(every), len(set(every)))
        self.assertGreater(len(members), 80)

    def test_every_enumeration_has_named_members(self):
        """Only the two enumerations whose values belong to the macro
        recorder outside have no members."""
        import emit_classes
        names = emit_classes.enum_names(omtable.read(TABLE))
        members = enumparse.read_members(os.path.join(OMTABLE, 'om-enums.txt'))
        unnamed = sorted(set(names) - set(members))
        self.assertEqual(unnamed, ['omMacroLanguage_e', 'omMacroLevelOfDetail_e'])


def find_descriptions(shared):
    """The folder of the shared fixtures whose markdown files hold the numbered
    class sections; None when there is none."""
    import glob
    heading = re.compile(r'^# \w+ \d+\.\d+: ', re.M)
    for folder in sorted(glob.glob(os.path.join(shared, '*'))):
        for path in glob.glob(os.path.join(folder, '*.md')):
            if heading.search(open(path, encoding='utf-8').read()):
                return folder
    return None


if __name__ == '__main__':
    TABLE = sys.argv[1]
    DESCRIPTIONS = find_descriptions(sys.argv[2]) if len(sys.argv) > 2 else None
    result = unittest.main(argv=[sys.argv[0]], exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    sys.exit(77 if DESCRIPTIONS is None else 0)
