#pragma once
// What an object definition that shows laid-out rich text offers the effects
// that work on its text: the flow, the buffer that measures and draws it,
// and glyph sources for the fonts a movie embeds. Effects find it on an
// object by a run-time cast; the object's own count keeps it alive.

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJString.h"

class MJATextFormattedFlow;
class MJATextDrawBufferOutput;

namespace MJFlash
{
class MJSWFFontGlyphSource;
}

class ZANObjectTextSource
{
public:
    virtual ~ZANObjectTextSource();

    // The laid-out text; effects check for it before they take the object.
    virtual const MJATextFormattedFlow* GetTextSourceFlow() const = 0;
    virtual MJATextDrawBufferOutput* GetTextSourceDrawBuffer() const = 0;
    // A new glyph source for that face; the last flag is not used.
    virtual MJAutoInterface2<MJFlash::MJSWFFontGlyphSource>
    CreateGlyphSource(const MJString& faceName, bool bold, bool italic, bool unused) const = 0;
};
