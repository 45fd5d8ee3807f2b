/*
 * Gives script options memberwise copying, so each copy owns a separate include path list.
 */
#include "script/MJScriptOptions.h"

MJScriptOptions::MJScriptOptions() = default;

MJScriptOptions::MJScriptOptions(const MJScriptOptions& other) = default;

MJScriptOptions& MJScriptOptions::operator=(const MJScriptOptions& other) = default;

MJScriptOptions::~MJScriptOptions() = default;
