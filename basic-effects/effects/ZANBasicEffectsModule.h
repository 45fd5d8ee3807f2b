#pragma once
// The effects plug-in's own module: the large icons of its effect types, the
// texts its panels show and the panels' dialog templates. Every type record
// of the plug-in takes its icons from this module, not from the program's.

#include "platform/os/MJOSModule.h"

// Two strips of 32 by 32 icons: the morph, 3D, swarm, transition and tween
// types in one, the text types in the other.
constexpr unsigned ZANBasicEffectsBitmapIcons = 3013;
constexpr int ZANBasicEffectsIconCount = 21;
constexpr unsigned ZANBasicEffectsBitmapTextIcons = 3000;
constexpr int ZANBasicEffectsTextIconCount = 10;

MJOSModule& ZANGetBasicEffectsModule();
