"""Loads a script of tools/ (a Python file without a suffix) as a module, for its tests."""
import importlib.machinery
import os
import types

TOOLS = os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "tools")


def load_tool(name):
    module_name = name.replace("-", "_")
    loader = importlib.machinery.SourceFileLoader(module_name, os.path.join(TOOLS, name))
    module = types.ModuleType(module_name)
    module.__file__ = os.path.join(TOOLS, name)
    loader.exec_module(module)
    return module
