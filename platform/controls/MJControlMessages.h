#pragma once
// Names of the standard controls' messages and notifications, for tests and
// traces.

#include <string>

#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJEditMessages.h"
#include "platform/controls/MJProgressMessages.h"
#include "platform/controls/MJScrollBarMessages.h"
#include "platform/controls/MJStaticMessages.h"
#include "platform/controls/MJTabCtrlMessages.h"
#include "platform/controls/MJTrackBarMessages.h"
#include "platform/controls/MJUpDownMessages.h"

// "BM_CLICK" style names of the controls' messages; "#<number>" for others.
std::string MJControlMessageName(unsigned message);
// The name of a notification code that a control of the class (matched
// without regard to ASCII case) sends, as "BN_CLICKED"; "#<code>" when unknown.
std::string MJControlNotificationName(const std::string& className, unsigned code);
