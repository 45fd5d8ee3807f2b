#pragma once
// How far an effect may reach. A movie counts its frames in 16 bits: no
// effect starts or lasts beyond that, and a record read that claims more is
// damaged.

class ZANEffect;

constexpr int ZANMaximumFrames = 65535;

// The frame after the effect's last: its first placement's frame (0 without
// one) plus its length, held within the int range.
int ZANGetEffectEnd(const ZANEffect& effect);
