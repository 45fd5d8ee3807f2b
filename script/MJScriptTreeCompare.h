#pragma once
// Whether two syntax trees say the same: the same nodes with the same names,
// operators and constants, where they were written aside. A block holding a
// single statement counts as that statement (the script writer puts braces
// around every body, so "if (x) y();" reads back with a block). The walk keeps
// its own stack, so trees of any depth compare.

#include "script/MJScriptTree.h"

#include <vector>

class MJScriptParser;

bool MJScriptTreesEqual(MJScriptTreeElement* a, MJScriptTreeElement* b);
// Both the statement lists and the function declarations of two parses.
bool MJScriptParsesEqual(const MJScriptParser& a, const MJScriptParser& b);
