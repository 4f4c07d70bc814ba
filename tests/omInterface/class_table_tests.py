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

TABLE = DESCRIPTIONS = None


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

    def test_every_parameter_kind_is_known(self):
        for cls in omtable.read(TABLE):
            for slot in cls.slots:
                for kind, ctype in slot.params:
                    self.assertIn(kind, omtable.KINDS, '%s::%s %s' % (cls.name, slot.name, ctype))
                    self.assertEqual(kind, omtable.kind_of(ctype, set()), '%s::%s' % (cls.name, slot.name))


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
