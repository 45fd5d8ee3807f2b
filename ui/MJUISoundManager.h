#pragma once
// The sound manager the application makes. It differs from its base only at
// the end: the mixer levels in force when it goes are the ones it leaves.

#include "MJSndLib2/MJSoundManager.h"

class MJUISoundManager : public MJSoundManager
{
public:
    MJUISoundManager() = default;
    // Takes the current levels as the ones to put back, so that the base's
    // restore leaves them as the user last set them.
    ~MJUISoundManager() override;
};
