"""Every command the program registers is named by an entry of the menu bar's
menus in the customisation file, and every toolbar button has an icon.

    menu_commands.py CUSTOMISATION-FILE HELP-LINE

HELP-LINE is the help window's list of the registered commands as the test
log gives it ("|"-separated). Prints what is missing and exits 1 then.
"""
import re
import sys
import xml.etree.ElementTree as ET

# Commands that are not for menus, each with the reason.
NOT_FOR_MENUS = {
    "ANNOTATIVEINTERNAL": "the annotation scale's internal step, run by the program",
    "DOCINIT": "the set-up of a drawing as it opens, run by the program",
    "DROPGEOMETRY": "the end of a drag and drop, run by the drop",
    "SETACTIVEDOCUMENT": "the switch between drawings of the window tabs",
    "PROPERTIESCLOSE": "closes the properties palette from its own title bar",
    "SHEET_CONTROL": "the sheet tabs' own command",
    "REPEAT": "the context menu's repeat of the last command",
    "SMARTNEW": "NEW's step of the start without a drawing",
    "DTEXT": "another name of TEXT, which the Draw menu names",
    "DDEDIT": "another name of TEXTEDIT, which the Modify menu names",
    "DRAFTINGOPTIONS": "another name of DSETTINGS, which the Tools menu names",
    "SAVE": "another name of QSAVE, which the File menu names",
    "LISPFAKECMD": "the LISP interpreter's stand-in while a LISP command runs",
    "DISABLEUI": "switches the interface off and on for an add-in while it works",
    "KRATF_TR": "the test hooks' command",
    "MOUSEHOOK": "the programming interface's mouse hook",
    "OMSCRIPTRUNNER": "runs the add-ins' scripts for the programming interface",
    "SNAPGRIP": "the grip edit a click on a grip starts",
    "UNDEFINE": "typed by programs and scripts that put a LISP command in a built-in command's place",
    "REDEFINE": "typed by programs and scripts that give the built-in command its place back",
    "MODELMODE": "the status bar's switch into a sheet's viewport (MSPACE, which the View menu names)",
    "SHEETMODE": "the status bar's switch back to the sheet (PSPACE, which the View menu names)",
}
# Families of such commands, by the pattern of their names.
NOT_FOR_MENUS_PATTERNS = {
    r"OMPROMPTFOR\d+": "the hidden command in which an add-in's prompt asks while no command runs",
}


def commands_of(macro):
    """The command names a menu macro runs: the words after ^C^C, ' and _."""
    names = set()
    for part in re.split(r"\^C|;", macro):
        word = part.strip().split(" ")[0] if part.strip() else ""
        word = word.lstrip("'_.")
        if word:
            names.add(word.upper())
    return names


def main():
    tree = ET.parse(sys.argv[1])
    registered = {name for name in sys.argv[2].strip("|").split("|") if name}
    definitions = {d.get("id"): d for d in tree.iter("definition")}
    named = set()
    menus = tree.find(".//menus")
    for item in menus.iter("menu"):
        definition = definitions.get(item.get("definition_ref", ""))
        if definition is not None:
            named |= commands_of(definition.get("command", ""))
    missing = []
    for name in sorted(registered):
        if name in named or name in NOT_FOR_MENUS:
            continue
        if any(re.fullmatch(pattern, name) for pattern in NOT_FOR_MENUS_PATTERNS):
            continue
        # The typed forms of a command a menu names (-LAYER of LAYER,
        # +DRAFTINGOPTIONS that opens its dialog at a tab).
        if name[:1] in "-+" and (name[1:] in named or name[1:] in NOT_FOR_MENUS):
            continue
        missing.append(name)
    for name in missing:
        print("no menu names %s" % name)
    unknown = sorted(name for name in named if name not in registered)
    for name in unknown:
        print("a menu names %s, which is no registered command" % name)
    no_icon = []
    for bar in tree.iter("toolbar"):
        definition = definitions.get(bar.get("definition_ref", ""))
        if definition is not None and not definition.get("iconName", "").startswith(":/images/icons/"):
            no_icon.append(bar.get("name"))
    for name in no_icon:
        print("the toolbar button %s has no icon of the program's own" % name)
    if len(registered) < 60:
        print("only %d registered commands listed" % len(registered))
        return 1
    return 1 if missing or unknown or no_icon else 0


if __name__ == "__main__":
    sys.exit(main())
