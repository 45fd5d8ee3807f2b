#include "editor-core/model/ZANEffect.h"

ZANEffect::~ZANEffect() = default;
