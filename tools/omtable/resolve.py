"""Gives every extracted operation its interface parameter list."""
import re

import signatures as sg
import descparse as sp


def common_entries(sections):
    """Operations described once for all entity classes, by name."""
    lines = sections[sp.KEYS['common']][1].split('\n')
    common = {}
    for _, header, rows in sp.table_blocks(lines):
        if not sp.is_op_table(header):
            continue
        for row in rows:
            for entry in sp.row_entries(header, row):
                common.setdefault(entry['name'], []).append(entry)
    return common


def element_class(entry, codes):
    text = entry.get('text', '')
    found = sg.list_element(text)
    if found:
        return found
    m = re.search(r'(?:list of (?:type(?: code)? )?|type code )(\d+)', text)
    if m and int(m.group(1)) in codes:
        return codes[int(m.group(1))]
    return None


def params_of(entry, codes):
    """Interface parameter types of one row, or None when the row gives none."""
    element = element_class(entry, codes)
    if entry.get('sig') is not None:
        inner = entry['sig'][1:-1]
        types = sg.split_params(inner)
        if any('_c*' in t or t.startswith('om') and t.rstrip('*&') in ('omString', 'omObjectPtrArray') for t in types):
            return [sg.client_to_interface(t, element) for t in types]
        return [fix_list(t, element) for t in types]
    if entry.get('iargs') is not None:
        return [fix_list(t, element) for t in sg.interface_args_column(entry['iargs'])]
    if entry.get('csig') is not None:
        m = re.search(r'`\((.*)\)`', entry['csig'])
        if m is None:
            return None
        return [sg.client_to_interface(t, element) for t in sg.split_params(m.group(1))]
    if entry.get('cargs') is not None:
        return [sg.client_to_interface(t, element) for t in sg.described_params(entry['cargs'], entry.get('k', 0), entry.get('count', 1))]
    return None


def fix_list(t, element):
    if t == 'QList<omObject*>*' and element:
        return 'QList<' + element + '*>*'
    return t


def hand_signatures(path):
    found = {}
    for line in open(path, encoding='utf-8'):
        line = line.strip()
        if not line or line.startswith('#'):
            continue
        cls, rest = line.split(' ', 1)
        m = re.fullmatch(r'(\w+)\((.*)\)', rest)
        found[(cls, m.group(1))] = sg.split_params(m.group(2))
    return found


def resolve(descriptions_dir, hand_path):
    hand = hand_signatures(hand_path)
    sections = sp.load_sections(descriptions_dir)
    classes = sp.extract(descriptions_dir)
    codes = {v['code']: n for n, v in classes.items()}
    common = common_entries(sections)
    for name, info in classes.items():
        by_name = {}
        for entry in info['rows']:
            by_name.setdefault(entry['name'], []).append(entry)
        ops = []
        for op in info['ops']:
            params, source = None, None
            for entry in by_name.get(op, []):
                params = params_of(entry, codes)
                if params is not None:
                    source = entry
                    break
            if params is None and op == 'IsSame':
                params = [name + '*']
            if params is None and op in common:
                form = common[op][0]
                if op == 'GetClosestPointOn' and 'form without the extend flag' in sections[info['section']][1]:
                    form = common[op][1]
                params = params_of(form, codes)
            if params is None and (name, op) in hand:
                params = hand[(name, op)]
            ops.append({'name': op, 'params': params, 'noclient': noclient(source)})
        info['slots'] = ops
    return classes


def noclient(entry):
    if entry is None:
        return False
    text = entry.get('text', '').lower()
    return 'not on the client handle' in text or 'not in the client handle' in text \
        or (entry.get('cform', '').strip().lower() == 'none')
