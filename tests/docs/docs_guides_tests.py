#!/usr/bin/env python3
"""The README is the front door of the guides under docs/: this keeps what it
promises working.

    docs_guides_tests.py links SOURCE_DIR
        every guide and file the README and the guides link to exists, every
        guide opens with its title and what it is for, the README's
        set-up commands are those that CI (.ci/run) runs, and the
        architecture guide names every source folder of NERITHQT/,
        platform/ and omApi/;
    docs_guides_tests.py scripts SOURCE_DIR PROGRAM DXF_CHECK
        every script (a fenced block marked scr) of the README and the guides
        runs with PROGRAM -nologo -b and ends well, and the drawing it saves
        (or, for one that does not save, the drawing saved after it) holds
        entities and passes the independent reader DXF_CHECK.
Exit 77 (skipped) when DXF_CHECK cannot read drawings here.
"""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

LINK = re.compile(r'\[[^\]]*\]\(([^)#\s]+)\)')
SCRIPT = re.compile(r'^```scr\n(.*?)^```$', re.M | re.S)
SAVED = re.compile(r'"(/tmp/[^"]+\.dxf)"')


def pages(root):
    return [os.path.join(root, 'README.md')] + sorted(glob.glob(os.path.join(root, 'docs', '**', '*.md'), recursive=True))


def link_faults(root):
    faults = []
    for page in pages(root):
        text = open(page, encoding='utf-8').read()
        name = os.path.relpath(page, root)
        for target in LINK.findall(text):
            if '://' in target:
                continue
            if not os.path.exists(os.path.normpath(os.path.join(os.path.dirname(page), target))):
                faults.append('%s: links to %s, which does not exist' % (name, target))
        if name != 'README.md' and not re.match(r'# \S.*\n\n\S', text):
            faults.append('%s: does not open with its title and a paragraph of what it is for' % name)
    readme = open(os.path.join(root, 'README.md'), encoding='utf-8').read()
    for guide in glob.glob(os.path.join(root, 'docs', '**', '*.md'), recursive=True):
        if os.path.relpath(guide, root) not in readme:
            faults.append('README.md: names no %s' % os.path.relpath(guide, root))
    setup = re.search(r'^## Set-up.*?(?=^## )', readme, re.M | re.S)
    commands = re.findall(r'^    (\S.*)$', setup.group(0), re.M) if setup else []
    ci = open(os.path.join(root, '.ci', 'run'), encoding='utf-8').read()
    if not commands:
        faults.append('README.md: no set-up commands')
    for command in commands:
        if command not in ci:
            faults.append('README.md: the set-up command "%s" is not what .ci/run runs' % command)
    return faults + folder_faults(root)


SOURCE_PARENTS = ('NERITHQT', 'platform', 'omApi')


def folder_faults(root):
    """The source folders that docs/architecture.md does not name (as `folder`,
    `parent/folder` or parent/folder/)."""
    text = open(os.path.join(root, 'docs', 'architecture.md'), encoding='utf-8').read()
    faults = []
    for parent in SOURCE_PARENTS:
        for entry in sorted(os.listdir(os.path.join(root, parent))):
            if not os.path.isdir(os.path.join(root, parent, entry)):
                continue
            named = ('`%s`' % entry, '`%s/%s`' % (parent, entry), '%s/%s/' % (parent, entry))
            if not any(n in text for n in named):
                faults.append('docs/architecture.md: names no %s/%s' % (parent, entry))
    return faults


def environment(home):
    env = dict(os.environ)
    for name, sub in (('HOME', 'home'), ('XDG_CONFIG_HOME', 'config'), ('XDG_DATA_HOME', 'data'),
                      ('XDG_CACHE_HOME', 'cache'), ('XDG_RUNTIME_DIR', 'runtime'), ('TMPDIR', 'tmp')):
        env[name] = os.path.join(home, sub)
        os.makedirs(env[name], mode=0o700, exist_ok=True)
    env['QT_QPA_PLATFORM'] = 'offscreen'
    env['OMBREL_TEST_LOG'] = os.path.join(home, 'log.txt')
    env['OMBREL_TEST_EXIT_WHEN_IDLE'] = '1'  # a script that stops early ends the run too
    env.pop('NerithArgs', None)
    return env


def run_script(program, checker, script, home):
    """What is wrong with one script's run, or None."""
    saved = SAVED.findall(script)
    target = os.path.join(home, 'drawing.dxf')
    if saved:
        script = script.replace('"%s"' % saved[-1], '"%s"' % target)
    if '_EXIT' not in script:
        script += '_SAVEAS 2018 "%s"\n_EXIT\n' % target
    path = os.path.join(home, 'example.scr')
    open(path, 'w', encoding='utf-8').write(script)
    env = environment(home)
    try:
        run = subprocess.run([program, '-nologo', '-b', path], env=env, cwd=home, capture_output=True, timeout=60)
    except subprocess.TimeoutExpired:
        return 'did not end within 60 s'
    log = open(env['OMBREL_TEST_LOG'], encoding='utf-8', errors='replace').read() if os.path.exists(
        env['OMBREL_TEST_LOG']) else ''
    shown = [line for line in log.splitlines() if line.startswith(('commandline\t', 'messagebox\t'))]
    refused = [line for line in shown if re.search(r'Unrecognized command|Unknown command|; error|\*Cancel\*|Invalid', line)]
    if run.returncode != 0:
        return 'exit code %d: %s' % (run.returncode, run.stderr.decode(errors='replace')[-400:])
    if refused:
        return 'the command line said: ' + ' | '.join(refused)
    if not os.path.exists(target):
        return 'saved no drawing'
    check = subprocess.run([checker, target], capture_output=True, text=True)
    summary = json.loads(check.stdout or '{}')
    if check.returncode != 0 or 'error' in summary or summary.get('audit_errors'):
        return 'the reader refuses the drawing: %s %s' % (check.stdout[-400:], check.stderr[-400:])
    if not sum(summary.get('layouts', {}).get('Model', {}).values()):
        return 'the drawing holds no entities'
    return None


def script_faults(root, program, checker):
    faults = []
    count = 0
    for page in pages(root):
        for n, script in enumerate(SCRIPT.findall(open(page, encoding='utf-8').read()), 1):
            count += 1
            with tempfile.TemporaryDirectory() as home:
                fault = run_script(program, checker, script, home)
            if fault:
                faults.append('%s, script %d: %s' % (os.path.relpath(page, root), n, fault))
    if not count:
        faults.append('no scripts found')
    return faults


def checker_works(checker):
    if not os.access(checker, os.X_OK):
        return False
    return subprocess.run([checker, '/nonexistent.dxf'], capture_output=True).returncode != 2


def main(argv):
    if argv[0] == 'links':
        faults = link_faults(argv[1])
    else:
        if not checker_works(argv[3]):
            print('skipped: %s cannot read drawings here' % argv[3])
            return 77
        faults = script_faults(argv[1], os.path.abspath(argv[2]), argv[3])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
