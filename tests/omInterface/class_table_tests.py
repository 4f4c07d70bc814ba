#!/usr/bin/env python3
"""Checks the object model's class table for its own consistency: every class,
type code, slot and event named once, every parameter named and of a known
kind, the enumerators unique; and the table reader's lines.

usage: class_table_tests.py TABLE"""
import os
import re
import sys

sys.dont_write_bytecode = True  # the tree stays free of compiled caches
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tools', 'omtable'))
import omtable  # noqa: E402
import enumparse  # noqa: E402

TABLE = None
OMTABLE = os.path.join(HERE, '..', '..', 'tools', 'omtable')
# A purpose is a clause about the operation: never a pointer to other text.
POINTER = re.compile(r'\b\d+\.\d{3}\b|\b(described|see) (above|below)\b|\bLeft to the implementer\b|\(see [A-Z]')


class TableFile(unittest.TestCase):
    def test_all_classes_with_their_codes(self):
        classes = omtable.read(TABLE)
        self.assertEqual([c.code for c in classes], list(range(1, 122)))

    def test_class_names_and_bases_are_known_once(self):
        classes = omtable.read(TABLE)
        names = [c.name for c in classes]
        self.assertEqual(len(names), len(set(names)))
        for cls in classes:
            with self.subTest(cls=cls.name):
                self.assertTrue(cls.base == 'omObject' or cls.base in names, cls.base)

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
                self.assertEqual(len({e.name for e in cls.events}), count)

    def test_parameter_names_are_identifiers_once_per_operation(self):
        for cls in omtable.read(TABLE):
            for slot in cls.slots:
                given = [n for n in slot.names if n]
                with self.subTest(op='%s::%s' % (cls.name, slot.name)):
                    self.assertTrue(all(omtable.valid_name(n) for n in given))
                    self.assertEqual(len(set(slot.param_names())), len(slot.params))
                    self.assertFalse(slot.purpose and POINTER.search(slot.purpose), slot.purpose)

    def test_every_parameter_kind_is_known(self):
        for cls in omtable.read(TABLE):
            for slot in cls.slots:
                for kind, ctype in slot.params:
                    self.assertIn(kind, omtable.KINDS, '%s::%s %s' % (cls.name, slot.name, ctype))
                    self.assertEqual(kind, omtable.kind_of(ctype, set()), '%s::%s' % (cls.name, slot.name))


class TableLines(unittest.TestCase):
    def write(self, text):
        import tempfile
        handle = tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False)
        handle.write(text)
        handle.close()
        self.addCleanup(os.remove, handle.name)
        return handle.name

    def test_named_lines_read_back_as_written(self):
        text = ('class omX 1 omObject\n'
                'slot omX 1 Put(str:const QString& text, value:long long, value:unsigned char small) lists=any # stores it\n')
        slot = omtable.read(self.write(text))[0].slots[0]
        self.assertEqual(slot.params, [('str', 'const QString&'), ('value', 'long long'),
                                       ('value', 'unsigned char small')])
        self.assertEqual(slot.param_names(), ['text', 'a1', 'a2'])
        self.assertEqual(slot.purpose, 'stores it')
        self.assertEqual(slot.line() + '\n', text.split('\n', 1)[1])

    def test_unreadable_lines_are_refused_with_their_place(self):
        for text in ('class omX 1 omObject 9 9.1\n', 'class omX 1\n',
                     'class omX 1 omObject\nslot omX one Put()\n', 'class omX 1 omObject\nslots omX 1 Put()\n'):
            with self.subTest(text=text):
                with self.assertRaisesRegex(ValueError, r':\d+: unreadable line'):
                    omtable.read(self.write(text))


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


class Enumerations(unittest.TestCase):
    def test_members_file_lines(self):
        import tempfile
        cases = [('enum omA_e\n  omAOne = 1\n  omATwo = -2  # a comment\n\nenum omB_e\n',
                  {'omA_e': [('omAOne', 1), ('omATwo', -2)], 'omB_e': []}),
                 ('# only a comment\n', {})]
        for text, expected in cases:
            with self.subTest(text=text):
                with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False) as handle:
                    handle.write(text)
                self.addCleanup(os.remove, handle.name)
                self.assertEqual(enumparse.read_members(handle.name), expected)
        for text in ('  omAOne = 1\n', 'enum omA_e\n  omAOne\n'):
            with self.subTest(text=text):
                with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False) as handle:
                    handle.write(text)
                self.addCleanup(os.remove, handle.name)
                with self.assertRaises(ValueError):
                    enumparse.read_members(handle.name)

    def test_members_belong_to_the_tables_enumerations_and_are_unique(self):
        import emit_classes
        names = emit_classes.enum_names(omtable.read(TABLE))
        members = enumparse.read_members(os.path.join(OMTABLE, 'om-enums.txt'))
        self.assertLessEqual(set(members), set(names))
        every = [m for listed in members.values() for m, _ in listed]
        self.assertEqual(len(every), len(set(every)))
        for name, listed in members.items():
            with self.subTest(enumeration=name):
                values = [v for _, v in listed]
                self.assertEqual(len(values), len(set(values)))

    def test_every_enumeration_has_named_members(self):
        """Only the two enumerations whose values belong to the macro
        recorder outside have no members."""
        import emit_classes
        names = emit_classes.enum_names(omtable.read(TABLE))
        members = enumparse.read_members(os.path.join(OMTABLE, 'om-enums.txt'))
        unnamed = sorted(set(names) - set(members))
        self.assertEqual(unnamed, ['omMacroLanguage_e', 'omMacroLevelOfDetail_e'])


class TableTools(unittest.TestCase):
    def test_the_tools_read_only_the_tree(self):
        """The generator's inputs are the files beside it; no tool reads a folder outside the tree."""
        for name in sorted(os.listdir(OMTABLE)):
            path = os.path.join(OMTABLE, name)
            if not os.path.isfile(path):
                continue
            with open(path, encoding='utf-8') as source:
                text = source.read()
            with self.subTest(file=name):
                self.assertNotIn('shared', text.lower())
                self.assertIsNone(re.search(r'\b\d{1,2}\.\d{3}\b', text))


if __name__ == '__main__':
    TABLE = sys.argv[1]
    result = unittest.main(argv=[sys.argv[0]], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
