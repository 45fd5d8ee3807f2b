#pragma once
// Names of the standard controls' messages and notifications, for tests and
// traces.

#include <string>

#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJComboBoxMessages.h"
#include "platform/controls/MJCommonNotify.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/controls/MJHeaderCtrlMessages.h"
#include "platform/controls/MJListBoxMessages.h"
#include "platform/controls/MJListCtrlMessages.h"
#include "platform/controls/MJProgressMessages.h"
#include "platform/controls/MJScrollBarMessages.h"
#include "platform/controls/MJStaticMessages.h"
#include "platform/controls/MJTabCtrlMessages.h"
#include "platform/controls/MJToolBarMessages.h"
#include "platform/controls/MJToolTipMessages.h"
#include "platform/controls/MJTrackBarMessages.h"
#include "platform/controls/MJTreeCtrlMessages.h"
#include "platform/controls/MJUpDownMessages.h"

// "BM_CLICK" style names of the controls' messages; "#<number>" for others.
std::string MJControlMessageName(unsigned message);
// The name of a notification code that a control of the class (matched
// without regard to ASCII case) sends, as "BN_CLICKED"; "#<code>" when unknown.
std::string MJControlNotificationName(const std::string& className, unsigned code);
// The name of a message to a control of the class (matched without regard to
// ASCII case), for the messages of the common controls, whose numbers other
// controls use too ("TB_HITTEST" for a "ToolBar"); otherwise as above.
std::string MJControlMessageName(const std::string& className, unsigned message);
