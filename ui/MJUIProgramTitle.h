#pragma once
// The program's own title, for a main window whose title also names the
// document it shows: the program's message boxes carry this title, not the
// document's name (MJUIApp::GetProgramTitle). Empty: none, the main window's
// title serves.

#include "MJUTIL/MJString.h"

void MJUISetProgramTitle(const MJString& title);
MJString MJUIGetSetProgramTitle();
