#pragma once
// The pictures of the effect types, drawn in code: 16 by 15 pictures in the
// colours of the command strips, doubled to fill the 32 by 32 cells of the
// plug-in's two icon strips. Each type's picture shows what it does, so that
// the types tell apart at a glance.

#include "platform/draw/MJBitmap.h"

// The strip of the morph, 3D, swarm, transition and tween types, or of the
// text types, with one cell per entry of the strip.
MJBitmap ZANBasicEffectsIconStrip();
MJBitmap ZANBasicEffectsTextIconStrip();
