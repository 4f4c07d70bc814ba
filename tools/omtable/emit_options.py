"""The command options' variable names, from the members of their enumerations."""
import emit_classes as ec
import enumparse

# The option kinds in the order the document's change notices number them.
KINDS = ('Bool', 'Int8', 'Int16', 'Int32', 'Double', 'String', 'Point2d', 'Point3d')


def command_option_rows(members=None):
    members = enumparse.read_members(ec.MEMBERS_FILE) if members is None else members
    rows = []
    for kind_number, kind in enumerate(KINDS):
        prefix = 'omCommandOption%s_' % kind
        for member, value in members.get('omCommandOption%s_e' % kind, []):
            rows.append((kind_number, value, member[len(prefix):]))
    return rows


def command_options_header(members=None):
    out = ['// The system variable behind each command option: one row per member of',
           '// the eight omCommandOption enumerations, the member\'s name being the',
           '// variable\'s. Kinds: ' + ', '.join('%d %s' % (i, k) for i, k in enumerate(KINDS)) + '.',
           '#pragma once', '',
           'struct omCommandOptionRow', '{', '  int kind;', '  int option;', '  const char* name;', '};', '',
           'inline constexpr omCommandOptionRow kOmCommandOptions[] = {']
    out += ['    {%d, %d, "%s"},' % row for row in command_option_rows(members)]
    out += ['};', '']
    return '\n'.join(out)
