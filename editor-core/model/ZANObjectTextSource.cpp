#include "editor-core/model/ZANObjectTextSource.h"

// Out of line, so that the interface's type information lives in the core
// and casts to it work across the plug-ins.
ZANObjectTextSource::~ZANObjectTextSource() = default;
