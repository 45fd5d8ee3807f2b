#pragma once
// Where an action stands, in words for the publish report: the frame of a
// scene or of another timeline, an instance's event or a definition's event.

#include "MJUTIL/MJString.h"

class ZANActionList;

MJString ZANDescribeActionPlace(const ZANActionList* list);
